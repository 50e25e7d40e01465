/*
 * Loads each regular file of the Data folder as a table, which checks them all before the run goes
 * on to the next scene. The first failure stops the listing, and its exit code 1 becomes that of
 * the run.
 */
#include "app/TableListing.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "gamedata/format/GameDataTableParser.h"
#include "platform/engine/App.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scenes.h"

namespace arpg::app {

int ListEveryTable() {
    namespace fs = std::filesystem;
    using engine::Resources;
    const fs::path dir = Resources::Root() / "Data";
    std::vector<std::string> names;
    std::error_code ec;
    // With `ec` passed, a folder that cannot be opened gives an empty loop instead of an
    // exception, so the error is looked at afterwards.
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    }
    if (ec) {
        fmt::print(stderr, "no table folder at {}: {}\n", dir.string(), ec.message());
        return 1;
    }
    // Directory order is unspecified; sorting keeps the output, and which bad table is met first,
    // the same between runs.
    std::sort(names.begin(), names.end());
    const auto start = std::chrono::steady_clock::now();
    for (const auto& name : names) {
        auto bytes = Resources::ReadBytes("Data/" + name);
        try {
            // Thrown inside the try so that an unreadable file gets the same message and result as
            // one that fails to parse.
            if (!bytes) throw std::runtime_error("unreadable");
            format::GameDataTableParser parser;
            parser.Load(*bytes);
            fmt::print("table {:<24} {:>6} rows\n", name, parser.RowCount());
        } catch (const std::exception& e) {
            fmt::print(stderr, "table {} failed to load: Data/{}: {}\n", name, name, e.what());
            return 1;
        }
    }
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);
    fmt::print("loaded {} tables in {:.1f} ms\n", names.size(), ms.count());
    std::fflush(stdout);
    return 0;
}

void TableListing::OnStart() {
    const int result = ListEveryTable();
    if (result != 0) {
        engine::App::Quit(result);
        // Without this return a failed listing would still go on to load the next scene.
        return;
    }
    if (engine::Scenes::IsRegistered(kNextScene)) {
        engine::Scenes::Load(kNextScene);
    } else {
        engine::App::Quit(0);
    }
}

}  // namespace arpg::app
