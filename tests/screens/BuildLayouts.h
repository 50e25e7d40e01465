#pragma once
// The build's shipped layouts (assets/ui), registered for a test's screens to bind.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/Layouts.h"
#include "support/BuildPaths.h"

namespace arpg::screens {

inline void RegisterBuildLayouts() {
    const std::filesystem::path root = support::AssetsDir() / "ui";
    std::vector<std::pair<std::string, std::string>> layouts;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        layouts.emplace_back(
            std::filesystem::relative(entry.path(), root).replace_extension().generic_string(), text.str());
    }
    // A layout names its row templates, which must be registered before it: rounds
    // until none is left over; the last one left fails with the loader's own reason.
    while (!layouts.empty()) {
        std::vector<std::pair<std::string, std::string>> later;
        for (auto& [name, text] : layouts) {
            try {
                ui::Layouts::Register(name, text);
            } catch (const std::exception&) {
                later.emplace_back(std::move(name), std::move(text));
            }
        }
        if (later.size() == layouts.size()) ui::Layouts::Register(later.front().first, later.front().second);
        layouts = std::move(later);
    }
}

}  // namespace arpg::screens
