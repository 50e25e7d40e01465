#include "server/StarterPlayer.h"

#include <vector>

#include "gamedata/ItemTables.h"
#include "gamedata/RoleTables.h"
#include "gamedata/SkillTables.h"
#include "gamedata/mapDBModel.h"
#include "model/SysBasicCfg.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/OleDate.h"

namespace arpg::server {
namespace {

// The day of the year (1..366) of a date, as the state record counts its days.
int32_t DayOfYear(const runtime::DateTime& date) {
    const runtime::DateTime newYear{date.year, 1, 1, 0, 0, 0, 0};
    return static_cast<int32_t>(date.DaysSinceEpoch() - newYear.DaysSinceEpoch() + 1);
}

// The normal attack and then the further skills of the profession's role row, each kept
// when the skill table has it for this profession at the starting level, in that order.
void AddStarterSkills(model::PlayerData& data, const gamedata::RoleCfgEntity& role) {
    std::vector<int32_t> ids{role.NSkillId};
    ids.insert(ids.end(), role.getSkillIds().begin(), role.getSkillIds().end());
    for (const int32_t id : ids) {
        const auto* skill = gamedata::Skill_CfgDBModel::Instance().Get(id);
        if (!skill || skill->Job != role.profession || skill->LimitLevel > kStarterLevel) continue;
        if (data.getSkillById(id)) continue;
        data.skillEntities.push_back(std::make_unique<model::SkillEntity>(id, 1));
    }
}

void AddStarterItem(model::PlayerData& data, int32_t itemId, int64_t count) {
    // As the player model does: a stack only for an item the item table knows.
    if (!gamedata::itemCfgDBModel::Instance().Get(itemId)) {
        runtime::LogWarn("game: item {} of the starting purse has no item row; left out", itemId);
        return;
    }
    data.itemEntities.push_back(std::make_unique<model::ItemEntity>(itemId, count));
}

}  // namespace

bool IsPlayableProfession(int32_t profession) {
    if (profession < model::SysBasicCfg::ZhanShi || profession > model::SysBasicCfg::FaShi) return false;
    const auto* row = gamedata::RoleCfgDBModel::Instance().Get(profession);
    return row != nullptr && row->profession == profession;
}

std::unique_ptr<model::PlayerData> MakeStarterPlayer(int32_t playerId, const std::string& name,
                                                     int32_t profession, double nowOle) {
    const runtime::DateTime now = runtime::DateTimeFromOle(nowOle).value_or(runtime::DateTime{});
    auto data = std::make_unique<model::PlayerData>(now);
    data->playerEntity.Id = playerId;
    data->playerEntity.name = name;

    model::RoleEntity& role = data->MainRoleEntity;
    role.name = name;
    role.level = kStarterLevel;
    role.exp = 0;
    role.profession = profession;
    if (const auto* row = gamedata::RoleCfgDBModel::Instance().Get(profession)) AddStarterSkills(*data, *row);

    AddStarterItem(*data, model::SysBasicCfg::CoinId, kStarterCoin);
    AddStarterItem(*data, model::SysBasicCfg::GoldId, kStarterGold);

    model::StateEntity& state = data->stateEntity;
    state.curBattleMap = gamedata::mapEntity::getMinMapId();
    state.curBattleMapNadu = 0;
    // Today's counters start full, as the daily reset would leave them.
    state.ADFlushDay = DayOfYear(now);
    state.AdCount = 0;
    state.pvpDayTimes = model::SysBasicCfg::pvpFreeCount;
    state.TiaoZhanDayTimes = model::SysBasicCfg::TiaoZhanFreeCount;
    state.equipSmeltRefeshDay = DayOfYear(now);
    state.equipSmeltRefesh = model::SysBasicCfg::INIT_EQUIP_SMELT_REFRESH;
    // A neutral sell rate until the first refresh, a day from now.
    state.RefreshfEquipSellRate = 100;
    state.NextRefreshfEquipSellRateTime = nowOle + 1.0;
    // The advert-free period ended at creation; no experience buff.
    state.AdTime = now;
    state.expTime = model::MinDate();
    return data;
}

}  // namespace arpg::server
