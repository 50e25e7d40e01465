/*
 * Checks on a real file system that folders and files end up without any group or other access,
 * and that a failure comes back as text while success is an empty optional. Each test works below
 * its own temporary folder, and modes are read back from disk after the call.
 */
#include "platform/runtime/OwnerOnly.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace arpg::runtime {
namespace {

namespace fs = std::filesystem;

class OwnerOnly : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "arpg-owner-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters, so it needs a writable buffer, and
        // root_ can be set only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // The mask keeps the nine read, write and execute bits and drops set-id and sticky bits, which
    // would upset the comparison.
    static fs::perms Mode(const fs::path& p) { return fs::status(p).permissions() & fs::perms::all; }
    fs::path root_;
};

TEST_F(OwnerOnly, FoldersAreMadeOwnerOnlyAtEveryLevelAndOpenOnesAreTightened) {
    struct Case {
        const char* name;
        fs::perms before;  // fs::perms::none: the folder does not exist yet
        fs::perms after;
    };
    // The result is the old mode with the group and other bits cleared: 0555 & 0700 = 0500, so
    // owner write access is not added.
    const Case cases[] = {
        {"missing", fs::perms::none, fs::perms(0700)},
        {"open to all", fs::perms(0755), fs::perms(0700)},
        {"open to the group", fs::perms(0770), fs::perms(0700)},
        {"already private", fs::perms(0700), fs::perms(0700)},
        // The owner's own choice stays; only group and other lose access.
        {"owner read-only", fs::perms(0555), fs::perms(0500)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = root_ / c.name / "data";
        if (c.before != fs::perms::none) {
            fs::create_directories(folder);
            // Set after creation because the mode of a new folder depends on the umask of the
            // process.
            fs::permissions(folder, c.before);
        }
        EXPECT_EQ(MakeOwnerOnlyFolder(folder), std::nullopt);
        EXPECT_EQ(Mode(folder), c.after);
        // Here the call made the parent too, so it must be private as well. In the other cases the
        // test made the parent, and its mode is not checked.
        if (c.before == fs::perms::none) {
            EXPECT_EQ(Mode(root_ / c.name), fs::perms(0700));
        }
        fs::permissions(folder, fs::perms(0700));
    }
}

TEST_F(OwnerOnly, FilesLoseGroupAndOtherAccessAndAMissingOneIsNoError) {
    const fs::path file = root_ / "prefs.sqlite";
    // A file that does not exist counts as success and must not be created by the call.
    EXPECT_EQ(MakeOwnerOnlyFile(file), std::nullopt);
    EXPECT_FALSE(fs::exists(file));
    std::ofstream(file) << "x";
    for (const fs::perms before : {fs::perms(0644), fs::perms(0666), fs::perms(0600)}) {
        fs::permissions(file, before);
        EXPECT_EQ(MakeOwnerOnlyFile(file), std::nullopt);
        EXPECT_EQ(Mode(file), fs::perms(0600));
    }
}

TEST_F(OwnerOnly, WhatCannotBeAFolderOrAFileFailsNamingIt) {
    const fs::path file = root_ / "file";
    std::ofstream(file) << "x";
    // The second path runs through a regular file, so the folder cannot be made; both errors must
    // contain the path of the file in the way.
    for (const fs::path& folder : {file, file / "below"}) {
        SCOPED_TRACE(folder.string());
        const auto error = MakeOwnerOnlyFolder(folder);
        ASSERT_TRUE(error);
        EXPECT_NE(error->find(file.string()), std::string::npos) << *error;
    }
    // An existing folder is an error here, unlike a path where nothing exists.
    const auto error = MakeOwnerOnlyFile(root_);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("not a regular file"), std::string::npos) << *error;
}

}  // namespace
}  // namespace arpg::runtime
