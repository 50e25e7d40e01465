#pragma once
// The server's SQLite file on disk: it holds password hashes and token digests, so its
// folder (when the server makes it) and its files are its owner's alone, and a damaged
// file is refused before anything writes to it. Plain functions; any thread.

#include <memory>
#include <string>

namespace SQLite {
class Database;
}

namespace arpg::server {

// Before the file is opened: makes a missing parent folder (0700) and a missing file
// (empty, 0600), so SQLite never creates either with the process's umask. A folder or
// file that exists is kept as it is; throws std::runtime_error saying what failed
// (the caller names the file).
void PrepareDatabaseFile(const std::string& path);

// Runs SQLite's quick check on the open file and throws std::runtime_error naming the
// first problem when it reports damage (the caller names the file); nothing has been written then.
// On a sound file, sets the file and any journal beside it to 0600 (a file made by an
// earlier version may be wider), which journals made later copy.
void CheckDatabase(SQLite::Database& db, const std::string& path);

// What every connection to the file sets, once it is open and checked: waits up to 5 s for
// another connection's write (the `mail` command and the server share the file), enforces
// foreign keys, and keeps the file in write-ahead mode with synchronous = NORMAL: a committed
// transaction survives the process's death (kill -9); a crash of the system or a power loss
// may lose the last few, never the file's consistency. Throws SQLite::Exception.
void ConfigureConnection(SQLite::Database& db);

// Readies a store's connection to the file AccountStore made: ConfigureConnection, then
// refuses a file whose schema has no players table yet, and runs `ownTables` (the store's
// CREATE TABLE IF NOT EXISTS). Throws std::runtime_error naming `path`.
void PrepareStoreConnection(SQLite::Database& db, const std::string& path, const char* ownTables);

// Checkpoints the file's write-ahead log on a thread and a connection of its own, so that a
// request that commits never waits for the syncs a checkpoint makes. The watched connection
// stops checkpointing by itself: a commit of it that leaves kFrames frames or more in the log
// wakes the thread instead. Those checkpoints never hold up a writer; but commits that come
// back to back leave them no moment with the whole log copied, which the log needs to start
// again, so a commit that leaves kLongLog frames copies the log itself. Stops (and unhooks
// the watched connection) when destroyed, which must come before the watched connection
// closes.
class LogCheckpointer {
public:
    static constexpr int kFrames = 1000;          // SQLite's own threshold
    static constexpr int kLongLog = 4 * kFrames;  // 16 MB of 4 KB pages

    // Throws std::runtime_error naming `path` when its own connection does not open.
    LogCheckpointer(const std::string& path, SQLite::Database& watched);
    ~LogCheckpointer();
    LogCheckpointer(const LogCheckpointer&) = delete;
    LogCheckpointer& operator=(const LogCheckpointer&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace arpg::server
