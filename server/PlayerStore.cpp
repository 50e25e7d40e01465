/*
 * Keeps the game's players in SQLite, each character as one encoded blob beside a few plain
 * columns. Methods that touch the database take Impl's mutex and share its one connection, mostly
 * through statements prepared once and reset after use. A change goes through ChangeAll: begin,
 * read and decode the row, let the caller's function alter the player, encode, store, commit;
 * leaving before the commit rolls it all back. Creation inserts the row first to learn the id,
 * then fills in the record within the same transaction.
 */
#include "server/PlayerStore.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <array>
#include <chrono>
#include <mutex>
#include <stdexcept>

#include "net/transport/QvBuffer.h"
#include "platform/runtime/Log.h"
#include "server/DatabaseFile.h"

namespace arpg::server {
namespace {

// ReadPlayer takes these by position, so the two must change together; the FROM is included so
// that a query only appends its WHERE or ORDER BY.
constexpr const char* kPlayerColumns =
    "id, account_id, name, profession, record, offline_seconds, last_seen FROM players";

int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

StoredPlayer ReadPlayer(SQLite::Statement& row) {
    StoredPlayer player;
    player.id = static_cast<int32_t>(row.getColumn(0).getInt64());
    player.accountId = row.getColumn(1).getInt64();
    player.name = row.getColumn(2).getString();
    player.profession = row.getColumn(3).getInt();
    const SQLite::Column record = row.getColumn(4);
    const auto* bytes = static_cast<const uint8_t*>(record.getBlob());
    // SQLite gives a null pointer for a zero-length blob; the record then stays empty.
    if (bytes) player.record.assign(bytes, bytes + record.getBytes());
    player.offlineSeconds = row.getColumn(5).getInt();
    player.lastSeenOle = row.getColumn(6).getDouble();
    return player;
}

// What `read` makes of the bytes; null (logged) when it throws or leaves bytes over.
template <typename T, typename Read>
std::unique_ptr<T> ReadWhole(std::span<const uint8_t> bytes, const Read& read) {
    transport::QvBuffer buffer;
    buffer.WriteData(bytes);
    std::unique_ptr<T> made;
    try {
        made = read(buffer);
    } catch (const std::exception& e) {
        runtime::LogError("game: a stored player record does not read: {}", e.what());
        return nullptr;
    }
    // A read that stops at byte 100 of 120 did not understand the whole record, and storing its
    // result would lose the other 20 bytes, so it counts as unreadable.
    if (buffer.GetReadOffset() != buffer.GetAllDataSize()) {
        runtime::LogError("game: a stored player record has {} bytes left over",
                          buffer.GetAllDataSize() - buffer.GetReadOffset());
        return nullptr;
    }
    return made;
}

// A whole stored record as a player with its totals computed.
std::unique_ptr<model::GamePlayer> ReadRecord(std::span<const uint8_t> bytes) {
    // Every date comes from the record: the one the model would start with is never read.
    return ReadWhole<model::GamePlayer>(bytes, [](transport::QvBuffer& buffer) {
        return model::GamePlayer::ReadPlayer(buffer, model::MinDate());
    });
}

// The awards beside each player's row, made here rather than in AccountStore's history: a row
// appears with a player's first award, and a missing row reads as none.
constexpr const char* kAwardsTable = R"sql(
    CREATE TABLE IF NOT EXISTS player_awards (
        player_id          INTEGER PRIMARY KEY REFERENCES players(id) ON DELETE CASCADE,
        offline_exp        INTEGER NOT NULL DEFAULT 0,  -- the pending offline award
        offline_coin       INTEGER NOT NULL DEFAULT 0,
        advert_since_award INTEGER NOT NULL DEFAULT 0,  -- 1: an advert was settled while it was pending
        last_advert        REAL NOT NULL DEFAULT 0      -- server clock (OLE date) of the last advert
    );
)sql";

// The extended code is needed: the primary one is the same for foreign key, NOT NULL and CHECK
// failures, which Create has to pass on as errors.
bool IsUniqueViolation(const SQLite::Exception& e) {
    return e.getExtendedErrorCode() == SQLITE_CONSTRAINT_UNIQUE;
}

// The statements the store runs on every request, prepared once per connection.
enum class Kept : std::size_t {
    Begin,
    Commit,
    Rollback,
    PlayerById,
    PlayerOfAccount,
    RecordById,
    SaveRecord,
    Awards,
    SaveStay,
    SaveAwards,
    Count
};

std::string KeptSql(Kept which) {
    switch (which) {
        // Immediate: the write lock is taken (or waited for) before the read, so a writer
        // beside the server cannot slip in between this change's read and its write.
        case Kept::Begin:
            return "BEGIN IMMEDIATE";
        case Kept::Commit:
            return "COMMIT";
        case Kept::Rollback:
            return "ROLLBACK";
        case Kept::PlayerById:
            return std::string("SELECT ") + kPlayerColumns + " WHERE id = ?";
        case Kept::PlayerOfAccount:
            return std::string("SELECT ") + kPlayerColumns + " WHERE account_id = ?";
        case Kept::RecordById:
            return "SELECT record, offline_seconds, last_seen FROM players WHERE id = ?";
        case Kept::SaveRecord:
            return "UPDATE players SET record = ?, level = ? WHERE id = ?";
        case Kept::Awards:
            return "SELECT offline_exp, offline_coin, advert_since_award, last_advert "
                   "FROM player_awards WHERE player_id = ?";
        case Kept::SaveStay:
            return "UPDATE players SET offline_seconds = ?, last_seen = ? WHERE id = ?";
        case Kept::SaveAwards:
            // Replaces the row whole, which also makes a player's first one; a column left out
            // here would fall back to its default at each save.
            return "INSERT OR REPLACE INTO player_awards (player_id, offline_exp, offline_coin, "
                   "advert_since_award, last_advert) VALUES (?, ?, ?, ?, ?)";
        case Kept::Count:
            break;
    }
    throw std::logic_error("no such kept statement");
}

// One use of a kept statement, which binds every parameter afresh: reset when the use ends,
// so no read it made stays open between requests.
class KeptUse {
public:
    explicit KeptUse(SQLite::Statement& statement) : statement_(statement) {}
    // tryReset does not throw, as a destructor needs. Bindings outlive a reset, so a use that
    // skipped a parameter would run with the value of the use before it.
    ~KeptUse() { statement_.tryReset(); }
    KeptUse(const KeptUse&) = delete;
    KeptUse& operator=(const KeptUse&) = delete;

    SQLite::Statement* operator->() { return &statement_; }
    SQLite::Statement& operator*() { return statement_; }

private:
    SQLite::Statement& statement_;
};

}  // namespace

struct PlayerStore::Impl {
    explicit Impl(const std::string& path) : db(path, SQLite::OPEN_READWRITE) {}

    // Prepared on first use: the awards table exists only once the connection is ready.
    SQLite::Statement& Prepared(Kept which) {
        auto& slot = kept[static_cast<std::size_t>(which)];
        if (!slot) slot = std::make_unique<SQLite::Statement>(db, KeptSql(which));
        return *slot;
    }
    // KeptUse can be neither copied nor moved: the value is built directly in the caller, so the
    // statement is reset once, when the caller's use ends.
    KeptUse Use(Kept which) { return KeptUse(Prepared(which)); }

    // Callers hold the mutex. `which` must be a query over kPlayerColumns with one parameter;
    // ReadPlayer copies the name and record out before the query is reset on return.
    std::optional<StoredPlayer> FindBy(Kept which, int64_t value) {
        KeptUse query = Use(which);
        query->bind(1, value);
        if (!query->executeStep()) return std::nullopt;
        return ReadPlayer(*query);
    }

    // The time away and last_seen live in the players row, so the caller passes them in; with no
    // player_awards row the other fields keep their zeros.
    PlayerAwards AwardsFor(int32_t id, int32_t offlineSeconds, double lastSeenOle) {
        PlayerAwards awards{.offlineSeconds = offlineSeconds, .lastSeenOle = lastSeenOle};
        KeptUse query = Use(Kept::Awards);
        query->bind(1, id);
        if (query->executeStep()) {
            awards.offlineExp = query->getColumn(0).getInt64();
            awards.offlineCoin = query->getColumn(1).getInt64();
            awards.advertSinceAward = query->getColumn(2).getInt() != 0;
            awards.lastAdvertOle = query->getColumn(3).getDouble();
        }
        return awards;
    }

    // An id with no row updates nothing and raises no error. The level is written along with the
    // bytes so that the column agrees with the record.
    void StoreRecord(int32_t id, std::span<const uint8_t> record, int32_t level) {
        KeptUse update = Use(Kept::SaveRecord);
        update->bind(1, record.data(), static_cast<int>(record.size()));
        update->bind(2, level);
        update->bind(3, id);
        update->exec();
    }

    // Writes two tables, the stay into players and the rest into player_awards, so it belongs
    // inside a transaction: a failure between the two would otherwise leave them out of step.
    void StoreAwards(int32_t id, const PlayerAwards& awards) {
        {
            KeptUse row = Use(Kept::SaveStay);
            row->bind(1, awards.offlineSeconds);
            row->bind(2, awards.lastSeenOle);
            row->bind(3, id);
            row->exec();
        }
        KeptUse beside = Use(Kept::SaveAwards);
        beside->bind(1, id);
        beside->bind(2, awards.offlineExp);
        beside->bind(3, awards.offlineCoin);
        beside->bind(4, awards.advertSinceAward ? 1 : 0);
        beside->bind(5, awards.lastAdvertOle);
        beside->exec();
    }

    // A change's transaction on the kept statements: rolled back unless committed.
    class Transaction {
    public:
        // The rollback is prepared before the transaction begins: a destructor must not throw.
        explicit Transaction(Impl& impl) : impl_(impl), rollback_(impl.Prepared(Kept::Rollback)) {
            // If this throws, the destructor does not run, which is right as no transaction is
            // open to roll back.
            impl_.Use(Kept::Begin)->exec();
        }
        ~Transaction() {
            if (committed_) return;
            (void)rollback_.tryExecuteStep();
            (void)rollback_.tryReset();
        }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        void Commit() {
            impl_.Use(Kept::Commit)->exec();
            // Set after COMMIT has succeeded: when that throws, the destructor still attempts the
            // rollback.
            committed_ = true;
        }

    private:
        Impl& impl_;
        SQLite::Statement& rollback_;
        bool committed_ = false;
    };

    SQLite::Database db;
    // After db: the statements are finalised before the connection closes.
    std::array<std::unique_ptr<SQLite::Statement>, static_cast<std::size_t>(Kept::Count)> kept;
    // After db: it stops before the connection it watches closes.
    std::unique_ptr<LogCheckpointer> checkpointer;
    // Held while callers' functions run (`make`, `change`, `work`) and not recursive, so such a
    // function must not call a store method that locks: it would wait for itself.
    std::mutex mutex;
};

PlayerStore::PlayerStore(const std::string& dbPath) {
    try {
        impl_ = std::make_unique<Impl>(dbPath);
    } catch (const SQLite::Exception& e) {
        throw std::runtime_error(dbPath + ": " + e.what());
    }
    PrepareStoreConnection(impl_->db, dbPath, kAwardsTable);
    // Every request that changes a player commits here: its checkpoints run beside it.
    impl_->checkpointer = std::make_unique<LogCheckpointer>(dbPath, impl_->db);
}

PlayerStore::~PlayerStore() = default;

std::optional<StoredPlayer> PlayerStore::PlayerOfAccount(int64_t accountId) {
    std::lock_guard lock(impl_->mutex);
    return impl_->FindBy(Kept::PlayerOfAccount, accountId);
}

std::optional<StoredPlayer> PlayerStore::PlayerById(int32_t id) {
    std::lock_guard lock(impl_->mutex);
    return impl_->FindBy(Kept::PlayerById, id);
}

std::size_t PlayerStore::PlayerCount() {
    std::lock_guard lock(impl_->mutex);
    return static_cast<std::size_t>(
        impl_->db.execAndGet("SELECT COUNT(*) FROM players WHERE account_id > 0").getInt64());
}

// Loads each record's bytes too and holds the lock to the last row, so other requests wait
// meanwhile.
std::vector<StoredPlayer> PlayerStore::AllPlayers() {
    std::lock_guard lock(impl_->mutex);
    SQLite::Statement query(impl_->db, std::string("SELECT ") + kPlayerColumns + " ORDER BY id");
    std::vector<StoredPlayer> players;
    while (query.executeStep())
        players.push_back(ReadPlayer(query));
    return players;
}

// Checks the account first so that a later unique clash can be read as a taken name, then inserts,
// lets `make` build the record for the new id, stores it and commits. Leaving between the insert
// and the commit, by return or throw, drops the transaction and the row with it. `make` must not
// return null.
CreatePlayerResult PlayerStore::Create(int64_t accountId, std::string_view name, int32_t profession,
                                       double nowOle, const RecordMaker& make) {
    CreatePlayerResult result;
    std::lock_guard lock(impl_->mutex);
    if (impl_->FindBy(Kept::PlayerOfAccount, accountId)) {
        result.status = CreatePlayerStatus::AccountHasPlayer;
        return result;
    }
    SQLite::Transaction transaction(impl_->db);
    try {
        // Level 0 and the empty blob are placeholders: the record needs the id, which exists only
        // after the insert. StoreRecord overwrites both before the commit.
        SQLite::Statement insert(
            impl_->db,
            "INSERT INTO players (account_id, name, profession, level, record, last_seen, "
            "created_at) VALUES (?, ?, ?, 0, x'', ?, ?)");
        insert.bind(1, accountId);
        insert.bind(2, std::string(name));
        insert.bind(3, profession);
        insert.bind(4, nowOle);
        insert.bind(5, UnixNow());
        insert.exec();
    } catch (const SQLite::Exception& e) {
        if (!IsUniqueViolation(e)) throw;
        // The account check above ran under the same lock, so the clash is the name.
        result.status = CreatePlayerStatus::NameTaken;
        return result;
    }
    const int64_t rowId = impl_->db.getLastInsertRowid();
    // 2147483647 is the last id that fits; 2147483648 throws, and the row just inserted is rolled
    // back.
    if (rowId > std::numeric_limits<int32_t>::max()) {
        throw std::runtime_error("player ids are used up: the wire carries 32 bits");
    }
    const auto id = static_cast<int32_t>(rowId);
    std::unique_ptr<model::PlayerData> data = make(id);
    impl_->StoreRecord(id, Encode(*data), data->MainRoleEntity.level);
    transaction.commit();
    result.status = CreatePlayerStatus::Ok;
    result.player = *impl_->FindBy(Kept::PlayerById, id);
    return result;
}

// Encodes before taking the lock, as that needs no database. The stored record is overwritten
// unread, so a change that depends on it belongs in Change.
void PlayerStore::SaveRecord(int32_t id, model::PlayerData& data) {
    const std::vector<uint8_t> record = Encode(data);
    std::lock_guard lock(impl_->mutex);
    impl_->StoreRecord(id, record, data.MainRoleEntity.level);
}

ChangeStatus PlayerStore::Change(int32_t id, const PlayerChange& change) {
    return ChangeAll(id, false, [&](model::GamePlayer& player, PlayerAwards&, SQLite::Database&) {
        return change(player);
    });
}

ChangeStatus PlayerStore::ChangeWithAwards(int32_t id, const AwardChange& change) {
    return ChangeAll(id, true, [&](model::GamePlayer& player, PlayerAwards& awards, SQLite::Database&) {
        return change(player, awards);
    });
}

ChangeStatus PlayerStore::ChangeWithTables(int32_t id, const PlayerTableChange& change) {
    return ChangeAll(id, false, [&](model::GamePlayer& player, PlayerAwards&, SQLite::Database& db) {
        // `db` is already inside the open transaction: the change must not begin or commit one
        // itself, as SQLite does not nest them.
        return change(player, db);
    });
}

// Reads, changes and writes under one lock and one write transaction. Each early return leaves
// `transaction` uncommitted, so its destructor undoes whatever `change` wrote to tables of its
// own.
ChangeStatus PlayerStore::ChangeAll(int32_t id, bool withAwards, const FullChange& change) {
    std::lock_guard lock(impl_->mutex);
    // Read inside the transaction so that nothing can slip in between the read and the write.
    Impl::Transaction transaction(*impl_);
    std::unique_ptr<model::GamePlayer> player;
    PlayerAwards before;
    {
        // The block ends the read before `change` runs. The blob's bytes belong to the statement
        // until its reset, so the record is decoded in here.
        KeptUse row = impl_->Use(Kept::RecordById);
        row->bind(1, id);
        if (!row->executeStep()) return ChangeStatus::NoPlayer;
        const SQLite::Column record = row->getColumn(0);
        player = ReadRecord(
            {static_cast<const uint8_t*>(record.getBlob()), static_cast<std::size_t>(record.getBytes())});
        if (!player) return ChangeStatus::Unreadable;
        if (withAwards)
            before = impl_->AwardsFor(id, row->getColumn(1).getInt(), row->getColumn(2).getDouble());
    }
    PlayerAwards awards = before;
    if (!change(*player, awards, impl_->db)) return ChangeStatus::Refused;
    impl_->StoreRecord(id, Encode(player->getPlayerData()), player->getLevel());
    // `awards` started as a copy of `before`, so a change that left them alone, offlineExp 500
    // still 500, costs no write to the awards or the stay.
    if (withAwards && awards != before) impl_->StoreAwards(id, awards);
    transaction.Commit();
    return ChangeStatus::Saved;
}

// Opens no transaction: unless `work` begins one, each statement it runs commits by itself.
void PlayerStore::WithDatabase(const std::function<void(SQLite::Database& db)>& work) {
    std::lock_guard lock(impl_->mutex);
    work(impl_->db);
}

PlayerAwards PlayerStore::AwardsOf(int32_t id) {
    std::lock_guard lock(impl_->mutex);
    const auto stored = impl_->FindBy(Kept::PlayerById, id);
    return stored ? impl_->AwardsFor(id, stored->offlineSeconds, stored->lastSeenOle) : PlayerAwards{};
}

void PlayerStore::MarkLeft(int32_t id, double nowOle) {
    std::lock_guard lock(impl_->mutex);
    // Touches last_seen alone: offline_seconds and the pending award stay as they were. An id with
    // no row is ignored.
    SQLite::Statement update(impl_->db, "UPDATE players SET last_seen = ? WHERE id = ?");
    update.bind(1, nowOle);
    update.bind(2, id);
    update.exec();
}

std::vector<uint8_t> PlayerStore::Encode(model::PlayerData& data) {
    transport::QvBuffer buffer;
    data.WriteData(buffer, kRecordVersion);
    const auto bytes = buffer.Bytes();
    return {bytes.begin(), bytes.end()};
}

// Fills a fresh PlayerData from the buffer; ReadWhole turns a throw or leftover bytes into null.
std::unique_ptr<model::PlayerData> PlayerStore::Decode(std::span<const uint8_t> bytes) {
    return ReadWhole<model::PlayerData>(bytes, [](transport::QvBuffer& buffer) {
        // Every date comes from the record: the one the model would start with is never read.
        auto data = std::make_unique<model::PlayerData>(model::MinDate());
        data->ReadData(buffer);
        return data;
    });
}

std::unique_ptr<model::GamePlayer> PlayerStore::DecodePlayer(std::span<const uint8_t> bytes) {
    return ReadRecord(bytes);
}

}  // namespace arpg::server
