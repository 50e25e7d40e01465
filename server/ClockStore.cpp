/*
 * Keeps a single pair of times in SQLite: the server clock and the machine clock at the same
 * moment. Save overwrites the pair and Load checks it before handing it out, so a damaged value
 * counts as no mark. Once the store is constructed, SQLite errors in either call are logged rather
 * than thrown. Both calls hold the same mutex around the one connection.
 */
#include "server/ClockStore.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <cmath>
#include <mutex>
#include <stdexcept>

#include "platform/runtime/Log.h"
#include "server/DatabaseFile.h"

namespace arpg::server {
namespace {

// The CHECK on id limits the table to one row, which Load and Save address as id 1.
constexpr const char* kClockTable = R"sql(
    CREATE TABLE IF NOT EXISTS server_clock (
        id         INTEGER PRIMARY KEY CHECK (id = 1),
        server_ole REAL NOT NULL,  -- the server clock (OLE date, local time) when written
        wall_unix  REAL NOT NULL   -- the machine's clock then (Unix seconds, UTC)
    );
    )sql";

// 9999-12-31 as an OLE automation date: later is no date the client can read.
constexpr double kLastOle = 2958465.0;

// A stored number, or nullopt when the column holds anything else.
std::optional<double> NumberIn(const SQLite::Column& column) {
    // SQLite can keep text in a REAL column, and getDouble would turn text such as "abc" into 0,
    // which would pass Load's range check as a time. Hence the type is tested first.
    const int type = column.getType();
    if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return std::nullopt;
    const double value = column.getDouble();
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

struct ClockStore::Impl {
    // Opened without OPEN_CREATE, so a missing file is an error instead of a new empty database.
    explicit Impl(const std::string& file) : path(file), db(file, SQLite::OPEN_READWRITE) {}

    std::string path;
    SQLite::Database db;
    std::mutex mutex;
};

ClockStore::ClockStore(const std::string& dbPath) {
    try {
        impl_ = std::make_unique<Impl>(dbPath);
    } catch (const SQLite::Exception& e) {
        throw std::runtime_error(dbPath + ": " + e.what());
    }
    // Outside the try because it already throws std::runtime_error with the path in front;
    // wrapping it would name the file twice.
    PrepareStoreConnection(impl_->db, dbPath, kClockTable);
}

// Defined here, where Impl is complete, as the unique_ptr needs to delete it.
ClockStore::~ClockStore() = default;

std::optional<ClockMark> ClockStore::Load() {
    std::lock_guard lock(impl_->mutex);
    try {
        SQLite::Statement query(impl_->db, "SELECT server_ole, wall_unix FROM server_clock WHERE id = 1");
        if (!query.executeStep()) return std::nullopt;
        const auto serverOle = NumberIn(query.getColumn(0));
        const auto wallUnix = NumberIn(query.getColumn(1));
        // A pair such as 45000.5 and 1678881600 passes; a negative value on either side rejects
        // both, since one half is no use without the other.
        if (!serverOle || !wallUnix || *serverOle < 0 || *serverOle > kLastOle || *wallUnix < 0) {
            runtime::LogWarn("{}: the stored server clock ({}, {}) is not a time; starting at the local time",
                             impl_->path, query.getColumn(0).getString(), query.getColumn(1).getString());
            return std::nullopt;
        }
        return ClockMark{*serverOle, *wallUnix};
    } catch (const SQLite::Exception& e) {
        runtime::LogWarn("{}: cannot read the stored server clock ({}); starting at the local time",
                         impl_->path, e.what());
        return std::nullopt;
    }
}

void ClockStore::Save(const ClockMark& mark) {
    std::lock_guard lock(impl_->mutex);
    try {
        // The first save inserts the row; later ones conflict on id 1 and update it in place with
        // the values just offered.
        SQLite::Statement upsert(impl_->db,
                                 "INSERT INTO server_clock (id, server_ole, wall_unix) VALUES (1, ?, ?) "
                                 "ON CONFLICT (id) DO UPDATE SET server_ole = excluded.server_ole, "
                                 "wall_unix = excluded.wall_unix");
        upsert.bind(1, mark.serverOle);
        upsert.bind(2, mark.wallUnix);
        upsert.exec();
    } catch (const SQLite::Exception& e) {
        runtime::LogError("{}: cannot store the server clock: {}", impl_->path, e.what());
    }
}

}  // namespace arpg::server
