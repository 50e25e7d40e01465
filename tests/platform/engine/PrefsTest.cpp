/*
 * Checks that preferences reach their file, and what callers get when the file cannot be used.
 * Each test works in the data directory of its own headless app and calls Prefs::Open again to
 * force values to come from disk. When the file is corrupt or locked, reads give the caller's
 * default and writes live in memory.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "platform/engine/App.h"
#include "platform/engine/Prefs.h"
#include "support/HeadlessApp.h"

namespace arpg::engine {
namespace {

class PrefsStore : public ::testing::Test {
protected:
    support::HeadlessApp app;
    // The file that Prefs::Open uses for this directory, so tests can damage or lock it from
    // outside.
    std::filesystem::path file() const { return app.DataDir() / Prefs::kFileName; }
};

TEST_F(PrefsStore, ValuesKeepTheirKindAndSurviveAReopen) {
    Prefs::SetInt("coins", -7);
    Prefs::SetFloat("volume", 0.35f);
    Prefs::SetText("name", "勇者");
    Prefs::SetInt("gone", 1);
    Prefs::DeleteKey("gone");
    Prefs::Open(app.DataDir());
    EXPECT_TRUE(Prefs::UsingFile());
    EXPECT_EQ(Prefs::GetInt("coins"), -7);
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.35f);  // exact: stored widened, read narrowed
    EXPECT_EQ(Prefs::GetText("name"), "勇者");
    EXPECT_FALSE(Prefs::HasKey("gone"));
    // Another kind reads as the default.
    EXPECT_EQ(Prefs::GetInt("volume", 9), 9);
    EXPECT_EQ(Prefs::GetText("coins", "none"), "none");
}

TEST_F(PrefsStore, WriteSurvivesAProcessKilledRightAfterIt) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // Closed before the fork because an open SQLite connection must not be carried into a child
    // process.
    Prefs::Close();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Prefs::Open(app.DataDir());
        Prefs::SetInt("level", 42);
        Prefs::SetText("slot", "written last");
        char done = 1;
        // Sent after both writes have returned, so the parent cannot kill the child too early.
        // _exit leaves without running the test program's own cleanup in the child.
        if (write(ready[1], &done, 1) != 1) _exit(2);
        for (;;)
            pause();  // killed here, with the file still open
    }
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    close(ready[1]);
    // Proves that the child died by the signal and did not get a chance to close the file
    // normally.
    ASSERT_TRUE(WIFSIGNALED(status));

    Prefs::Open(app.DataDir());
    EXPECT_EQ(Prefs::GetInt("level"), 42);
    EXPECT_EQ(Prefs::GetText("slot"), "written last");
}

TEST_F(PrefsStore, CorruptFileGivesDefaultsAndIsLeftUntouched) {
    Prefs::Close();
    const std::string garbage(4096, '\x5a');
    std::ofstream(file(), std::ios::binary) << garbage;
    Prefs::Open(app.DataDir());
    EXPECT_FALSE(Prefs::UsingFile());
    EXPECT_EQ(Prefs::GetInt("IsSoundOn", 1), 1);
    Prefs::SetInt("IsSoundOn", 0);  // kept for this run only
    EXPECT_EQ(Prefs::GetInt("IsSoundOn", 1), 0);
    Prefs::Close();
    std::ifstream in(file(), std::ios::binary);
    const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(after, garbage);
}

TEST_F(PrefsStore, FileLockedByAnotherWriterGivesDefaultsWithoutACrash) {
    Prefs::Close();
    std::filesystem::remove(file());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    // The exclusive transaction stays open across Prefs::Open and holds the lock until the
    // ROLLBACK below. The file was removed first so that this connection creates it afresh.
    ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE t(x); BEGIN EXCLUSIVE; INSERT INTO t VALUES(1);", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    Prefs::Open(app.DataDir());
    EXPECT_FALSE(Prefs::UsingFile());
    EXPECT_EQ(Prefs::GetFloat("SoundMount", 1.0f), 1.0f);
    Prefs::SetFloat("SoundMount", 0.5f);
    EXPECT_EQ(Prefs::GetFloat("SoundMount", 1.0f), 0.5f);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

TEST_F(PrefsStore, DeviceIdIsMadeOnceAndKept) {
    const std::string id = App::DeviceId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    // After reopening, the same id must come from the file and not from memory.
    Prefs::Open(app.DataDir());
    EXPECT_EQ(App::DeviceId(), id);
    Prefs::SetText(App::kDeviceIdKey, "tampered");  // not an id: a new one is made
    EXPECT_NE(App::DeviceId(), "tampered");
}

}  // namespace
}  // namespace arpg::engine
