/*
 * Gives each table test unloaded tables and a temporary assets folder, and undoes both afterwards.
 * SetUp remembers the resource root in use, WriteTable moves the root to the temporary folder, and
 * UseSampleAssets or TearDown puts the remembered root back. The root outlives a single test, so a
 * test that left it changed would affect the ones after it.
 */
#include "gamedata/TableFixture.h"

#include <fstream>
#include <random>

#include "gamedata/format/TableRegistry.h"
#include "model/SysBasicCfg.h"
#include "platform/engine/Resources.h"
#include "tablepack/TablePack.h"

namespace arpg::gamedata::testing {

void TableTest::SetUp() {
    format::TableRegistry::ResetAllForTests();
    model::SysBasicCfg::Init();
    model::SysBasicCfg::ClientInit();
    sampleRoot_ = engine::Resources::Root();
    std::random_device device;
    // The random number keeps test processes that run at the same time out of each other's
    // folders.
    temp_ = std::filesystem::temp_directory_path() / ("arpg-tables-" + std::to_string(device()));
    std::filesystem::create_directories(temp_ / "Data");
}

void TableTest::TearDown() {
    format::TableRegistry::ResetAllForTests();
    engine::Resources::SetRoot(sampleRoot_);
    // With an error code the removal reports a failure instead of throwing, so a file still in use
    // does not fail the test during clean-up.
    std::error_code ignored;
    std::filesystem::remove_all(temp_, ignored);
}

void TableTest::WriteTable(const std::string& table, std::initializer_list<std::string_view> lines) {
    std::string text;
    for (auto line : lines) {
        text += line;
        text += '\n';
    }
    auto bytes = tablepack::PackTsv(text, table);
    std::ofstream out(temp_ / "Data" / table, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the bytes to disk before the root is switched and a load can open the file.
    out.close();
    engine::Resources::SetRoot(temp_);
}

void TableTest::UseSampleAssets() {
    engine::Resources::SetRoot(sampleRoot_);
}

}  // namespace arpg::gamedata::testing
