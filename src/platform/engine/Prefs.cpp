#include "platform/engine/Prefs.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/engine/Context.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/OwnerOnly.h"

namespace arpg::engine {

namespace {

// File layout: one table `prefs` (key TEXT PRIMARY KEY, kind INTEGER, value).
// kind 0 = int (INTEGER), 1 = float (REAL, the float widened exactly), 2 = text.
// The journal is a write-ahead log: a commit is on disk for any later process
// once the statement returns, so a process killed right after loses nothing.
constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;
constexpr int kKindText = 2;
// A file another process keeps locked gives up after this long instead of stalling a frame.
constexpr int kBusyTimeoutMs = 100;

// One stored value; `kind` says which field holds it.
struct Value {
    int kind = kKindInt;
    int32_t i = 0;
    float f = 0.0f;
    std::string text;
    static Value Int(int32_t v) { return {kKindInt, v, 0.0f, {}}; }
    static Value Float(float v) { return {kKindFloat, 0, v, {}}; }
    static Value Text(std::string v) { return {kKindText, 0, 0.0f, std::move(v)}; }
};

struct PrefsState {
    std::unique_ptr<SQLite::Database> db;
    // The read is prepared once per open file: the battle reads settings every hit.
    // Declared after `db`, so it is finalised first.
    std::unique_ptr<SQLite::Statement> select;
    std::filesystem::path path;
    // What this run wrote while the file could not take it (nullopt: deleted).
    std::map<std::string, std::optional<Value>, std::less<>> overlay;
    bool overlayCleared = false;  // DeleteAll while the file was unusable
    bool errorLogged = false;
};

PrefsState& S() {
    return Context::Current().Get<PrefsState>(Service::Prefs);
}

void ReportOnce(std::string_view what, const std::exception& e) {
    PrefsState& s = S();
    if (s.errorLogged) return;
    s.errorLogged = true;
    runtime::LogError("prefs: {} {}: {}; the file is left as it is, values of this run stay in memory", what,
                      s.path.string(), e.what());
}

// Drops the file after a failure that means it cannot be trusted (not a
// database, corrupt); a busy file stays open and is tried again next time.
void OnFileError(std::string_view what, const SQLite::Exception& e) {
    ReportOnce(what, e);
    const int code = e.getErrorCode() & 0xff;
    if (code != SQLITE_BUSY && code != SQLITE_LOCKED) {
        S().select.reset();
        S().db.reset();
    }
}

std::optional<Value> ReadFile(std::string_view key) {
    PrefsState& s = S();
    if (!s.db) return std::nullopt;
    try {
        if (!s.select)
            s.select =
                std::make_unique<SQLite::Statement>(*s.db, "SELECT kind, value FROM prefs WHERE key = ?");
        SQLite::Statement& q = *s.select;
        // The code of an earlier failed step was reported then; the read starts afresh.
        (void)q.tryReset();
        q.bind(1, std::string(key));
        std::optional<Value> found;
        if (q.executeStep()) {
            const int kind = q.getColumn(0).getInt();
            SQLite::Column v = q.getColumn(1);
            if (kind == kKindInt)
                found = Value::Int(int32_t(v.getInt64()));
            else if (kind == kKindFloat)
                found = Value::Float(float(v.getDouble()));
            else if (kind == kKindText)
                found = Value::Text(v.getString());
        }
        // Ends the read transaction now, so the log can be checkpointed past it.
        (void)q.tryReset();
        // A kind this version does not know reads as absent.
        return found;
    } catch (const SQLite::Exception& e) {
        OnFileError("cannot read", e);
        return std::nullopt;
    }
}

std::optional<Value> Read(std::string_view key) {
    PrefsState& s = S();
    if (auto it = s.overlay.find(key); it != s.overlay.end()) return it->second;
    if (s.overlayCleared) return std::nullopt;
    return ReadFile(key);
}

void Write(std::string_view key, std::optional<Value> value) {
    PrefsState& s = S();
    if (s.db) {
        try {
            if (value) {
                SQLite::Statement q(
                    *s.db,
                    "INSERT INTO prefs(key, kind, value) VALUES(?, ?, ?) "
                    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
                q.bind(1, std::string(key));
                q.bind(2, value->kind);
                if (value->kind == kKindInt) {
                    q.bind(3, value->i);
                } else if (value->kind == kKindFloat) {
                    q.bind(3, double(value->f));
                } else {
                    q.bind(3, value->text);
                }
                q.exec();
            } else {
                SQLite::Statement q(*s.db, "DELETE FROM prefs WHERE key = ?");
                q.bind(1, std::string(key));
                q.exec();
            }
            s.overlay.erase(std::string(key));
            return;
        } catch (const SQLite::Exception& e) {
            OnFileError("cannot write", e);
        }
    }
    s.overlay[std::string(key)] = std::move(value);
}

}  // namespace

void Prefs::Open(const std::filesystem::path& dataDir) {
    Close();
    PrefsState& s = S();
    s.path = dataDir / kFileName;
    try {
        if (auto error = runtime::MakeOwnerOnlyFolder(dataDir)) throw std::runtime_error(*error);
        auto db = std::make_unique<SQLite::Database>(s.path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // Before the journal mode is set: SQLite gives a new -wal and -shm the
        // database's own permissions. Those of an older run are tightened too.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::path file = s.path;
            file += suffix;
            if (auto error = runtime::MakeOwnerOnlyFile(file)) runtime::LogError("prefs: {}", *error);
        }
        db->setBusyTimeout(kBusyTimeoutMs);
        // The first statements read the header: a file that is not a database fails here.
        db->exec("PRAGMA journal_mode = WAL");
        db->exec("PRAGMA synchronous = NORMAL");
        db->exec(
            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
        SQLite::Statement check(*db, "PRAGMA quick_check");
        if (check.executeStep() && check.getColumn(0).getString() != "ok") {
            throw SQLite::Exception("integrity check failed: " + check.getColumn(0).getString(),
                                    SQLITE_CORRUPT);
        }
        s.db = std::move(db);
    } catch (const SQLite::Exception& e) {
        ReportOnce("cannot open", e);
    } catch (const std::exception& e) {
        ReportOnce("cannot open", e);
    }
}

void Prefs::Close() {
    PrefsState& s = S();
    s.select.reset();
    s.db.reset();
    s.overlay.clear();
    s.overlayCleared = false;
    s.errorLogged = false;
    s.path.clear();
}

bool Prefs::UsingFile() {
    return S().db != nullptr;
}
std::filesystem::path Prefs::FilePath() {
    return S().path;
}

int32_t Prefs::GetInt(std::string_view key, int32_t fallback) {
    auto v = Read(key);
    return v && v->kind == kKindInt ? v->i : fallback;
}

float Prefs::GetFloat(std::string_view key, float fallback) {
    auto v = Read(key);
    return v && v->kind == kKindFloat ? v->f : fallback;
}

std::string Prefs::GetText(std::string_view key, std::string_view fallback) {
    auto v = Read(key);
    return v && v->kind == kKindText ? v->text : std::string(fallback);
}

void Prefs::SetInt(std::string_view key, int32_t value) {
    Write(key, Value::Int(value));
}
void Prefs::SetFloat(std::string_view key, float value) {
    Write(key, Value::Float(value));
}
void Prefs::SetText(std::string_view key, std::string_view value) {
    Write(key, Value::Text(std::string(value)));
}
bool Prefs::HasKey(std::string_view key) {
    return Read(key).has_value();
}
void Prefs::DeleteKey(std::string_view key) {
    Write(key, std::nullopt);
}

void Prefs::DeleteAll() {
    PrefsState& s = S();
    s.overlay.clear();
    if (s.db) {
        try {
            s.db->exec("DELETE FROM prefs");
            s.overlayCleared = false;
            return;
        } catch (const SQLite::Exception& e) {
            OnFileError("cannot write", e);
        }
    }
    s.overlayCleared = true;
}

}  // namespace arpg::engine
