// arpg: the headless client. Boots, loads the config tables and reports them.

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "gamedata/format/GameDataTableParser.h"
#include "platform/engine/Resources.h"

namespace {

int LoadEveryTable() {
    namespace fs = std::filesystem;
    using arpg::engine::Resources;
    const fs::path dir = Resources::Root() / "Data";
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    }
    if (ec) {
        fmt::print(stderr, "no table folder at {}: {}\n", dir.string(), ec.message());
        return 1;
    }
    std::sort(names.begin(), names.end());
    const auto start = std::chrono::steady_clock::now();
    for (const auto& name : names) {
        auto bytes = Resources::ReadBytes("Data/" + name);
        try {
            if (!bytes) throw std::runtime_error("unreadable");
            arpg::format::GameDataTableParser parser;
            parser.Load(*bytes);
            fmt::print("table {:<24} {:>6} rows\n", name, parser.RowCount());
        } catch (const std::exception& e) {
            fmt::print(stderr, "table {} failed to load: Data/{}: {}\n", name, name, e.what());
            return 1;
        }
    }
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);
    fmt::print("loaded {} tables in {:.1f} ms\n", names.size(), ms.count());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"arpg: headless client of the online action RPG"};
    std::string assets;
    app.add_option("--assets", assets, "assets folder (default: $ARPG_ASSETS or ./assets)");
    CLI11_PARSE(app, argc, argv);
    if (!assets.empty()) arpg::engine::Resources::SetRoot(assets);
    return LoadEveryTable();
}
