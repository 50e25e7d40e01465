#pragma once
// Test fixture for the config tables: every test starts from unloaded tables, may write
// small tables into a temporary assets folder, and gets the build's assets back after.

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace arpg::gamedata::testing {

class TableTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Packs TSV lines (the first holds the column names) as Data/<table> of a temporary
    // assets folder, which becomes the resource root.
    void WriteTable(const std::string& table, std::initializer_list<std::string_view> lines);
    // Points the resources back at the build's packed sample set.
    void UseSampleAssets();

private:
    std::filesystem::path temp_;
    std::filesystem::path sampleRoot_;
};

// The LoadError text of `load`, or "" when it does not throw.
template <typename F>
std::string LoadFailure(F&& load) {
    try {
        load();
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

}  // namespace arpg::gamedata::testing
