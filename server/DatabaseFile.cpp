#include "server/DatabaseFile.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/runtime/Log.h"

namespace arpg::server {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kFileMode = S_IRUSR | S_IWUSR;
// SQLite's companions of a database file; each exists only in some journal modes.
constexpr const char* kCompanions[] = {"", "-journal", "-wal", "-shm"};

std::string ErrnoText() {
    return std::strerror(errno);
}

constexpr int kBusyTimeoutMs = 5000;

}  // namespace

void PrepareDatabaseFile(const std::string& path) {
    const fs::path file(path);
    const fs::path folder = file.parent_path();
    std::error_code error;
    if (!folder.empty() && !fs::exists(folder, error)) {
        // Parents above the last one are the operator's business; the last one holds our file only.
        if (folder.has_parent_path()) fs::create_directories(folder.parent_path(), error);
        if (::mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
            throw std::runtime_error("cannot make its folder: " + ErrnoText());
        }
    }
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kFileMode);
    if (fd < 0) throw std::runtime_error("cannot open it: " + ErrnoText());
    ::close(fd);
}

void CheckDatabase(SQLite::Database& db, const std::string& path) {
    SQLite::Statement check(db, "PRAGMA quick_check");
    std::string problems;
    while (check.executeStep()) {
        const std::string line = check.getColumn(0).getString();
        if (line == "ok") continue;
        if (!problems.empty()) {
            problems += " (and more)";
            break;
        }
        problems = line;
    }
    if (!problems.empty()) {
        throw std::runtime_error("the database is damaged (" + problems +
                                 "); it was left as it is: restore a copy or move it away");
    }
    for (const char* suffix : kCompanions) {
        const std::string name = path + suffix;
        if (::chmod(name.c_str(), kFileMode) != 0 && errno != ENOENT) {
            throw std::runtime_error("cannot make " + name + " private: " + ErrnoText());
        }
    }
}

void ConfigureConnection(SQLite::Database& db) {
    db.setBusyTimeout(kBusyTimeoutMs);
    db.exec("PRAGMA foreign_keys = ON");
    // The mode is kept in the file, so this switches a file once; its -wal and -shm take the
    // file's own mode (0600). A commit then reaches the log without a sync: it survives the
    // process's death, and the checkpoints sync. Should the file stay in a rollback journal,
    // every commit is synced as before.
    const std::string mode = db.execAndGet("PRAGMA journal_mode = WAL").getString();
    if (mode == "wal") {
        db.exec("PRAGMA synchronous = NORMAL");
    } else {
        runtime::LogWarn("server: the database stays in journal mode {}; every commit is synced", mode);
        db.exec("PRAGMA synchronous = FULL");
    }
}

void PrepareStoreConnection(SQLite::Database& db, const std::string& path, const char* ownTables) {
    // The schema step that made the players table (AccountStore's history).
    constexpr int kPlayersSchemaStep = 2;
    try {
        ConfigureConnection(db);
        const int version = db.execAndGet("PRAGMA user_version").getInt();
        if (version < kPlayersSchemaStep) {
            throw std::runtime_error(path + ": schema version " + std::to_string(version) +
                                     " has no players table");
        }
        db.exec(ownTables);
    } catch (const SQLite::Exception& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

struct LogCheckpointer::Impl {
    Impl(const std::string& file, SQLite::Database& watchedDb)
        : path(file), own(file, SQLite::OPEN_READWRITE) {
        ConfigureConnection(own);
        thread = std::thread([this] { Run(); });
        watched = watchedDb.getHandle();
        // Replaces the connection's own checkpoints, which SQLite runs through the same hook.
        sqlite3_wal_hook(watched, &Impl::Committed, this);
    }

    ~Impl() {
        // The connection checkpoints by itself again for what is left of its life.
        sqlite3_wal_autocheckpoint(watched, kFrames);
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        changed.notify_all();
        thread.join();
    }

    static int Committed(void* self, sqlite3* db, const char* name, int frames) {
        if (frames >= kLongLog) {
            static_cast<Impl*>(self)->CopyHere(db, name);
        } else if (frames >= kFrames) {
            static_cast<Impl*>(self)->Due();
        }
        return SQLITE_OK;
    }

    void Due() {
        {
            std::lock_guard lock(mutex);
            if (due) return;
            due = true;
        }
        changed.notify_all();
    }

    // Commits came back to back, so no checkpoint found the whole log copied, which the next
    // commit needs to start the log again: the committing connection copies it, as it would
    // without the thread, once the thread's checkpoint (which would make it busy) is done.
    void CopyHere(sqlite3* db, const char* name) {
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [this] { return !copying; });
            copying = true;
        }
        (void)Copy(db, name, false);
        {
            std::lock_guard lock(mutex);
            copying = false;
        }
        changed.notify_all();
    }

    // A passive checkpoint: copies what no reader still needs and never holds up a writer.
    // True when it left frames in the log.
    bool Copy(sqlite3* db, const char* name, bool warnOnce) {
        int frames = 0;
        int copied = 0;
        const int result = sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, &frames, &copied);
        if (result == SQLITE_OK || result == SQLITE_BUSY) {
            warned = false;
        } else if (!warnOnce || !warned) {
            runtime::LogWarn("server: {}: a checkpoint of its log failed: {}", path, sqlite3_errstr(result));
            warned = true;
        }
        return result == SQLITE_BUSY || (result == SQLITE_OK && copied < frames);
    }

    void Run() {
        bool behind = false;  // the last checkpoint left frames in the log
        for (;;) {
            {
                std::unique_lock lock(mutex);
                const auto ready = [this] { return (due && !copying) || stopping; };
                // A log left long (a reader still needed it, or a writer beside this one went on)
                // is taken up again shortly even when no commit of the watched one comes.
                if (behind) {
                    changed.wait_for(lock, kRetry, ready);
                } else {
                    changed.wait(lock, ready);
                }
                if (stopping) return;
                if (copying) continue;
                due = false;
                copying = true;
            }
            behind = Copy(own.getHandle(), nullptr, true);
            {
                std::lock_guard lock(mutex);
                copying = false;
            }
            changed.notify_all();
        }
    }

    static constexpr std::chrono::milliseconds kRetry{100};

    std::string path;
    SQLite::Database own;
    sqlite3* watched = nullptr;
    std::mutex mutex;
    std::condition_variable changed;
    bool due = false;      // a commit left a log worth a checkpoint
    bool copying = false;  // a checkpoint runs, on the thread or in a commit
    bool stopping = false;
    bool warned = false;  // a failed checkpoint was logged; the next failures are not
    std::thread thread;   // last: it starts once everything above is ready
};

LogCheckpointer::LogCheckpointer(const std::string& path, SQLite::Database& watched) {
    try {
        impl_ = std::make_unique<Impl>(path, watched);
    } catch (const SQLite::Exception& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

LogCheckpointer::~LogCheckpointer() = default;

}  // namespace arpg::server
