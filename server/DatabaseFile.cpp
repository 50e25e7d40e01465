#include "server/DatabaseFile.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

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

}  // namespace arpg::server
