/*
 * Stores mail rows and reads them back over two routes. Queue, Listed and Find use the store's own
 * connection under its mutex, while the static Claim works on a connection the caller has already
 * locked and put in a transaction. The helpers take the database as a parameter so that both
 * routes share the same queries. Deleting a mail only sets its state; the row stays and the
 * queries for players leave it out.
 */
#include "server/MailStore.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <limits>
#include <mutex>
#include <stdexcept>

#include "server/DatabaseFile.h"

namespace arpg::server {
namespace {

// AUTOINCREMENT never hands out an id again, even after its row is gone, so an old mail id cannot
// come to mean a newer mail. The index holds each player's mails in id order, which is how they
// are listed.
constexpr const char* kMailTable = R"sql(
    CREATE TABLE IF NOT EXISTS mails (
        id          INTEGER PRIMARY KEY AUTOINCREMENT,  -- mail id on the wire (i32)
        player_id   INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
        type        INTEGER NOT NULL,            -- 0 system, 1 personal
        proto_id    INTEGER NOT NULL DEFAULT 0,
        state       INTEGER NOT NULL DEFAULT 0,  -- 0 unread, 1 read, 9 deleted
        created     REAL NOT NULL,               -- server clock (OLE date) when queued
        sender_id   INTEGER NOT NULL DEFAULT 0,  -- 0: the system
        sender_name TEXT NOT NULL,
        title       TEXT NOT NULL,
        content     TEXT NOT NULL,
        awards      TEXT NOT NULL DEFAULT '',    -- award list, text form
        claimed     INTEGER NOT NULL DEFAULT 0   -- 1 once the awards were taken
    );
    CREATE INDEX IF NOT EXISTS mails_by_player ON mails (player_id, id);
    )sql";

// ReadMail picks these columns by position, so a change of order or a new column must be made in
// both places. The text ends with the table name; callers append their WHERE.
constexpr const char* kMailColumns =
    "id, player_id, type, proto_id, state, created, sender_id, sender_name, title, content, awards, "
    "claimed FROM mails";

// The statement must stand on a row, after an executeStep that returned true.
StoredMail ReadMail(SQLite::Statement& row) {
    StoredMail mail;
    // Narrowing loses nothing: Queue keeps no row whose id is beyond 32 bits.
    mail.id = static_cast<int32_t>(row.getColumn(0).getInt64());
    mail.playerId = static_cast<int32_t>(row.getColumn(1).getInt64());
    mail.type = static_cast<MailType>(row.getColumn(2).getInt());
    mail.protoId = row.getColumn(3).getInt();
    mail.state = static_cast<MailState>(row.getColumn(4).getInt());
    mail.createdOle = row.getColumn(5).getDouble();
    mail.fromId = row.getColumn(6).getInt();
    mail.fromName = row.getColumn(7).getString();
    mail.title = row.getColumn(8).getString();
    mail.content = row.getColumn(9).getString();
    mail.awards = row.getColumn(10).getString();
    mail.claimed = row.getColumn(11).getInt() != 0;
    return mail;
}

std::optional<StoredMail> FindById(SQLite::Database& db, int32_t id) {
    SQLite::Statement query(db, std::string("SELECT ") + kMailColumns + " WHERE id = ?");
    query.bind(1, id);
    if (!query.executeStep()) return std::nullopt;
    return ReadMail(query);
}

// Ids grow with each insert, so descending id is newest first. Deleted mails are filtered out
// before the limit applies and take up none of the places.
std::vector<StoredMail> ListedOn(SQLite::Database& db, int32_t playerId) {
    SQLite::Statement query(db, std::string("SELECT ") + kMailColumns +
                                    " WHERE player_id = ? AND state != ? ORDER BY id DESC LIMIT ?");
    query.bind(1, playerId);
    query.bind(2, static_cast<int32_t>(MailState::Deleted));
    query.bind(3, MailStore::kListed);
    std::vector<StoredMail> mails;
    while (query.executeStep())
        mails.push_back(ReadMail(query));
    return mails;
}

// Sets the claimed flag whether or not the mail carried an award, together with the state in one
// statement.
void MarkClaimed(SQLite::Database& db, int32_t id, MailState state) {
    SQLite::Statement update(db, "UPDATE mails SET state = ?, claimed = 1 WHERE id = ?");
    update.bind(1, static_cast<int32_t>(state));
    update.bind(2, id);
    update.exec();
}

}  // namespace

struct MailStore::Impl {
    // Opened without the create flag, so a missing file is an error rather than a new empty
    // database.
    explicit Impl(const std::string& path) : db(path, SQLite::OPEN_READWRITE) {}

    SQLite::Database db;
    std::mutex mutex;
};

MailStore::MailStore(const std::string& dbPath) {
    try {
        impl_ = std::make_unique<Impl>(dbPath);
    } catch (const SQLite::Exception& e) {
        throw std::runtime_error(dbPath + ": " + e.what());
    }
    PrepareStoreConnection(impl_->db, dbPath, kMailTable);
}

// Defined here because unique_ptr needs the complete Impl to destroy it.
MailStore::~MailStore() = default;

int32_t MailStore::Queue(const NewMail& mail, double nowOle) {
    std::lock_guard lock(impl_->mutex);
    // Rolls back when it goes out of scope without a commit, which covers every throw below.
    SQLite::Transaction transaction(impl_->db);
    SQLite::Statement insert(impl_->db,
                             "INSERT INTO mails (player_id, type, proto_id, created, sender_id, sender_name, "
                             "title, content, awards) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // State and claimed are not bound: the table's defaults make the mail unread with its award
    // untaken.
    insert.bind(1, mail.playerId);
    insert.bind(2, static_cast<int32_t>(mail.type));
    insert.bind(3, mail.protoId);
    insert.bind(4, nowOle);
    insert.bind(5, mail.fromId);
    insert.bind(6, mail.fromName);
    insert.bind(7, mail.title);
    insert.bind(8, mail.content);
    insert.bind(9, mail.awards);
    try {
        insert.exec();
    } catch (const SQLite::Exception& e) {
        // The foreign key on player_id does the player check, so no separate lookup can go stale
        // before the insert.
        if (e.getExtendedErrorCode() == SQLITE_CONSTRAINT_FOREIGNKEY) {
            throw std::runtime_error("no player " + std::to_string(mail.playerId));
        }
        throw;
    }
    const int64_t rowId = impl_->db.getLastInsertRowid();
    // The id is known only after the insert; throwing before the commit takes the row out again.
    if (rowId > std::numeric_limits<int32_t>::max()) {
        throw std::runtime_error("mail ids are used up: the wire carries 32 bits");
    }
    transaction.commit();
    return static_cast<int32_t>(rowId);
}

std::vector<StoredMail> MailStore::Listed(int32_t playerId) {
    std::lock_guard lock(impl_->mutex);
    return ListedOn(impl_->db, playerId);
}

std::optional<StoredMail> MailStore::Find(int32_t mailId) {
    std::lock_guard lock(impl_->mutex);
    return FindById(impl_->db, mailId);
}

// A single id that is missing, belongs to another player or is deleted gives nullopt in each case,
// so the caller cannot tell them apart. With id 0 an empty mailbox still gives a claim, with 0
// mails.
std::optional<MailClaim> MailStore::Claim(SQLite::Database& db, int32_t playerId, int32_t mailId,
                                          bool remove) {
    std::vector<StoredMail> mails;
    if (mailId == 0) {
        // Bound by the listing limit: of 120 undeleted mails, one call takes the newest 100, and
        // if it removes them a second call reaches the other 20.
        mails = ListedOn(db, playerId);
    } else {
        std::optional<StoredMail> mail = FindById(db, mailId);
        if (!mail || mail->playerId != playerId || mail->state == MailState::Deleted) return std::nullopt;
        mails.push_back(std::move(*mail));
    }
    MailClaim claim;
    for (StoredMail& mail : mails) {
        ++claim.mails;
        // Counts every mail but hands over only untaken awards: three mails, one claimed earlier
        // and one without an award, give mails = 3 and one entry. Since the mark below sets
        // claimed, a repeated call finds nothing more to pay.
        if (!mail.claimed && !mail.awards.empty()) claim.awards.push_back({mail.id, std::move(mail.awards)});
        MarkClaimed(db, mail.id, remove ? MailState::Deleted : MailState::Readed);
    }
    return claim;
}

}  // namespace arpg::server
