// The map screen: chapters of five maps with their lock and tap rules per difficulty, and
// the challenge floors nine to a page with their selection, rewards and buttons.

#include "screens/UIPVE.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "HubFixture.h"
#include "gamedata/ItemTables.h"
#include "gamedata/mapDBModel.h"
#include "model/GameUtil.h"
#include "platform/engine/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Loader.h"
#include "platform/ui/PageController.h"
#include "platform/ui/TextField.h"
#include "screens/UIBuyPanel.h"
#include "screens/UITiaoZhanSaoDangPanel.h"

namespace arpg::screens {
namespace {

// Columns are split by tabs, so the empty DropLimit and containItem cells still need theirs. Item
// 1002 has iNotShow set to 1, yet the reward lists are expected to show it.
constexpr const char* kItems =
    "Id\tname\titemType\tlevelLimit\tprofLimit\tprice\tDropLimit\tcontainItem\ticon\tdesc\tquality\tiNotShow"
    "\n"
    "1002\t灵石\t0\t0\t0\t0\t\t\tcoin\td\t2\t1\n"
    "60001\t强化石\t0\t0\t0\t0\t\t\tstone\td\t2\t0\n"
    "60003\t洗练石\t0\t0\t0\t0\t\t\trefine\td\t2\t0\n";
constexpr int32_t kUnknownItem = 777;  // no item or equipment row

// One map row: chapter maps take group 0; floors their group, tier and floor number.
std::string Line(int32_t id, std::string_view name, int64_t power, int32_t group = 0, int32_t level = 0,
                 int32_t floor = 0, std::string_view drops = "", std::string_view drops2 = "",
                 std::string_view firstDrops = "0") {
    // The cells must stay in the order of battle::flow::kMapHeader, which Load puts above these
    // rows. The numbered placeholders let the arguments follow the order of the parameters
    // instead: {5} is the group, although it stands after the drops.
    return fmt::format(
        "{0}\t{1}\ti\t0\t3\t40\t40_1\t1_1\t{2}\t{3}\t0\t0\t{4}\t0\t10\t1-7\t0\t0\t0\t0\t1\t{5}\t{6}"
        "\t{7}\t0\t{8}\n",
        id, name, drops, drops2, firstDrops, group, power, level, floor);
}

// Floor 10 of group 2 is 5000 + 200 + 10 = 5210. Ids stay unique while a group has fewer than 100
// floors, and clear of the chapter ids used here, which end at 1007.
int32_t FloorId(int32_t group, int32_t floor) {
    return 5000 + group * 100 + floor;
}

// Tests write their own map table with Load, set the player's progress through State(), then open
// the screen and read its entries, rows and toasts. Load has to come first, since it also creates
// the screen.
class MapScreen : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        assets_.WriteTable("itemCfg", kItems);
        gamedata::itemCfgDBModel::Instance().LoadData();
        Player().getPlayerData().MainRoleEntity.level = 30;
        // Measured after the level is set, so it is the power the player has in the tests. Maps
        // are built around it: one that needs power can be entered, one that needs power + 1
        // cannot.
        power = model::GamePlayer::getFightValue(Player().getPlayerData());
    }
    static model::GamePlayer& Player() { return *model::UserData::Instance()->GamePlayer; }

    // `maps` chapter maps from id base + 1 (map n needs power `mapPower(n)`), then per
    // group the floors 1 to `floors[group]`, nine to a tier; the screen is made afresh.
    void Load(int32_t maps, int32_t base, const std::function<int64_t(int32_t)>& mapPower,
              const std::map<int32_t, int32_t>& floors, const std::vector<std::string>& extra = {}) {
        std::string text = battle::flow::kMapHeader;
        for (int32_t n = 1; n <= maps; ++n)
            text += Line(base + n, fmt::format("地{0}", n), mapPower(n));
        for (const auto& [group, count] : floors) {
            // The tier level rises by 10 every nine floors: floor 9 gives (9 - 1) / 9 = 0 and
            // level 30, floor 10 gives 1 and level 40.
            for (int32_t f = 1; f <= count; ++f)
                text += Line(FloorId(group, f), fmt::format("层{0}", f), 0, group,
                             30 + 10 * ((f - 1) / UIPVE::kFloorsPerPage), f);
        }
        for (const std::string& line : extra)
            text += line;
        assets_.WriteTable("map", text);
        // A table loads on top of what it holds: this one alone.
        auto& table = gamedata::mapDBModel::Instance();
        // The two elite lists are emptied along with the table, so that a second Load in the same
        // test does not start with the floors of the first.
        table.UnLoadData();
        table.eliteMaps.clear();
        table.eliteMaps2.clear();
        table.LoadData();
        // Destroying takes effect at the flush, so both come before Create; otherwise two UIPVE
        // screens would exist at once.
        if (UIPVE* old = UIPVE::Instance()) old->Object().Destroy();
        engine::World::FlushDestroys();
        screen = &engine::World::Create("UIPVE").Add<UIPVE>();
        ASSERT_TRUE(screen->IsBound());
    }
    // None of these maps needs any power and there are no floors, so only progress decides what is
    // open.
    void LoadChapters(int32_t maps, int32_t base = 0) {
        Load(maps, base, [](int32_t) { return int64_t{0}; }, {});
    }

    // The first list item holds the five entries, which are filled again for whichever chapter is
    // shown. Map n is entry (n - 1) % 5, so map 7 is Entry(1) on chapter 2.
    UIMapItem& Entry(int32_t k) { return *screen->MapListObj.At(0)->get()->mapItems[size_t(k)]; }
    // Rows count from 0 within the page shown: floor 10 is row 0 of page 2.
    UITiaoZhanMapItem& Floor(int32_t row) { return **screen->TiaozhanMapListObj.At(row); }
    static std::string Text(const ui::TextField* text) { return text->Text(); }
    // Steps the clock past every tap guard of the screen.
    void Wait() { app_.StepBy(0.25f); }

    void OpenChallenges() {
        screen->OpenPanel();
        ASSERT_TRUE(Tap("UIPVE", "挑战按钮"));
    }

    UIPVE* screen = nullptr;
    int64_t power = 0;
};

TEST_F(MapScreen, EntriesShowMapsFiveToAChapterCountedFromTheLowestChapterMap) {
    std::vector<int32_t> entered;
    // The second round uses ids 1001 to 1007 and expects the same chapters and places, so
    // positions must be counted from the lowest id and not taken from the id itself.
    for (const int32_t base : {0, 1000}) {
        SCOPED_TRACE(base);
        // Map 3 needs exactly the player's power and the others one more, so an open map other
        // than 3 is open because it was passed.
        Load(7, base, [&](int32_t n) { return n == 3 ? power : power + 1; }, {});
        State().PassMapId = base + 2;
        State().setCurBattleMap(base + 7);
        manager->MapId = base + 7;
        manager->NanDu = 0;
        screen->OpenPanel();
        ASSERT_TRUE(screen->IsOpen());
        EXPECT_EQ(TextIn("UIPVE", "地图名字"), "第2章");
        EXPECT_EQ(Text(Entry(0).关卡名), fmt::format("{0}-地6", base + 6));
        EXPECT_EQ(Text(Entry(0).怪等级), "战力:" + model::GameUtil::NumberToString(power + 1));
        EXPECT_EQ(Entry(1)._controller->SelectedIndex(), 1);  // the map fought
        EXPECT_EQ(Entry(0)._controller->SelectedIndex(), 0);
        EXPECT_TRUE(Entry(1)._obj->Visible());
        EXPECT_FALSE(Entry(2)._obj->Visible());  // map 8 is not in the table
        EXPECT_TRUE(Entry(0).Locked());

        ASSERT_TRUE(Tap("UIPVE", "上页按钮"));
        EXPECT_EQ(TextIn("UIPVE", "地图名字"), "第1章");
        EXPECT_FALSE(Entry(0).Locked());  // passed
        EXPECT_FALSE(Entry(2).Locked());  // the next one, with the power it needs
        // Map 4 is two beyond the last one passed, and its power is out of reach as well.
        EXPECT_TRUE(Entry(3).Locked());
        EXPECT_TRUE(Entry(1).进入->Tap());
        entered.push_back(base + 2);
        // The list grows over both rounds, so the expected ids are collected in entered.
        EXPECT_EQ(FirstFields(100001), entered);
        EXPECT_FALSE(screen->IsOpen());
        Wait();
    }
}

TEST_F(MapScreen, TheChapterCountGivesAnEmptyLastChapterForAMultipleOfFive) {
    struct Case {
        int32_t maps, chapters;
    };
    // The count is maps / 5 + 1 in whole numbers: 13 gives 3, while 15 gives 4 with nothing on the
    // last chapter. An empty table still has one chapter.
    for (const Case c : {Case{15, 4}, Case{13, 3}, Case{50, 11}, Case{0, 1}}) {
        SCOPED_TRACE(c.maps);
        LoadChapters(c.maps);
        EXPECT_EQ(screen->_mapPageIndexMax, c.chapters);
        State().PassMapId = 1000;
        // The last place of the last chapter makes the screen open there, even where no such map
        // exists: with 15 maps this is map 20, on chapter 4.
        State().setCurBattleMap(c.chapters * 5);
        screen->OpenPanel();
        EXPECT_EQ(screen->_mapPageIndex, c.chapters);
        EXPECT_FALSE(screen->_nextBtn->Enabled());
        int32_t shown = 0;
        for (int32_t k = 0; k < UIMapGropItem::kEntries; ++k)
            shown += Entry(k)._obj->Visible() ? 1 : 0;
        // The remainder after the full chapters: 13 - 2 x 5 = 3 entries, 15 - 3 x 5 = 0.
        EXPECT_EQ(shown, c.maps - (c.chapters - 1) * 5);
    }
}

TEST_F(MapScreen, TapsFollowTheRoadOnNormalAndTheBeatenBossOnHard) {
    // Map 7 alone is beyond the player's power, so every power refusal below comes from it.
    Load(10, 0, [&](int32_t n) { return n == 7 ? power + 1 : power; }, {});
    struct Case {
        const char* name;
        int32_t passed, nandu, map;
        const char* toast;  // null: entered
    };
    const Case cases[] = {
        {"a new player's third map", 0, 0, 3, "请击杀上一关BOSS"},
        {"the next map without the power", 6, 0, 7, "战力太低,无法进入"},
        {"a map passed needs no power", 8, 0, 7, nullptr},
        {"hard: the normal boss is not beaten", 6, 1, 7, "请击杀本关普通难度BOSS"},
        {"hard: the next map looks open but needs its normal boss", 5, 1, 6, "请击杀本关普通难度BOSS"},
        {"hard: beaten, whatever the power", 7, 1, 7, nullptr},
        {"hard: the map before", 6, 1, 6, nullptr},
    };
    size_t entered = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        State().PassMapId = c.passed;
        State().setCurBattleMap(c.map);
        manager->NanDu = c.nandu;
        screen->OpenPanel();
        // The lock mark is the normal road's whatever the difficulty.
        const bool open = c.map <= c.passed || (c.map == c.passed + 1 && c.map != 7);
        // With 6 passed, map 7 is next but lacks the power and is locked; with 8 passed it is open
        // whatever it needs.
        EXPECT_EQ(Entry((c.map - 1) % 5).Locked(), !open);
        // The handler is called directly, so the refusal tested is its own and does not depend on
        // the state of a button.
        Entry((c.map - 1) % 5).OnClick();
        if (c.toast) {
            EXPECT_EQ(Toast(), c.toast);
            EXPECT_TRUE(screen->IsOpen());
            // A refused tap must leave the number of sent messages as it was.
            EXPECT_EQ(Received(100001).size(), entered);
        } else {
            std::vector<transport::QvNwkPacket> sent = Received(100001);
            ASSERT_EQ(sent.size(), ++entered);
            // The message carries the map id first and the difficulty second; the reads have to
            // keep that order.
            protocol::MessageReader in(sent.back());
            EXPECT_EQ(in.ReadInt32(), c.map);
            EXPECT_EQ(in.ReadInt32(), c.nandu);
            EXPECT_FALSE(screen->IsOpen());
        }
        // Without this the next case's tap could fall within the guard of this one and be ignored.
        Wait();
    }
}

TEST_F(MapScreen, TheNextChapterOpensOnceItsLastBossCanBeFought) {
    struct Case {
        const char* name;
        int32_t passed;
        int64_t power5;  // what map 5 needs, above the player's power
        bool opens;
    };
    const Case cases[] = {
        {"map 5 next, with its power", 4, 0, true},
        {"map 5 next, without it", 4, 1, false},
        {"chapter 1 passed: no power test", 5, 1, true},
        {"map 4 next", 3, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Map 5 needs the player's power plus power5, so 0 is just enough and 1 is one short. The
        // other maps need nothing.
        Load(10, 0, [&](int32_t n) { return n == 5 ? power + c.power5 : 0; }, {});
        State().PassMapId = c.passed;
        // The current map decides which chapter the screen opens on; map 1 makes every case start
        // from chapter 1.
        State().setCurBattleMap(1);
        screen->OpenPanel();
        // The button can be tapped in the refused cases too, where the answer is a toast and an
        // unchanged page.
        ASSERT_TRUE(Tap("UIPVE", "下页按钮"));
        EXPECT_EQ(screen->_mapPageIndex, c.opens ? 2 : 1);
        if (!c.opens) {
            EXPECT_EQ(Toast(), "请通关上一章节");
        }
    }
}

TEST_F(MapScreen, TheDifficultyToggleWaitsForTheFirstChapter) {
    LoadChapters(10);
    State().PassMapId = 4;
    screen->OpenPanel();
    ASSERT_TRUE(Tap("UIPVE", "n32"));
    EXPECT_EQ(Toast(), "请先通关第一章");
    EXPECT_EQ(screen->SelectNandu, 0);
    // The screen stays open and is not refreshed, so the toggle must read the progress at the
    // moment of the tap.
    State().PassMapId = 5;
    ASSERT_TRUE(Tap("UIPVE", "n32"));
    EXPECT_EQ(screen->SelectNandu, 1);
    EXPECT_EQ(screen->ChangeNanDu_controller->SelectedIndex(), 1);
    EXPECT_EQ(screen->PveMap_controller->SelectedIndex(), 1);
}

TEST_F(MapScreen, AnEntryIgnoresASecondTapWithinATenthOfASecond) {
    LoadChapters(5);
    State().setCurBattleMap(1);
    screen->OpenPanel();
    Entry(0).OnClick();
    // The first tap entered the map and closed the screen. Opening it again must not reset the
    // entry's guard.
    screen->OpenPanel();
    app_.StepBy(0.05f);
    Entry(0).OnClick();
    EXPECT_EQ(FirstFields(100001).size(), 1u);
    // This is 0.1 s after the first tap but only 0.05 s after the ignored one. The tap is
    // accepted, so an ignored tap does not start the guard again.
    app_.StepBy(0.05f);
    Entry(0).OnClick();
    EXPECT_EQ(FirstFields(100001).size(), 2u);
}

TEST_F(MapScreen, TheChallengeTabSelectsThePlayersFloorOnItsPage) {
    Load(5, 0, [](int32_t) { return int64_t{0}; }, {{2, 18}});
    struct Case {
        int32_t beaten, selected, page;
        bool start, sweep;
    };
    // The last beaten floor is selected, or floor 1 if there is none, on page (selected - 1) / 9 +
    // 1: floor 9 is on page 1 and floor 10 on page 2. A beaten floor can be swept but not started.
    const Case cases[] = {
        {0, 1, 1, true, false}, {1, 1, 1, false, true}, {9, 9, 1, false, true}, {10, 10, 2, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beaten);
        State().TiaoZanMapId = c.beaten;
        State().TiaoZhanDayTimes = 4;
        OpenChallenges();
        EXPECT_EQ(screen->Tiaozhan_mapSelectMapId, FloorId(2, c.selected));
        EXPECT_EQ(TextIn("UIPVE", "地图名字"), fmt::format("第{0}层", c.page));
        EXPECT_EQ(Floor((c.selected - 1) % 9)._controller->SelectedIndex(), 1);
        EXPECT_EQ(screen->Tiaozhan_Btn->Enabled(), c.start);
        EXPECT_EQ(screen->Tiaozhan_Btn2->Enabled(), c.sweep);
        EXPECT_EQ(TextIn("UIPVE", "次数"), "今日次数:4/10");
        // Back to the map tab before closing, so that the next case switches to the challenge tab
        // from there again.
        ASSERT_TRUE(Tap("UIPVE", "地图按钮"));
        screen->ClosePanel();
    }
}

TEST_F(MapScreen, FloorRowsLockBeyondTheNextFloorAndPagesSelectWithinThemselves) {
    // Floor 15 comes as an extra row because it needs its own values: an empty name and more power
    // than the player has.
    Load(5, 0, [](int32_t) { return int64_t{0}; }, {{2, 14}},
         {Line(FloorId(2, 15), "", power + 1, 2, 40, 15)});
    State().TiaoZanMapId = 9;
    OpenChallenges();
    EXPECT_EQ(screen->Tiaozhan_mapPageIndexMax, 2);
    EXPECT_TRUE(Floor(8).bossBtn->Enabled());
    ASSERT_TRUE(Tap("UIPVE", "下页按钮"));
    // Page 2 holds floors 10 to 15: the first is selected, the player's floor 9 is not here.
    EXPECT_EQ(screen->Tiaozhan_mapSelectMapId, FloorId(2, 10));
    EXPECT_EQ(TextIn("UIPVE", "地图名字"), "第2层");
    EXPECT_TRUE(Floor(0).bossBtn->Enabled());   // floor 10, the next one
    EXPECT_FALSE(Floor(1).bossBtn->Enabled());  // floor 11, two beyond: locked whatever the power
    EXPECT_TRUE(Floor(5)._obj->Visible());
    EXPECT_FALSE(Floor(6)._obj->Visible());
    // The empty name is replaced by a general one, while the floor number in front stays.
    EXPECT_EQ(Text(Floor(5).关卡名), "15-挑战副本");
    EXPECT_EQ(Text(Floor(0).关卡名), "10-层10");
    EXPECT_EQ(Text(Floor(0).等级), "LV:40");
    Floor(1).OnClick();
    EXPECT_EQ(Toast(), "请通关上一关卡");
    // Floor 15 is also far beyond the next floor, yet the answer is about power, so that check
    // comes before the one on the previous floor. Floor 11 needs no power and gets the other
    // toast.
    Floor(5).OnClick();
    EXPECT_EQ(Toast(), "战力太低,无法进入");
    // Neither refused tap moved the selection.
    EXPECT_EQ(screen->Tiaozhan_mapSelectMapId, FloorId(2, 10));
    ASSERT_TRUE(Tap("UIPVE", "上页按钮"));
    EXPECT_EQ(screen->Tiaozhan_mapSelectMapId, FloorId(2, 9));  // the player's floor on this page
    EXPECT_FALSE(screen->_preBtn->Enabled());

    State().TiaoZanMapId = 3;
    // The tab is already open, so it has to be filled again for the lower progress to count. With
    // 3 beaten, page 2 is out of reach.
    screen->FlushTiaoZhanMap();
    ASSERT_TRUE(Tap("UIPVE", "下页按钮"));
    EXPECT_EQ(Toast(), "请通关上一章节");
    EXPECT_EQ(screen->Tiaozhan_mapPageIndex, 1);
}

TEST_F(MapScreen, RewardListsShowKnownItemsAndTheSweepListOnceEachInFirstSeenOrder) {
    const std::string unknown = std::to_string(kUnknownItem);
    Load(5, 0, [](int32_t) { return int64_t{0}; }, {},
         {Line(FloorId(2, 1), "层1", 0, 2, 30, 1, "1_1002_5_10000,1_60003_2_10000,1_" + unknown + "_1_10000",
               "1_60003_1_10000,1_60001_1_10000,1_1002_3_10000",
               "1_1002_25_10000,1_" + unknown + "_1_10000,1_60001_2_10000")});
    OpenChallenges();
    // This list comes from the first-clear column. It has three entries, but 777 has no item row
    // and is skipped.
    ASSERT_EQ(screen->TiaozhanRewardListObj.Count(), 2);
    EXPECT_EQ(screen->TiaozhanRewardListObj.At(0)->image->Url(),
              gamedata::itemCfgDBModel::Instance().Get(1002)->GetUrl());
    // The second part of an entry is the item id and the third its count, so 1_1002_25_10000 reads
    // X25.
    EXPECT_EQ(Text(screen->TiaozhanRewardListObj.At(0)->Count_Text), "X25");
    EXPECT_EQ(Text(screen->TiaozhanRewardListObj.At(1)->Count_Text), "X2");
    std::vector<std::string> sweep;
    for (int32_t i = 0; i < screen->TiaozhanRewardListObj2.Count(); ++i) {
        sweep.push_back(screen->TiaozhanRewardListObj2.At(i)->image->Url());
        // The sweep list shows no counts, as an item that occurs in both drop columns appears
        // once.
        EXPECT_EQ(Text(screen->TiaozhanRewardListObj2.At(i)->Count_Text), "");
    }
    auto url = [](int32_t id) { return gamedata::itemCfgDBModel::Instance().Get(id)->GetUrl(); };
    // The order is that of the second drop column, 60003, 60001, 1002. The first column is taken
    // after it and adds nothing: 1002 and 60003 are already there and 777 is unknown. Taking the
    // first column before the second would put 1002 in front.
    EXPECT_EQ(sweep, (std::vector<std::string>{url(60003), url(60001), url(1002)}));
}

TEST_F(MapScreen, StartAndSweepShareOneGuardAndTheBuyButtonOpensTheAttemptsPurchase) {
    Load(5, 0, [](int32_t) { return int64_t{0}; }, {{2, 9}});
    State().TiaoZanMapId = 2;
    State().TiaoZhanDayTimes = 3;
    OpenChallenges();
    Floor(0).OnClick();  // floor 1, beaten
    EXPECT_EQ(screen->Tiaozhan_mapSelectMapId, FloorId(2, 1));
    ASSERT_TRUE(screen->Tiaozhan_Btn2->Enabled());
    screen->OnClickTiaozhanShaoDang();
    EXPECT_TRUE(UITiaoZhanSaoDangPanel::Instance()->IsShown());
    EXPECT_EQ(UITiaoZhanSaoDangPanel::Instance()->mapId, FloorId(2, 1));
    UITiaoZhanSaoDangPanel::Instance()->ClosePanel();

    // Start and sweep share a guard, so the sweep above would otherwise still count against the
    // start that follows.
    Wait();
    Floor(2).OnClick();  // floor 3, the next
    app_.StepBy(0.15f);
    // Floor 3 is the one after the last beaten, so it can be started. This is the call from which
    // the guard runs.
    screen->OnClickTiaozhanStart();
    app_.StepBy(0.15f);
    screen->OnClickTiaozhanStart();  // 150 ms after the first
    EXPECT_EQ(FirstFields(100004), std::vector<int32_t>{FloorId(2, 3)});
    screen->OnClickTiaozhanShaoDang();  // too soon after the start, and disabled anyway
    EXPECT_FALSE(UITiaoZhanSaoDangPanel::Instance()->IsShown());
    // Now 0.4 s have passed since the accepted start, counting the 0.15 s before the ignored one.
    app_.StepBy(0.25f);
    screen->OnClickTiaozhanStart();
    EXPECT_EQ(FirstFields(100004).size(), 2u);

    ASSERT_TRUE(Tap("UIPVE", "购买扫荡次数"));
    EXPECT_TRUE(UIBuyPanel::Instance()->IsShown());
    EXPECT_EQ(TextIn("UIBuyPanel", "描述"), "购买挑战次数");
}

TEST_F(MapScreen, AProfessionWithoutFloorsShowsAnEmptyLockedTabAndPagesFollowTheProfession) {
    // The floor group is the player's profession. Group 1 gets one page and group 2, the
    // profession the test starts with, gets two, so the page count shows which group is used.
    Load(5, 0, [](int32_t) { return int64_t{0}; }, {{1, 9}, {2, 18}});
    State().TiaoZanMapId = 0;
    OpenChallenges();
    EXPECT_TRUE(screen->_nextBtn->Enabled());  // two pages of hunter floors
    screen->ClosePanel();

    // The profession changes while the screen is closed; opening the tab again must count the
    // pages and choose the floor anew.
    Player().getPlayerData().MainRoleEntity.profession = 1;
    OpenChallenges();
    EXPECT_EQ(screen->Tiaozhan_mapPageIndexMax, 1);
    EXPECT_FALSE(screen->_nextBtn->Enabled());
    EXPECT_EQ(screen->Tiaozhan_mapSelectMapId, FloorId(1, 1));
    screen->ClosePanel();

    Player().getPlayerData().MainRoleEntity.profession = 3;  // no mage floors at all
    OpenChallenges();
    EXPECT_TRUE(screen->IsOpen());
    // No floors means no pages at all, unlike the chapters, which number at least one.
    EXPECT_EQ(screen->Tiaozhan_mapPageIndexMax, 0);
    for (int32_t row = 0; row < UIPVE::kFloorsPerPage; ++row)
        EXPECT_FALSE(Floor(row)._obj->Visible());
    EXPECT_FALSE(screen->Tiaozhan_Btn->Enabled());
    EXPECT_FALSE(screen->Tiaozhan_Btn2->Enabled());
    EXPECT_FALSE(screen->_nextBtn->Enabled());
    EXPECT_FALSE(screen->_preBtn->Enabled());
    EXPECT_EQ(screen->TiaozhanRewardListObj.Count(), 0);
    // Both buttons are disabled, so the handlers are called directly. They must cope with having
    // no floor selected and no page to turn to.
    screen->OnClickTiaozhanStart();
    screen->OnClickNextPage();
    EXPECT_TRUE(Received(100004).empty());
}

TEST_F(MapScreen, TheChallengeAndTowerTabsAnswerBelowTheirGates) {
    // The level is lowered before Load, so the screen is created with the player one level below
    // the gate.
    Player().getPlayerData().MainRoleEntity.level = 29;
    Load(5, 0, [](int32_t) { return int64_t{0}; }, {{2, 9}});
    // This call brings the label and the button up to date with the level, which is why it is
    // repeated after the level changes below.
    screen->CheckTiaoZhan();
    EXPECT_EQ(Text(screen->tiaoZhanLimit_Text), "30级解锁");
    EXPECT_FALSE(screen->tiaoZanBtn->Enabled());
    screen->OpenPanel();
    // The button is disabled at this level, so the handler is called directly to show that it
    // refuses by itself and leaves the map tab selected.
    screen->OnClickTiaoZhanTab();
    EXPECT_EQ(Toast(), "30级解锁挑战副本");
    EXPECT_EQ(screen->controller->SelectedIndex(), 0);
    ASSERT_TRUE(Tap("UIPVE", "爬塔按钮"));
    EXPECT_EQ(Toast(), "暂未开放");
    Player().getPlayerData().MainRoleEntity.level = 30;
    screen->CheckTiaoZhan();
    EXPECT_EQ(Text(screen->tiaoZhanLimit_Text), "");
    EXPECT_TRUE(screen->tiaoZanBtn->Enabled());
}

}  // namespace
}  // namespace arpg::screens
