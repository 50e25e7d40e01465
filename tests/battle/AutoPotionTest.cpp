/*
 * Checks when a potion is drunk without the player asking, first as a decision and then as a
 * request. Due gets the hero, the bag, the use times and the current time as arguments, so a table
 * of cases can probe its limits to the millisecond. Tick works on the running battle and the app's
 * clock, and its requests are counted in what was sent. Both tests call InitGame first, because
 * the hero they change comes from the manager.
 */
#include "battle/AutoPotion.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "battle/BattleFlowFixture.h"
#include "model/ItemEntity.h"
#include "model/SysBasicCfg.h"

namespace arpg::battle {
namespace {

using Cfg = model::SysBasicCfg;

class AutoPotionTest : public flow::BattleFlowTest {
protected:
    static runtime::DateTime Ago(const runtime::DateTime& now, int64_t ms) {
        return runtime::DateTimeFromMillis(runtime::MillisFromDateTime(now) - ms);
    }
    static model::PlayerData& Data() { return model::UserData::Instance()->GamePlayer->getPlayerData(); }
};

TEST_F(AutoPotionTest, HealthFirstBelowHalfWithAStackOnceTheCoolDownHasPassed) {
    struct Case {
        const char* name;
        int64_t hp, mp;            // of 1000 and 400
        int64_t hpStack, mpStack;  // -1: no stack at all
        int64_t hpAgoMs, mpAgoMs;  // since the last use
        std::optional<int32_t> due;
    };
    // One hour, far beyond either cool-down.
    constexpr int64_t kLong = 3'600'000;
    // The limits are strict and tried from both sides: 499 of 1000 life is due and 500 is not,
    // 10'001 ms is enough for health and 10'000 is not, and for mana the same holds at 5'001 and
    // 5'000.
    const Case cases[] = {
        {"life below half", 499, 400, 3, 3, kLong, kLong, Cfg::HPAddItem},
        {"life at half is not below", 500, 400, 3, 3, kLong, kLong, std::nullopt},
        {"no health stack", 499, 400, -1, 3, kLong, kLong, std::nullopt},
        {"an empty health stack", 499, 400, 0, 3, kLong, kLong, std::nullopt},
        {"ten seconds are not more than ten", 499, 400, 3, 3, 10'000, kLong, std::nullopt},
        {"just over ten seconds", 499, 400, 3, 3, 10'001, kLong, Cfg::HPAddItem},
        {"both low: health first", 100, 100, 3, 3, kLong, kLong, Cfg::HPAddItem},
        {"health cooling down: mana", 100, 100, 3, 3, 2'000, kLong, Cfg::MPAddItem},
        {"mana below half after five seconds", 1000, 199, 3, 3, kLong, 5'001, Cfg::MPAddItem},
        {"mana cooling down", 1000, 199, 3, 3, kLong, 5'000, std::nullopt},
    };
    manager->InitGame();
    model::BattleRole& hero = *manager->Player_BattleRole;
    const runtime::DateTime now = GameManage2d::CurDateTime();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bag is shared player data, so stacks from the previous case would otherwise count in
        // this one.
        Data().itemEntities.clear();
        if (c.hpStack >= 0)
            Data().addItemEntity(std::make_unique<model::ItemEntity>(Cfg::HPAddItem, c.hpStack));
        if (c.mpStack >= 0)
            Data().addItemEntity(std::make_unique<model::ItemEntity>(Cfg::MPAddItem, c.mpStack));
        hero.setHp(c.hp);
        hero.setMp(c.mp);
        auto& user = *model::UserData::Instance();
        user.HpUseTime = Ago(now, c.hpAgoMs);
        user.MpUseTime = Ago(now, c.mpAgoMs);
        EXPECT_EQ(AutoPotion::Due(hero, Data(), user, now), c.due);
    }
}

TEST_F(AutoPotionTest, ATickAsksOnceAndWaitsTwoCoolDownsForAnUnansweredRequest) {
    manager->InitGame();
    Data().addItemEntity(std::make_unique<model::ItemEntity>(Cfg::HPAddItem, 5));
    manager->Player_BattleRole->setHp(100);
    EXPECT_EQ(AutoPotion::Tick(), Cfg::HPAddItem);
    EXPECT_EQ(Count(Sent(), "id 100031"), 1u);
    // The use time stands 10 s ahead: the next use waits more than 20 s.
    app_.StepSeconds(19.5);
    EXPECT_EQ(AutoPotion::Tick(), std::nullopt);
    // Counted from the request, the stamp lies at 10 s. At 19.5 s only 9.5 s have passed since it,
    // at 20.5 s it is 10.5 s, which is more than ten.
    app_.StepSeconds(1.0);
    EXPECT_EQ(AutoPotion::Tick(), Cfg::HPAddItem);
    EXPECT_EQ(Count(Sent(), "id 100031"), 2u);

    // Nothing for a dead hero, nothing in an arena fight.
    manager->Player_BattleRole->setHp(0);
    // Long enough to outlast the second request's wait, so the cool-down cannot be what keeps this
    // tick quiet.
    app_.StepSeconds(30.0);
    EXPECT_EQ(AutoPotion::Tick(), std::nullopt);
    manager->Player_BattleRole->hp = 100;
    // The state is reset along with the life, which leaves the battle type as the reason for the
    // refusal.
    manager->Player_BattleRole->state = 0;
    manager->SetBattleType(model::BattleType::battleType::BATTLE_PVP_ARENA);
    EXPECT_EQ(AutoPotion::Tick(), std::nullopt);
    EXPECT_EQ(Count(Sent(), "id 100031"), 2u);
}

}  // namespace
}  // namespace arpg::battle
