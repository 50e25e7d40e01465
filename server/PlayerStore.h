#pragma once
// The game service's players, kept in the server's SQLite file next to the accounts: one
// character per account, its whole record stored as the bytes of its wire form. The
// schema is made by AccountStore, which must have opened the file first. Every method is
// safe from any thread (an internal lock serialises the database).

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/GamePlayer.h"
#include "model/PlayerData.h"

namespace SQLite {
class Database;
}

namespace arpg::server {

struct StoredPlayer {
    int32_t id = 0;  // the player's and the role's id on the wire
    int64_t accountId = 0;
    std::string name;
    int32_t profession = 0;
    std::vector<uint8_t> record;  // PlayerData in its wire form, written for kRecordVersion
    int32_t offlineSeconds = 0;   // time away not yet claimed, at most a day
    double lastSeenOle = 0;       // server clock at the last entry or leave
};

// What the player is owed for its time away and when it last settled an advert, kept beside
// the record and changed in the same transaction as it.
struct PlayerAwards {
    int32_t offlineSeconds = 0;  // the pending award's time away (the row's offline_seconds)
    double lastSeenOle = 0;      // the row's last_seen
    int64_t offlineExp = 0;      // the pending award, reckoned at entry; both 0: none
    int64_t offlineCoin = 0;
    bool advertSinceAward = false;  // an advert was settled while the award was pending
    double lastAdvertOle = 0;       // server clock of the last settled advert; 0: never

    friend bool operator==(const PlayerAwards&, const PlayerAwards&) = default;
};

enum class ChangeStatus { Saved, Refused, NoPlayer, Unreadable };

enum class CreatePlayerStatus { Ok, NameTaken, AccountHasPlayer };

struct CreatePlayerResult {
    CreatePlayerStatus status = CreatePlayerStatus::NameTaken;
    StoredPlayer player;  // filled when status is Ok
};

class PlayerStore {
public:
    // Stored records are written for the newest client, so they carry every field that
    // any client version may be sent; a reply writes the client's own version.
    static constexpr int32_t kRecordVersion = std::numeric_limits<int32_t>::max();

    // Opens the database AccountStore made. Throws std::runtime_error naming the file
    // when it cannot be opened or has no players table yet.
    explicit PlayerStore(const std::string& dbPath);
    ~PlayerStore();
    PlayerStore(const PlayerStore&) = delete;
    PlayerStore& operator=(const PlayerStore&) = delete;

    [[nodiscard]] std::optional<StoredPlayer> PlayerOfAccount(int64_t accountId);
    [[nodiscard]] std::optional<StoredPlayer> PlayerById(int32_t id);
    // Players of login accounts: the bots (accounts below 1, BotPlayers.h) are not counted.
    [[nodiscard]] std::size_t PlayerCount();
    // Every stored player, the bots included, by ascending id.
    [[nodiscard]] std::vector<StoredPlayer> AllPlayers();

    // Makes the account's character in one transaction: the row first (which gives the
    // id), then the record `make(id)` builds. Names are unique, ASCII letters compared
    // without case. Nothing is kept when `make` throws.
    using RecordMaker = std::function<std::unique_ptr<model::PlayerData>(int32_t id)>;
    [[nodiscard]] CreatePlayerResult Create(int64_t accountId, std::string_view name, int32_t profession,
                                            double nowOle, const RecordMaker& make);

    // Replaces the stored record (and the level copy kept beside it).
    void SaveRecord(int32_t id, model::PlayerData& data);
    // One request's change to a player, in one transaction: the stored record is read into a
    // player, `change` acts on it, and the result is stored only when `change` returns true.
    // A refusal, a record that does not read, or a throw (passed on) stores nothing.
    using PlayerChange = std::function<bool(model::GamePlayer& player)>;
    [[nodiscard]] ChangeStatus Change(int32_t id, const PlayerChange& change);
    // The same, with the player's awards beside the record: both are stored, or neither.
    using AwardChange = std::function<bool(model::GamePlayer& player, PlayerAwards& awards)>;
    [[nodiscard]] ChangeStatus ChangeWithAwards(int32_t id, const AwardChange& change);
    // The player's awards as stored (all zero for an unknown id).
    [[nodiscard]] PlayerAwards AwardsOf(int32_t id);
    // The same for a change that also keeps rows of tables of its own in this file: `change`
    // gets the database, and what it writes there is kept or dropped with the record.
    using PlayerTableChange = std::function<bool(model::GamePlayer& player, SQLite::Database& db)>;
    [[nodiscard]] ChangeStatus ChangeWithTables(int32_t id, const PlayerTableChange& change);
    // Runs `work` on the database under the store's lock: a table's creation, a plain read.
    void WithDatabase(const std::function<void(SQLite::Database& db)>& work);

    // At leave: the server time from which the next entry counts the time away.
    void MarkLeft(int32_t id, double nowOle);

    // The wire form of a record, written for kRecordVersion.
    [[nodiscard]] static std::vector<uint8_t> Encode(model::PlayerData& data);
    // The record those bytes hold; null (logged) when they are not exactly one whole record.
    [[nodiscard]] static std::unique_ptr<model::PlayerData> Decode(std::span<const uint8_t> bytes);
    // The same as a player with its totals computed (its fight power can be read).
    [[nodiscard]] static std::unique_ptr<model::GamePlayer> DecodePlayer(std::span<const uint8_t> bytes);

private:
    // Every change runs here: the record, the awards beside it (read and written only
    // `withAwards`) and the tables of its own, in one transaction.
    using FullChange =
        std::function<bool(model::GamePlayer& player, PlayerAwards& awards, SQLite::Database& db)>;
    [[nodiscard]] ChangeStatus ChangeAll(int32_t id, bool withAwards, const FullChange& change);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace arpg::server
