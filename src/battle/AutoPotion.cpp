/*
 * Picks the potion that is due, if there is one, and requests its use. Tick collects the running
 * battle, the user and the living hero, lets Due choose, then stamps the matching use time before
 * it sends the request. Due changes nothing itself, so asking it costs no cool-down.
 */
#include "battle/AutoPotion.h"

#include <cstdint>

#include "battle/GameManage2d.h"
#include "model/BattleRole.h"
#include "model/GamePlayer.h"
#include "model/SysBasicCfg.h"
#include "model/UserData.h"
#include "net/ItemRequests.h"

namespace arpg::battle {

namespace {

// value < maximum × low / 10000: the product in 64-bit integers, the scaling in single
// precision, the comparison too (with 5000: below half the maximum).
bool Below(int64_t value, int64_t maximum, int32_t low) {
    // With a maximum of 2000 and `low` 5000 the threshold is 1000, so 900 passes and 1100 does
    // not. A maximum of 0 gives a threshold of 0, which a value of 0 is not below.
    const float threshold = static_cast<float>(maximum * int64_t{low}) * 0.0001f;
    return static_cast<float>(value) < threshold;
}

bool Held(const model::PlayerData& data, int32_t itemId) {
    const model::ItemEntity* stack = data.getItemByItemId(itemId);
    return stack && stack->itemCount > 0;
}

bool CooledDown(const runtime::DateTime& lastUse, const runtime::DateTime& now, int32_t seconds) {
    // Strictly more than the cool-down must have passed. A use time in the future gives a negative
    // difference and so also counts as cooling down.
    return runtime::MillisFromDateTime(now) - runtime::MillisFromDateTime(lastUse) > int64_t{seconds} * 1000;
}

}  // namespace

std::optional<int32_t> AutoPotion::Due(const model::BattleRole& hero, const model::PlayerData& data,
                                       const model::UserData& user, runtime::DateTime now) {
    using Cfg = model::SysBasicCfg;
    // Low health without a stack, or still cooling down, does not end the search: mana is then
    // tested on its own.
    if (Below(hero.hp, hero.maxHp, Cfg::HPAddLow) && Held(data, Cfg::HPAddItem) &&
        CooledDown(user.HpUseTime, now, Cfg::HPAddCD))
        return Cfg::HPAddItem;
    if (Below(hero.mp, hero.maxMP, Cfg::MPAddLow) && Held(data, Cfg::MPAddItem) &&
        CooledDown(user.MpUseTime, now, Cfg::MPAddCD))
        return Cfg::MPAddItem;
    return std::nullopt;
}

std::optional<int32_t> AutoPotion::Tick() {
    const GameManage2d* battle = GameManage2d::Instance();
    model::UserData* user = model::UserData::Instance();
    if (!battle || battle->IsPvp() || !user || !user->GamePlayer) return std::nullopt;
    const model::BattleRole* hero = battle->Player_BattleRole.get();
    if (!hero || !hero->isAlive()) return std::nullopt;
    const runtime::DateTime now = GameManage2d::CurDateTime();
    const std::optional<int32_t> item = Due(*hero, user->GamePlayer->getPlayerData(), *user, now);
    if (!item) return std::nullopt;
    const bool health = *item == model::SysBasicCfg::HPAddItem;
    // The stamp lies one cool-down ahead. With 10 s and a request at second 100 it becomes 110,
    // and CooledDown passes only after second 120 unless the use time is changed in between.
    const int32_t cooldown = health ? model::SysBasicCfg::HPAddCD : model::SysBasicCfg::MPAddCD;
    (health ? user->HpUseTime : user->MpUseTime) =
        runtime::DateTimeFromMillis(runtime::MillisFromDateTime(now) + int64_t{cooldown} * 1000);
    (void)net::ItemRequests::SubmiteAutoUseItem(*item);
    return item;
}

}  // namespace arpg::battle
