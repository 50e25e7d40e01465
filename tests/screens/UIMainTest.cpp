// The hub's once-a-second tick and its top bar over a running battle.

#include "screens/UIMain.h"

#include <gtest/gtest.h>

#include <memory>

#include "HubFixture.h"
#include "gamedata/RoleTables.h"
#include "model/BattleBuff.h"
#include "model/BattleRole.h"
#include "model/GameUtil.h"
#include "model/ItemEntity.h"
#include "model/MailInst.h"
#include "model/SkillEntity.h"
#include "platform/engine/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Loader.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextField.h"
#include "screens/UIOfflinePanel.h"
#include "screens/UIPVE.h"

namespace arpg::screens {
namespace {

using Kind = battle::GameManage2d::BattleKind;
using Cfg = model::SysBasicCfg;

// Gives a point in game time, counted in milliseconds from the battle's current time; a negative
// argument lies in the past, so -11 means eleven seconds ago.
runtime::DateTime SecondsFromNow(int64_t seconds) {
    return runtime::DateTimeFromMillis(runtime::MillisFromDateTime(battle::GameManage2d::CurDateTime()) +
                                       seconds * 1000);
}

TEST_F(HubTest, TheTickRunsEachSecondAndAdvancesRoundsOnlyWhileTheHeroLives) {
    manager->InitGame();
    app_.Step(50);  // 50 frames of 20 ms fall a hair short of the first second
    EXPECT_EQ(hub->Ticks(), 0);
    app_.Step();
    EXPECT_EQ(hub->Ticks(), 1);
    EXPECT_EQ(manager->BattleRound, 1);
    // The delay is set back to 1 s, not added to: 51 frames a tick.
    app_.Step(50);
    // The first tick came one frame late, at about 1.02 s. Had the delay been added to instead of
    // set back, that overshoot would shorten the second wait and the tick would already have come
    // here.
    EXPECT_EQ(hub->Ticks(), 1);
    app_.Step();
    EXPECT_EQ(hub->Ticks(), 2);
    EXPECT_EQ(manager->BattleRound, 2);
    EXPECT_EQ(GameSyncs(), 2u);  // the time sync goes out at every tick

    // Once the game has ended the round stays at 2, however many ticks follow.
    manager->IsGameEnd = true;
    Ticks(3);
    EXPECT_EQ(manager->BattleRound, 2);
}

TEST_F(HubTest, TheArenaCountsDownFromNinetyAndIsLostAtTheNinetyFirstTick) {
    auto& users = *model::UserData::Instance();
    // The opponent and the battle type are both set before InitGame, so that the battle it starts
    // is the arena fight.
    users.PVPGamePlayer = std::make_unique<model::GamePlayer>();
    Hunter(*users.PVPGamePlayer, battle::flow::kOpponentId, "对手", 800);
    manager->SetBattleType(Kind::BATTLE_PVP_ARENA);
    manager->InitGame();
    // One frame is enough to fill the top line: the opponent's name stands where the map's name
    // goes, and the countdown still reads 90 before the first tick.
    app_.Step();
    EXPECT_EQ(TextIn("UIMain", "地图名"), "对手");
    EXPECT_EQ(TextIn("UIMain", "击杀数量(测试)"), "90");
    Ticks(90);
    EXPECT_EQ(TextIn("UIMain", "击杀数量(测试)"), "0");
    EXPECT_TRUE(manager->IsPvp());
    // Reaching 0 is not yet the loss: the fight is still on and no result has been sent. Only the
    // next tick reports it and returns to the normal battle.
    EXPECT_EQ(Count(Sent(), "arena"), 0u);
    Ticks(1);
    EXPECT_TRUE(manager->IsPve());
    EXPECT_EQ(Count(Sent(), "arena 77 false"), 1u);
    EXPECT_EQ(FirstFields(100031).size(), 0u);  // no potion in an arena fight
    // The time sync does not pause for the arena: 90 + 1 ticks give 91 syncs.
    EXPECT_EQ(GameSyncs(), 91u);
}

TEST_F(HubTest, TheMailDotFollowsAtMostEveryThirtySecondsOfTheLocalClock) {
    Ticks(1);  // the first tick checks at once
    ui::Widget* dot = ui::Stage::Main().FindPanel("UIMain")->Root().Find("邮箱/红点");
    ASSERT_NE(dot, nullptr);
    EXPECT_FALSE(dot->Visible());
    // Taken right after the first check, which found no mail; the thirty seconds count from about
    // here.
    const int64_t checkedAt = engine::Clock::NowMillis();
    // The mail arrives after that check, so the dot can only appear through a later one.
    UIMailListPanel::mails.push_back(std::make_unique<model::MailInst>());
    // Runs to 29 s on the local clock; the tick after the loop is then the last one before the
    // next check is due.
    while (engine::Clock::NowMillis() - checkedAt < 29'000)
        app_.Step();
    Ticks(1);
    // Guards the timing of the test itself: past 30 s the check would be due, and a hidden dot
    // would no longer be the right expectation.
    ASSERT_LT(engine::Clock::NowMillis() - checkedAt, 30'000);
    EXPECT_FALSE(dot->Visible());
    // The local clock, not game time: a jump of the wall clock brings the check forward.
    engine::Clock::SetWallClock(checkedAt + 30'000);
    Ticks(1);
    EXPECT_TRUE(dot->Visible());
    for (const char* never :
         {"城坊商城/红点", "闯关按钮/红点", "斗法按钮/红点", "秘境按钮/红点", "礼包码按钮/红点"})
        EXPECT_FALSE(ui::Stage::Main().FindPanel("UIMain")->Root().Find(never)->Visible()) << never;
}

TEST_F(HubTest, APendingOfflineRewardIsShownAtTheFirstTickAndNeverAgain) {
    auto& award = model::UserData::Instance()->offlineAward;
    // 3725 s is 3600 + 2 × 60 + 5, hence 01:02:05 in the panel's text.
    award.time = 3725;
    award.cion = 500;
    award.exp = 120;
    Ticks(1);
    ASSERT_TRUE(UIOfflinePanel::Instance()->IsShown());
    EXPECT_EQ(TextIn("UIOfflinePanel", "内容"), "离线时间:01:02:05(最长离线时间24小时)");
    // Showing the reward sets its time to 0, which marks it as done; the three ticks after closing
    // the panel therefore do not open it again.
    EXPECT_EQ(award.time, 0);
    EXPECT_TRUE(Tap("UIOfflinePanel", "确定按钮"));
    Ticks(3);
    EXPECT_FALSE(UIOfflinePanel::Instance()->IsShown());
}

TEST_F(HubTest, PotionsAtTheSinglePrecisionThresholdOnePerTickHealthFirstThenTheCoolDown) {
    manager->InitGame();
    model::PlayerData& data = model::UserData::Instance()->GamePlayer->getPlayerData();
    data.addItemEntity(std::make_unique<model::ItemEntity>(Cfg::HPAddItem, 5));
    data.addItemEntity(std::make_unique<model::ItemEntity>(Cfg::MPAddItem, 5));
    auto& user = *model::UserData::Instance();
    // Both last uses lie far enough back for either potion to be allowed, so only the health and
    // mana limits decide in the first ticks.
    user.HpUseTime = SecondsFromNow(-11);
    user.MpUseTime = SecondsFromNow(-11);
    model::BattleRole& hero = *manager->Player_BattleRole;
    // 100000001 × 5000 × 0.0001 is 50000000.5, but the product taken to single precision
    // gives 50000000: a hero at 50000000 is not below it.
    hero.maxHp = 100'000'001;
    // Single-precision values of this size are 4 apart, so the half is lost. Compared in double
    // precision, this health would lie below the limit and a potion would go out.
    hero.hp = 50'000'000;
    Ticks(2);
    EXPECT_TRUE(FirstFields(100031).empty());

    hero.hp = 49'999'000;
    hero.mp = 10;  // below both: health only in this tick
    Ticks(1);
    EXPECT_EQ(FirstFields(100031), (std::vector<int32_t>{Cfg::HPAddItem}));
    Ticks(1);
    EXPECT_EQ(FirstFields(100031), (std::vector<int32_t>{Cfg::HPAddItem, Cfg::MPAddItem}));
    // Unanswered, each waits its cool-down twice over: health 20 s, mana 10 s.
    Ticks(8);
    EXPECT_EQ(FirstFields(100031).size(), 2u);
    // The mana potion went out one tick after the health potion. After the 8 ticks above it had
    // waited about 8 s, short of its 10; these 4 bring it to about 12, so it is sent again, while
    // health at about 13 s is still short of 20.
    Ticks(4);
    EXPECT_EQ(FirstFields(100031), (std::vector<int32_t>{Cfg::HPAddItem, Cfg::MPAddItem, Cfg::MPAddItem}));
}

TEST_F(HubTest, TheTopBarWritesTheRoleAndShowsTheHighestLevelAsFull) {
    // A table of three levels makes level 3 the highest. It must be written before LoadData, which
    // reads the rows from it.
    assets_.WriteTable("roleLevelExp", "Id\texp\n1\t0\n2\t100\n3\t300\n");
    gamedata::roleLevelExpDBModel::Instance().LoadData();
    model::GamePlayer& player = *model::UserData::Instance()->GamePlayer;
    player.setCoin(123456);
    // At level 1 the bar measures against the row of the next level, so 40 of the 100 in row 2
    // reads "40/100".
    player.getPlayerData().MainRoleEntity.exp = 40;
    app_.Step();
    EXPECT_EQ(TextIn("UIMain", "顶栏/名字"), "无名猎手");
    EXPECT_EQ(TextIn("UIMain", "顶栏/等级"), "Lv.1");
    // Amounts this large are written in units of ten thousand with two decimals: 123456 / 10000 =
    // 12.3456, shown as 12.35.
    EXPECT_EQ(TextIn("UIMain", "顶栏/金币值"), "12.35万");
    EXPECT_EQ(TextIn("UIMain", "顶栏/经验条/title"), "40/100");
    EXPECT_NE(TextIn("UIMain", "顶栏/战力"), "<none>");
    EXPECT_FALSE(ui::Stage::Main().FindPanel("UIMain")->Root().Find("顶栏/n26")->Visible());

    // There is no row 4 to measure against, so the bar is shown full with its own text, although
    // the experience is still 40.
    player.getPlayerData().MainRoleEntity.level = 3;
    app_.Step();
    EXPECT_EQ(TextIn("UIMain", "顶栏/经验条/title"), "满级");
    const auto* slider = ui::Stage::Main().FindPanel("UIMain")->Root().FindAs<ui::Slider>("顶栏/经验条");
    EXPECT_EQ(slider->Value(), 100.0);
}

TEST_F(HubTest, TheFightValueFollowsEachOfItsPartsInTheNextFrame) {
    model::PlayerData& data = model::UserData::Instance()->GamePlayer->getPlayerData();
    using A = model::Const::attr;
    struct Case {
        const char* name;
        // Lambdas without captures convert to this plain function pointer, so each change works
        // only on the data passed to it.
        void (*change)(model::PlayerData&);
    };
    // The rows build on each other and must keep their order: the skill whose level rises is the
    // one the row before it added.
    const Case cases[] = {
        {"an attribute", [](model::PlayerData& d) { d.MainRoleEntity.attribute.add(A::HP, int64_t{5000}); }},
        {"a new skill",
         [](model::PlayerData& d) {
             d.skillEntities.push_back(std::make_unique<model::SkillEntity>(101, 1));
         }},
        {"a skill's level", [](model::PlayerData& d) { d.skillEntities.back()->skillLevel += 3; }},
        {"a bonus to every skill",
         [](model::PlayerData& d) { d.MainRoleEntity.attribute.addSkill(1000, 2); }},
        {"the level", [](model::PlayerData& d) { d.MainRoleEntity.level += 1; }},
    };
    app_.Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = TextIn("UIMain", "顶栏/战力");
        c.change(data);
        app_.Step();
        EXPECT_EQ(TextIn("UIMain", "顶栏/战力"),
                  model::GameUtil::NumberToString(model::GamePlayer::getFightValue(data)));
        // Without this check a change with no effect on the value would pass, since an old text
        // would still equal the computed one.
        EXPECT_NE(TextIn("UIMain", "顶栏/战力"), before);
    }
}

TEST_F(HubTest, TheArenaButtonUnlocksAtLevelTwentyAndTheSecretRealmNeverTakesTaps) {
    EXPECT_EQ(TextIn("UIMain", "斗法按钮/解锁信息"), "20级解锁");
    // Tap returns false when the widget does not accept the tap, which is how a locked button
    // shows itself here.
    EXPECT_FALSE(Tap("UIMain", "斗法按钮"));
    model::UserData::Instance()->GamePlayer->getPlayerData().MainRoleEntity.level = 20;
    // Changing the level does not unlock the button by itself; the hub's level check has to run.
    // Level 20 itself already counts as reached.
    hub->CheckPvp();
    EXPECT_EQ(TextIn("UIMain", "斗法按钮/解锁信息"), "");
    EXPECT_TRUE(Tap("UIMain", "斗法按钮"));
    EXPECT_FALSE(Tap("UIMain", "秘境按钮"));
}

TEST_F(HubTest, ALevelUpToTheChallengeLevelUnlocksTheMapScreensChallengeTab) {
    auto* maps = UIPVE::Instance();
    ASSERT_NE(maps, nullptr);
    ASSERT_TRUE(maps->IsBound());
    model::PlayerData& data = model::UserData::Instance()->GamePlayer->getPlayerData();
    // One level short and then exactly the limit: the tab opens at the limit, not above it.
    data.MainRoleEntity.level = model::SysBasicCfg::TiaoZanLimit - 1;
    hub->CheckPvp();
    EXPECT_EQ(maps->tiaoZhanLimit_Text->Text(), "30级解锁");
    EXPECT_FALSE(maps->tiaoZanBtn->Enabled());
    // The level-up of a running session goes through the hub's level check alone.
    data.MainRoleEntity.level = model::SysBasicCfg::TiaoZanLimit;
    hub->CheckPvp();
    EXPECT_EQ(maps->tiaoZhanLimit_Text->Text(), "");
    EXPECT_TRUE(maps->tiaoZanBtn->Enabled());
}

TEST_F(HubTest, TheDeathOverlayCountsDownWithTwoDecimalsAndRestartsTheBattle) {
    manager->InitGame();
    // The restart is measured against this count, as the battle has already been started before
    // the hero dies.
    const int32_t starts = manager->InitGameCount();
    Kill(*Hero());
    auto* overlay = ui::Stage::Main().FindPanel("UIDeadPanel");
    ASSERT_NE(overlay, nullptr);
    std::vector<std::string> shown;
    // The bound of 200 frames is 4 s, so an overlay that never closes ends in a failed size check
    // below instead of an endless loop.
    for (int frame = 0; frame < 200 && overlay->IsShown(); ++frame) {
        shown.push_back(TextIn("UIDeadPanel", "n1"));
        app_.Step();
    }
    ASSERT_FALSE(shown.empty());
    // Whether the first text is read before or after the countdown's first 20 ms step is left
    // open, so both 3.00 and 2.98 are accepted.
    EXPECT_TRUE(shown.front() == "复活中:3.00s" || shown.front() == "复活中:2.98s") << shown.front();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "复活中:2.50s"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "复活中:0.02s"), shown.end());
    // 3 s at 20 ms a frame: the restart comes with the first frame past them.
    EXPECT_GE(shown.size(), 149u);
    // 3 s at 0.02 s a frame is 150 frames; one frame either way allows for rounding in the summed
    // time and for the first step.
    EXPECT_LE(shown.size(), 151u);
    EXPECT_EQ(manager->InitGameCount(), starts + 1);
    ASSERT_NE(Hero(), nullptr);
    EXPECT_TRUE(Hero()->battleRole->isAlive());
}

TEST_F(HubTest, EnteringAMapRestartsTheOnlineRate) {
    // This gain comes before the map is entered and must leave no trace: a minute later, 120 reads
    // as 120 a minute, not 620.
    hub->SetOnLine(500);
    hub->SetMaoStartTime();
    EXPECT_EQ(TextIn("UIMain", "在线效率"), "0/分");
    // Moving the clock on by one minute makes the rate equal to the amount, so no other factor
    // hides in the expected text.
    engine::Clock::SetWallClock(engine::Clock::NowMillis() + 60'000);
    hub->SetOnLine(120);
    EXPECT_EQ(TextIn("UIMain", "在线效率"), "120/分");
    hub->SetOnLine(-1000);  // never below nothing
    EXPECT_EQ(hub->OnlineExp(), 0);
    hub->SetOffLine(123456);
    EXPECT_EQ(TextIn("UIMain", "离线效率"), "12.35万/分");
}

TEST_F(HubTest, TheDiamondOfferCountsTheAdvertsLeftToday) {
    // Seven of the ten daily adverts are used, so the offer must say that 10 − 7 = 3 are left.
    model::UserData::Instance()->GamePlayer->getPlayerData().getStateEntity().AdCount = 7;
    EXPECT_TRUE(Tap("UIMain", "顶栏/钻石广告按钮"));
    EXPECT_EQ(TextIn("UITipPanel", "标题"), "钻石广告");
    EXPECT_EQ(TextIn("UITipPanel", "描述"),
              "观看广告获得20钻石,今日还可获得[color=#ffff00]3/10[/color]次(不支持模拟器,云手机观看广告)");
}

TEST_F(HubTest, TheHerosVisibleBuffsFillHisSlotsInOrderAndTheOpponentsStayHidden) {
    assets_.WriteTable("buff",
                       "Id\tname\ticon\ttype\tgain\tdesc\teffectType\tactionTime\tvisible\n"
                       "5\t护甲\tbuff_5\t5\t1\td\t0\t0\t1\n"
                       "6\t减速\tbuff_6\t6\t0\td\t0\t0\t1\n");
    // The rows have to be loaded before the buffs are attached; both have 1 in the visible column,
    // so both are expected in the bar.
    gamedata::buffDBModel::Instance().LoadData();
    manager->InitGame();
    model::BattleRole& hero = *manager->Player_BattleRole;
    ASSERT_NE(hero.attachBuff(model::Const::buff(5), 3000, false), nullptr);
    ASSERT_NE(hero.attachBuff(model::Const::buff(6), 1000, false), nullptr);
    app_.Step();
    ui::Widget& root = ui::Stage::Main().FindPanel("UIMain")->Root();
    const std::vector<const model::BattleBuff*> buffs = hero.getShowBuffs();
    // This must be fatal: the loop below indexes the list with slots 0 and 1.
    ASSERT_EQ(buffs.size(), 2u);
    for (int slot = 0; slot < UIMain::kBuffSlots; ++slot) {
        SCOPED_TRACE(slot);
        ui::Widget* row = root.Find("我方buff/" + std::to_string(slot));
        ASSERT_NE(row, nullptr);
        // Slots past the second have no buff and must be hidden. For the filled ones the expected
        // order is taken from getShowBuffs, and the picture's address ends in the buff's id.
        EXPECT_EQ(row->Visible(), slot < 2);
        if (slot < 2) {
            EXPECT_EQ(row->FindAs<ui::Loader>("buff")->Url(),
                      "qelt/juese/Buff/buff_" + std::to_string(int32_t(buffs[size_t(slot)]->buffId)));
        }
        EXPECT_FALSE(root.Find("敌方buff/" + std::to_string(slot))->Visible());
    }
}

}  // namespace
}  // namespace arpg::screens
