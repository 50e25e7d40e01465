#include "app/ClientConfig.h"

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/runtime/LoadError.h"
#include "platform/runtime/Settings.h"

namespace arpg::app {

std::string_view DefaultConfigJson() {
    // run.*: bounds of a headless run (the command line overrides them);
    // subsystems keep their own settings under their own keys and give their
    // own fallbacks when a key is absent.
    return R"({
  "run": {"speed": 0.0},
  "net": {"loginAddress1": "127.0.0.1", "loginAddress2": "127.0.0.1"}
})";
}

void LoadClientConfig(const std::optional<std::string>& file) {
    runtime::Settings::LoadText(DefaultConfigJson(), "built-in defaults");
    if (!file) return;
    std::ifstream in(*file, std::ios::binary);
    if (!in) throw runtime::LoadError(fmt::format("{}: cannot read the client configuration", *file));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    runtime::Settings::MergeText(text, *file);
}

std::string DefaultDataDir() {
    namespace fs = std::filesystem;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "arpg").string();
    if (const char* home = std::getenv("HOME"); home && *home) {
        return (fs::path(home) / ".local" / "share" / "arpg").string();
    }
    return "userdata";
}

}  // namespace arpg::app
