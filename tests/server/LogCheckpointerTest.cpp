// The write-ahead log's checkpoints on their own thread: a connection that hands them over
// still sees its log taken up, and checkpoints by itself again once the thread is gone.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "server/DatabaseFile.h"
#include "server/Sodium.h"

namespace arpg::server {
namespace {

namespace fs = std::filesystem;

class LogCheckpointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("arpg-log-" + RandomHex(8));
        fs::create_directories(folder);
        path = (folder / "server.db").string();
        PrepareDatabaseFile(path);
        writer = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE);
        ConfigureConnection(*writer);
        writer->exec("CREATE TABLE rows (x INTEGER)");
        probe = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE);
        ConfigureConnection(*probe);
        // The hook replaces the probe's own checkpoints: it only reports the log's length.
        sqlite3_wal_hook(probe->getHandle(), &LogCheckpointerTest::Frames, this);
    }
    void TearDown() override {
        probe.reset();
        writer.reset();
        fs::remove_all(folder);
    }

    static int Frames(void* self, sqlite3*, const char*, int frames) {
        static_cast<LogCheckpointerTest*>(self)->frames = frames;
        return SQLITE_OK;
    }

    // Commits of the writer, one row each, so the log grows by a frame a commit.
    void WriteRows(int count) {
        SQLite::Statement insert(*writer, "INSERT INTO rows (x) VALUES (?)");
        for (int i = 0; i < count; ++i) {
            insert.bind(1, i);
            insert.exec();
            insert.reset();
        }
    }

    // The frames in the log after a commit of the probe, once they are fewer than a
    // checkpoint's threshold, or the last count seen when that does not happen within a few
    // seconds. Each try is a commit of the writer, a pause, and the probe's commit, which
    // starts the log again from its beginning when everything in it was checkpointed.
    int ShortLogFrames() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            WriteRows(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            probe->exec("INSERT INTO rows (x) VALUES (-1)");
            if (frames < LogCheckpointer::kFrames || std::chrono::steady_clock::now() > end) return frames;
        }
    }

    fs::path folder;
    std::string path;
    std::unique_ptr<SQLite::Database> writer;
    std::unique_ptr<SQLite::Database> probe;
    int frames = 0;
};

TEST_F(LogCheckpointerTest, TheLogOfAWatchedConnectionIsTakenUpBesideIt) {
    {
        LogCheckpointer checkpointer(path, *writer);
        WriteRows(3 * LogCheckpointer::kFrames);
        EXPECT_LT(ShortLogFrames(), LogCheckpointer::kFrames);
    }
    // Without the thread the writer checkpoints by itself again.
    WriteRows(2 * LogCheckpointer::kFrames);
    EXPECT_LT(ShortLogFrames(), LogCheckpointer::kFrames);
    EXPECT_GE(writer->execAndGet("SELECT COUNT(*) FROM rows WHERE x >= 0").getInt(),
              5 * LogCheckpointer::kFrames);
}

// Commits back to back never leave the checkpoints a moment with the whole log copied, in
// which the next commit would start it again: past a bound the writer copies it itself.
TEST_F(LogCheckpointerTest, CommitsBackToBackKeepTheLogBounded) {
    LogCheckpointer checkpointer(path, *writer);
    WriteRows(6 * LogCheckpointer::kLongLog);
    constexpr std::uintmax_t kFrameBytes = 24 + 4096;  // a frame's header and its page
    EXPECT_LT(fs::file_size(path + "-wal"),
              (LogCheckpointer::kLongLog + LogCheckpointer::kFrames) * kFrameBytes);
}

TEST_F(LogCheckpointerTest, AFileThatDoesNotOpenIsNamed) {
    try {
        LogCheckpointer checkpointer((folder / "missing" / "server.db").string(), *writer);
        FAIL() << "a checkpointer without its file";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("missing"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace arpg::server
