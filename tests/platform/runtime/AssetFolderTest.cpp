/*
 * Runs an asset folder against a small real tree on disk, rebuilt for each test, with one file
 * below the root and one just outside it. Paths are first checked for where they resolve, then
 * through the reading calls, so a refusal must hold in both places. The current folder is
 * process-wide state, so the test that changes it puts the earlier root back.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>

#include "platform/runtime/AssetFolder.h"

namespace arpg::runtime {
namespace {

namespace fs = std::filesystem;

// A folder "outside/" holding a secret and the assets root "outside/assets/" holding one table.
class AssetFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's tree.
        outside_ = fs::temp_directory_path() / ("arpg-assetfolder-" + std::to_string(::getpid()));
        fs::remove_all(outside_);
        fs::create_directories(root() / "Data");
        // The explicit length 5 keeps the zero byte; a plain literal would stop after "ro".
        std::ofstream(root() / "Data" / "RoleCfg", std::ios::binary) << std::string("ro\0le", 5);
        std::ofstream(outside_ / "secret") << "secret";
    }
    void TearDown() override {
        // The overload with an error code does not throw when the removal fails.
        std::error_code ignored;
        fs::remove_all(outside_, ignored);
    }
    fs::path root() const { return outside_ / "assets"; }

    fs::path outside_;
};

TEST_F(AssetFolderTest, ResolvesRelativePathsThatStayInsideTheRoot) {
    const AssetFolder folder(root());
    const struct {
        const char* path;
        std::optional<fs::path> resolved;  // below the root
    } cases[] = {
        {"Data/RoleCfg", fs::path("Data/RoleCfg")},
        {"./Data/RoleCfg", fs::path("./Data/RoleCfg")},
        {"Data/../Data/RoleCfg", fs::path("Data/../Data/RoleCfg")},
        {"", std::nullopt},
        {"../secret", std::nullopt},
        {"Data/../../secret", std::nullopt},
        {"Data/./../../secret", std::nullopt},
        {"/etc/passwd", std::nullopt},
    };
    // Depth decides: "Data/../../secret" goes down one level and up two, so it ends outside, while
    // "Data/../Data/RoleCfg" never rises above the root.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto resolved = folder.Resolve(c.path);
        ASSERT_EQ(resolved.has_value(), c.resolved.has_value());
        if (resolved) {
            // Paths compare element by element, so the dots must come back as given, not
            // normalised away.
            EXPECT_EQ(*resolved, root() / *c.resolved);
        }
    }
}

TEST_F(AssetFolderTest, ReadsTheWholeFileAndNothingElse) {
    const AssetFolder folder(root());
    const auto bytes = folder.ReadBytes("Data/RoleCfg");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), std::string("ro\0le", 5));
    EXPECT_TRUE(folder.Exists("Data/RoleCfg"));
    // "Data" exists but is a folder, and "../secret" is a real file, so neither is refused merely
    // for being absent.
    for (const char* refused : {"Data/Missing", "Data", "../secret", "/etc/passwd"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(folder.ReadBytes(refused).has_value());
        EXPECT_FALSE(folder.ReadText(refused).has_value());
        EXPECT_FALSE(folder.Exists(refused));
    }
}

TEST_F(AssetFolderTest, AFolderKeepsItsRootWhenTheCurrentOneChanges) {
    const fs::path before = AssetFolder::Current().Root();
    const AssetFolder own(root());
    AssetFolder::SetCurrent(outside_);
    EXPECT_EQ(AssetFolder::Current().Root(), outside_);
    EXPECT_EQ(AssetFolder::Current().ReadText("secret"), "secret");
    EXPECT_EQ(own.ReadText("Data/RoleCfg"), std::string("ro\0le", 5));
    // The file does exist below the current root, so false shows that the lookup used the folder's
    // own root.
    EXPECT_FALSE(own.Exists("secret"));
    AssetFolder::SetCurrent(before);
}

}  // namespace
}  // namespace arpg::runtime
