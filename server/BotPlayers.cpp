/*
 * Seeding runs in two stages: one transaction reserves an account for each entry of kBots, then a
 * character is made for each account that has none. The position in kBots ties the stages
 * together, since the account id and the reserved store id both derive from it. Accounts are
 * committed before the first character is made, so a run that stops in between can be taken up by
 * the next one. MakeBot builds on the starter player, and its piece rolls come from a single
 * seeded generator shared by the whole run.
 */
#include "server/BotPlayers.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <array>
#include <chrono>
#include <memory>
#include <string_view>

#include "gamedata/EquipTables.h"
#include "gamedata/RoleTables.h"
#include "model/EquipFactory.h"
#include "model/ItemEntity.h"
#include "model/SeededRandomSource.h"
#include "model/SysBasicCfg.h"
#include "platform/runtime/Log.h"
#include "server/AccountStore.h"
#include "server/DatabaseFile.h"
#include "server/PlayerStore.h"
#include "server/StarterPlayer.h"

namespace arpg::server {
namespace {

struct BotSpec {
    std::string_view name;
    int32_t profession;
    int32_t level;
    int32_t quality;  // of the pieces it wears, the best at its level up to this one
    int64_t honour;
};

// An entry's position fixes its account id, so reordering entries would pair a partly seeded
// database's accounts with other bots. The array size is kBotCount: with fewer entries here the
// rest would be blank specs with empty names, so change both together.
constexpr std::array<BotSpec, kBotCount> kBots{{
    {"青锋客", model::SysBasicCfg::ZhanShi, 20, 1, 10},
    {"落雁", model::SysBasicCfg::GongShou, 26, 2, 30},
    {"玄冥子", model::SysBasicCfg::FaShi, 32, 2, 60},
    {"赤霄", model::SysBasicCfg::ZhanShi, 40, 3, 100},
    {"白鹭", model::SysBasicCfg::GongShou, 48, 3, 150},
    {"紫电", model::SysBasicCfg::FaShi, 55, 4, 210},
}};

constexpr int32_t kParts = 10;
// The pieces' rolls are the same in every fresh database.
constexpr uint64_t kPieceSeed = 20261231;

// Index 0 gives -1 and index 5 gives -6. The extra -1 keeps the first bot off id 0.
int64_t BotAccountId(size_t index) {
    return -static_cast<int64_t>(index) - 1;
}

// Longer than any store user id a login takes, so that none matches it.
std::string ReservedStoreId(size_t index) {
    // For index 0 this is "bot-1-" padded with 251 '#' to 257 bytes. The number in front keeps the
    // padded ids distinct.
    std::string id = "bot-" + std::to_string(index + 1) + "-";
    id.resize(AccountStore::kMaxStoreUserIdBytes + 1, '#');
    return id;
}

int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The piece a bot wears on a part: the row of the highest level it may wear, then of the
// highest quality up to its own; null when the table has none.
const gamedata::equipCfgEntity* PieceFor(const BotSpec& bot, int32_t part) {
    const gamedata::equipCfgEntity* best = nullptr;
    for (const gamedata::equipCfgEntity* row : gamedata::equipCfgDBModel::Instance().GetList()) {
        if (row->part != part || row->level > bot.level || row->quality > bot.quality) continue;
        // Profession 0 on a row means that any profession may wear it.
        if (row->profession != 0 && row->profession != bot.profession) continue;
        // Level outranks quality: for a level 20 bot of quality 1, a level 20 row of quality 0
        // beats a level 10 row of quality 1. On a full tie the earlier row stays.
        if (!best || row->level > best->level || (row->level == best->level && row->quality > best->quality))
            best = row;
    }
    return best;
}

std::unique_ptr<model::PlayerData> MakeBot(const BotSpec& bot, int32_t id, double nowOle,
                                           model::RandomSource& random) {
    auto data = MakeStarterPlayer(id, std::string(bot.name), bot.profession, nowOle);
    model::RoleEntity& role = data->MainRoleEntity;
    // Set before the skills are created, because createSkill is handed this role.
    role.level = bot.level;
    if (const auto* row = gamedata::RoleCfgDBModel::Instance().Get(bot.profession)) {
        (void)data->createSkill(role, row->NSkillId);
        for (const int32_t skill : row->getSkillIds())
            (void)data->createSkill(role, skill);
    }
    for (int32_t part = 1; part <= kParts; ++part) {
        const gamedata::equipCfgEntity* row = PieceFor(bot, part);
        if (!row) continue;
        std::unique_ptr<model::EquipEntity> piece = model::EquipFactory::Create(*row, false, random);
        piece->Id = data->GetNextItemId();
        // Parts count from 1 and slots from 0. The slot holds only the id; equipEntities owns the
        // piece, so the id is read before the move.
        role.equips[static_cast<size_t>(part - 1)] = piece->Id;
        data->equipEntities.push_back(std::move(piece));
    }
    data->addItemEntity(std::make_unique<model::ItemEntity>(model::SysBasicCfg::RongYuId, bot.honour));
    return data;
}

// The bot accounts, in one transaction; false when the database is not fresh.
bool ReserveAccounts(const std::string& dbPath) {
    SQLite::Database db(dbPath, SQLite::OPEN_READWRITE);
    ConfigureConnection(db);
    SQLite::Transaction transaction(db);
    // Reserved bot accounts have negative ids and don't count here, so an interrupted seeding
    // still passes as fresh. Returning early leaves the transaction uncommitted, which rolls it
    // back.
    if (db.execAndGet("SELECT COUNT(*) FROM accounts WHERE id > 0").getInt64() > 0) return false;
    for (size_t i = 0; i < kBots.size(); ++i) {
        // Only the columns the accounts schema requires: no name and no password.
        SQLite::Statement insert(db,
                                 "INSERT OR IGNORE INTO accounts (id, store_user_id, device_id, created_at) "
                                 "VALUES (?, ?, '', ?)");
        insert.bind(1, BotAccountId(i));
        insert.bind(2, ReservedStoreId(i));
        insert.bind(3, UnixNow());
        // OR IGNORE lets a repeated run pass over accounts reserved earlier.
        insert.exec();
    }
    transaction.commit();
    return true;
}

}  // namespace

std::size_t SeedBotPlayers(const std::string& dbPath, PlayerStore& players, double nowOle) {
    std::size_t made = 0;
    try {
        if (!ReserveAccounts(dbPath)) return 0;
        model::SeededRandomSource random(kPieceSeed);
        for (size_t i = 0; i < kBots.size(); ++i) {
            const BotSpec& bot = kBots[i];
            if (players.PlayerOfAccount(BotAccountId(i))) continue;
            const CreatePlayerResult result =
                players.Create(BotAccountId(i), bot.name, bot.profession, nowOle,
                               [&](int32_t id) { return MakeBot(bot, id, nowOle, random); });
            if (result.status != CreatePlayerStatus::Ok) {
                // The account stays reserved without a character, so a later start tries this bot
                // again while the database is still fresh.
                runtime::LogWarn("game: bot {} not made: its name is taken", bot.name);
                continue;
            }
            ++made;
        }
    } catch (const std::exception& e) {
        runtime::LogError("game: {}: the bot players were not made: {}", dbPath, e.what());
        return made;
    }
    if (made > 0) runtime::LogInfo("game: made {} bot players", made);
    return made;
}

}  // namespace arpg::server
