/*
 * Keeps accounts, login tokens and notices in one SQLite database, with a single mutex guarding
 * the connection. Opening it checks the file and then brings the schema up to date step by step. A
 * login or registration yields an account, whose id buys a token; the token later leads back to
 * the account. Passwords are stored as hashes and tokens as digests, so neither can be read back
 * from the file. Password hashing and checking run outside the lock, and the lookups on Impl
 * expect their caller to hold it.
 */
#include "server/AccountStore.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sodium.h>
#include <sqlite3.h>

#include <chrono>
#include <mutex>
#include <span>
#include <stdexcept>

#include "platform/runtime/Log.h"
#include "platform/runtime/Text.h"
#include "server/DatabaseFile.h"
#include "server/Sodium.h"

namespace arpg::server {
namespace {

// Schema history; PRAGMA user_version holds the number of steps applied. A
// later step is appended here, never edited into an earlier one.
constexpr const char* kSchemaSteps[] = {
    // 1: accounts, tokens, notices.
    R"sql(
    CREATE TABLE accounts (
        id             INTEGER PRIMARY KEY AUTOINCREMENT,
        store_user_id  TEXT UNIQUE,          -- from the store login; unproven, trusted locally
        name           TEXT UNIQUE,          -- login name of a name-and-password account
        password_hash  TEXT,                 -- argon2id encoded string; the password itself never
        device_id      TEXT NOT NULL DEFAULT '',
        created_at     INTEGER NOT NULL,     -- Unix seconds
        last_server_id INTEGER NOT NULL DEFAULT 0,
        CHECK (store_user_id IS NOT NULL OR name IS NOT NULL)
    );
    CREATE TABLE tokens (
        token_digest   BLOB PRIMARY KEY,     -- BLAKE2b-256 of the token; the token itself never
        account_id     INTEGER NOT NULL UNIQUE REFERENCES accounts(id) ON DELETE CASCADE,
        issued_at      INTEGER NOT NULL      -- Unix seconds
    );
    CREATE TABLE notices (
        id      INTEGER PRIMARY KEY,
        type    INTEGER NOT NULL,
        title   TEXT NOT NULL,
        content TEXT NOT NULL,
        time    TEXT NOT NULL
    );
    INSERT INTO notices (id, type, title, content, time) VALUES
        (1, 1, '欢迎', '欢迎来到本地服务器！祝您游戏愉快。', '2026-12-31'),
        (2, 1, '服务器说明', '本服务器仅供本机游戏与测试使用，数据保存在本地。', '2026-12-31'),
        (3, 9, '更新公告', '新版本已上线，修复了若干问题。', '2026-12-30');
    )sql",
    // 2: players (PlayerStore), one per account.
    R"sql(
    CREATE TABLE players (
        id              INTEGER PRIMARY KEY AUTOINCREMENT,  -- player and role id on the wire (i32)
        account_id      INTEGER NOT NULL UNIQUE REFERENCES accounts(id) ON DELETE CASCADE,
        name            TEXT NOT NULL UNIQUE COLLATE NOCASE,
        profession      INTEGER NOT NULL,
        level           INTEGER NOT NULL,     -- copy of the record's, for reading the file by hand
        record          BLOB NOT NULL,        -- the whole player record in its wire form, newest layout
        offline_seconds INTEGER NOT NULL DEFAULT 0,  -- time away not yet claimed, at most a day
        last_seen       REAL NOT NULL,        -- server clock (OLE date) at the last entry or leave
        created_at      INTEGER NOT NULL      -- Unix seconds
    );
    )sql",
};

int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Unkeyed (null key, length 0), so the same token gives the same digest each time. AccountOfToken
// relies on that to find the row by its digest.
std::vector<unsigned char> TokenDigest(std::string_view token) {
    std::vector<unsigned char> digest(crypto_generichash_BYTES);
    crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(token.data()),
                       token.size(), nullptr, 0);
    return digest;
}

// Turns NULL into an empty string. A store account has no name and a named account has no store
// id, so NULL is normal here.
std::string ColumnText(const SQLite::Column& column) {
    return column.isNull() ? std::string() : column.getString();
}

// Reads by position, so the indexes must follow the order of kAccountColumns. The statement must
// already stand on a row.
Account ReadAccount(SQLite::Statement& row) {
    Account account;
    account.id = row.getColumn(0).getInt64();
    account.storeUserId = ColumnText(row.getColumn(1));
    account.name = ColumnText(row.getColumn(2));
    account.deviceId = ColumnText(row.getColumn(3));
    account.lastServerId = static_cast<uint32_t>(row.getColumn(4).getInt64());
    return account;
}

// The device id is only kept for reference: bound it instead of storing what a client sends.
std::string DeviceText(std::string_view deviceId) {
    // Sanitised before it is cut, so that the cut works on well-formed text.
    return runtime::Utf16Prefix(runtime::SanitizeUtf8(deviceId), 128);
}

// LoginByName appends password_hash after these five and reads it as column 5; a column added here
// shifts that index too.
constexpr const char* kAccountColumns = "id, store_user_id, name, device_id, last_server_id";

// The extended code is needed because the plain constraint code also covers NOT NULL, CHECK and
// foreign key failures, which do not mean that a value is taken.
bool IsUniqueViolation(const SQLite::Exception& e) {
    return e.getExtendedErrorCode() == SQLITE_CONSTRAINT_UNIQUE ||
           e.getExtendedErrorCode() == SQLITE_CONSTRAINT_PRIMARYKEY;
}

}  // namespace

// The methods here take no lock themselves. Callers hold the mutex around them, and since
// std::mutex is not recursive, locking inside would deadlock those callers.
struct AccountStore::Impl {
    Impl(const std::string& path, PasswordCost c)
        : db(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE), cost(c) {}

    // The column name is pasted into the SQL, so it must be a fixed name from the code and never
    // input; the value is bound. The columns used, store_user_id and name, are UNIQUE, so at most
    // one row matches.
    std::optional<Account> FindBy(const char* column, std::string_view value) {
        SQLite::Statement query(
            db, std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE " + column + " = ?");
        query.bind(1, std::string(value));
        if (!query.executeStep()) return std::nullopt;
        return ReadAccount(query);
    }

    std::optional<Account> FindById(int64_t id) {
        SQLite::Statement query(db, std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE id = ?");
        query.bind(1, id);
        if (!query.executeStep()) return std::nullopt;
        return ReadAccount(query);
    }

    // The stored version doubles as the index of the next step. A new file reads 0 and runs both
    // steps; a file at 1 runs kSchemaSteps[1] and is then marked 2.
    void Migrate() {
        int version = db.execAndGet("PRAGMA user_version").getInt();
        constexpr int kLatest = static_cast<int>(std::size(kSchemaSteps));
        // A newer schema may hold tables or columns this code does not understand, so it refuses
        // to start instead of writing to it.
        if (version > kLatest) {
            throw std::runtime_error("schema version " + std::to_string(version) +
                                     " is newer than this server knows (" + std::to_string(kLatest) + ")");
        }
        for (; version < kLatest; ++version) {
            // The step and its new version number commit together. If either fails, the
            // transaction rolls back on leaving the scope; otherwise a restart could run CREATE
            // TABLE on tables that already exist.
            SQLite::Transaction step(db);
            db.exec(kSchemaSteps[version]);
            db.exec("PRAGMA user_version = " + std::to_string(version + 1));
            step.commit();
        }
    }

    SQLite::Database db;
    PasswordCost cost;
    std::mutex mutex;
};

AccountStore::AccountStore(const std::string& dbPath, PasswordCost cost) {
    EnsureSodium();
    try {
        PrepareDatabaseFile(dbPath);
        impl_ = std::make_unique<Impl>(dbPath, cost);
        // Waits up to five seconds for a lock held by another connection before failing as busy.
        // It is set first so that the check and the migration benefit too.
        impl_->db.setBusyTimeout(5000);
        // Before the migration below: a damaged file must not be written to.
        CheckDatabase(impl_->db, dbPath);
        ConfigureConnection(impl_->db);
        impl_->Migrate();
    } catch (const SQLite::Exception& e) {
        // Adds the path, so the error tells which database failed to open. The handler below does
        // the same for errors such as the version check in Migrate.
        throw std::runtime_error(dbPath + ": " + e.what());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(dbPath + ": " + e.what());
    }
}

// Defined here because destroying the unique_ptr needs the complete Impl type.
AccountStore::~AccountStore() = default;

std::string AccountStore::NameDigest(std::string_view name) {
    EnsureSodium();
    unsigned char digest[crypto_generichash_BYTES_MIN];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(name.data()),
                       name.size(), nullptr, 0);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : std::span(digest).first(4)) {
        text += kHex[byte >> 4];
        text += kHex[byte & 0xF];
    }
    return text;
}

// Accepts a name only if sanitising leaves it unchanged, so malformed UTF-8 is refused and not
// silently altered. Length is counted in UTF-16 units, not bytes.
bool AccountStore::IsValidName(std::string_view name) {
    if (name.empty() || runtime::SanitizeUtf8(name) != name) return false;
    if (runtime::Utf16Length(name) > kMaxNameUnits) return false;
    // Testing byte by byte works for UTF-8, because the bytes of multi-byte characters are 0x80 or
    // above and cannot match a control code.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F) return false;
    }
    // Inner spaces are allowed: "a b" passes, " ab" does not. The empty check above is what allows
    // front() and back() to be read.
    return name.front() != ' ' && name.back() != ' ';
}

// Finds the account or creates it on first login; an empty or overlong id gives nullopt. The
// device id is stored on creation and ignored for an existing account.
std::optional<Account> AccountStore::LoginByStoreUser(std::string_view storeUserId,
                                                      std::string_view deviceId) {
    if (storeUserId.empty() || storeUserId.size() > kMaxStoreUserIdBytes) return std::nullopt;
    // Held from the lookup to the final read, so two threads logging in the same new user cannot
    // both miss and insert. It also keeps the last insert row id from being changed by another
    // insert.
    std::lock_guard lock(impl_->mutex);
    if (auto found = impl_->FindBy("store_user_id", storeUserId)) return found;
    SQLite::Statement insert(impl_->db,
                             "INSERT INTO accounts (store_user_id, device_id, created_at) VALUES (?, ?, ?)");
    insert.bind(1, std::string(storeUserId));
    insert.bind(2, DeviceText(deviceId));
    insert.bind(3, UnixNow());
    insert.exec();
    runtime::LogInfo("New store account {} for a store user", impl_->db.getLastInsertRowid());
    // Read back from the table, so that columns left to their defaults, such as last_server_id,
    // are filled in.
    return impl_->FindById(impl_->db.getLastInsertRowid());
}

LoginResult AccountStore::LoginByName(std::string_view name, std::string_view password) {
    LoginResult result;
    std::string hash;
    {
        // The inner scope ends both the statement and the lock once the account and hash are
        // copied out.
        std::lock_guard lock(impl_->mutex);
        SQLite::Statement query(impl_->db, std::string("SELECT ") + kAccountColumns +
                                               ", password_hash FROM accounts WHERE name = ?");
        query.bind(1, std::string(name));
        if (!query.executeStep()) {
            result.status = LoginStatus::UnknownName;
            return result;
        }
        result.account = ReadAccount(query);
        hash = ColumnText(query.getColumn(5));
    }
    // Verification takes tens of milliseconds on purpose: keep the lock free meanwhile.
    result.status = VerifyPassword(hash, password) ? LoginStatus::Ok : LoginStatus::WrongPassword;
    // After a wrong password the caller gets the id and nothing else of the account, so its names,
    // device and last server are not handed out.
    if (result.status != LoginStatus::Ok) {
        const int64_t id = result.account.id;
        result.account = Account{};
        result.account.id = id;
    }
    return result;
}

// Runs the cheap checks first, then a lookup, then the costly hash, and takes the lock twice so
// that it is free during the hash.
RegisterResult AccountStore::Register(std::string_view name, std::string_view password,
                                      std::string_view deviceId) {
    RegisterResult result;
    if (!IsValidName(name)) {
        result.status = RegisterStatus::InvalidName;
        return result;
    }
    if (password.empty() || password.size() > kMaxPasswordBytes) {
        result.status = RegisterStatus::InvalidPassword;
        return result;
    }
    {
        // Refuse a taken name before spending the hash on it; the insert below
        // still decides when two registrations race.
        std::lock_guard lock(impl_->mutex);
        if (impl_->FindBy("name", name)) {
            result.status = RegisterStatus::NameTaken;
            return result;
        }
    }
    // Another thread may take the name while this runs, so the earlier lookup proves nothing by
    // the time of the insert.
    const std::string hash = HashPassword(password, impl_->cost);
    std::lock_guard lock(impl_->mutex);
    try {
        SQLite::Statement insert(
            impl_->db,
            "INSERT INTO accounts (name, password_hash, device_id, created_at) VALUES (?, ?, ?, ?)");
        insert.bind(1, std::string(name));
        insert.bind(2, hash);
        insert.bind(3, DeviceText(deviceId));
        insert.bind(4, UnixNow());
        insert.exec();
    } catch (const SQLite::Exception& e) {
        // A lost race comes back as NameTaken, the same answer as the early check. Other database
        // errors are passed on to the caller.
        if (!IsUniqueViolation(e)) throw;
        result.status = RegisterStatus::NameTaken;
        return result;
    }
    result.status = RegisterStatus::Ok;
    // The lookup cannot come back empty here: the row was just inserted and the lock is still
    // held.
    result.account = *impl_->FindById(impl_->db.getLastInsertRowid());
    runtime::LogInfo("New account {} registered", result.account.id);
    return result;
}

RandomAccount AccountStore::CreateRandom(std::string_view deviceId) {
    static constexpr std::string_view kDigits = "0123456789";
    // Leaves out characters that are easily confused when copied by hand: l, o, I, O, 0 and 1.
    static constexpr std::string_view kPasswordChars =
        "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    // Ten random digits give 10^10 names: a clash is rare, and each one only costs a retry.
    for (;;) {
        RandomAccount made;
        // The returned struct is the one place the plain password can be had, since Register
        // stores its hash.
        made.password = RandomText(10, kPasswordChars);
        RegisterResult reg = Register("游客" + RandomText(10, kDigits), made.password, deviceId);
        if (reg.status == RegisterStatus::Ok) {
            made.account = std::move(reg.account);
            return made;
        }
    }
}

// Each account has one token: account_id is unique, so a second issue overwrites the row and the
// earlier token stops working. The plain token is returned once and cannot be recovered from the
// table.
std::string AccountStore::IssueToken(int64_t accountId) {
    std::string token = RandomHex(32);
    const auto digest = TokenDigest(token);
    std::lock_guard lock(impl_->mutex);
    SQLite::Statement upsert(impl_->db,
                             "INSERT INTO tokens (token_digest, account_id, issued_at) VALUES (?, ?, ?) "
                             "ON CONFLICT (account_id) DO UPDATE SET token_digest = excluded.token_digest, "
                             "issued_at = excluded.issued_at");
    upsert.bind(1, digest.data(), static_cast<int>(digest.size()));
    upsert.bind(2, accountId);
    upsert.bind(3, UnixNow());
    upsert.exec();
    return token;
}

std::optional<Account> AccountStore::AccountOfToken(std::string_view token) {
    // The size limit caps the hashing work a caller can cause and is applied before the lock is
    // taken.
    if (token.empty() || token.size() > 256) return std::nullopt;
    const auto digest = TokenDigest(token);
    std::lock_guard lock(impl_->mutex);
    SQLite::Statement query(impl_->db, "SELECT account_id FROM tokens WHERE token_digest = ?");
    query.bind(1, digest.data(), static_cast<int>(digest.size()));
    if (!query.executeStep()) return std::nullopt;
    return impl_->FindById(query.getColumn(0).getInt64());
}

// An unknown account id matches no row and is not reported.
void AccountStore::SetLastServer(int64_t accountId, uint32_t serverId) {
    std::lock_guard lock(impl_->mutex);
    SQLite::Statement update(impl_->db, "UPDATE accounts SET last_server_id = ? WHERE id = ?");
    // Widened so that ids above 2147483647 are stored as positive numbers; ReadAccount narrows
    // them back to uint32_t.
    update.bind(1, static_cast<int64_t>(serverId));
    update.bind(2, accountId);
    update.exec();
}

// Type 0 means no filter. With the three notices the first schema step adds, type 1 gives ids 1
// and 2, type 9 gives id 3, and 0 gives all three. A type without notices gives an empty list.
std::vector<Notice> AccountStore::Notices(int32_t type) {
    std::lock_guard lock(impl_->mutex);
    SQLite::Statement query(impl_->db,
                            "SELECT id, type, title, content, time FROM notices WHERE ? = 0 OR type = ? "
                            "ORDER BY id");
    // The same value fills both placeholders: the first tests for 0, the second compares with the
    // column.
    query.bind(1, type);
    query.bind(2, type);
    std::vector<Notice> notices;
    while (query.executeStep()) {
        notices.push_back({query.getColumn(0).getInt(), query.getColumn(1).getInt(),
                           query.getColumn(2).getString(), query.getColumn(3).getString(),
                           query.getColumn(4).getString()});
    }
    return notices;
}

}  // namespace arpg::server
