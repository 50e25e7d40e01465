// The arena screen and the rank lists over the game scene, their requests counted at the
// scripted game server.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HubFixture.h"
#include "model/ItemEntity.h"
#include "model/RankItem.h"
#include "platform/engine/Clock.h"
#include "platform/runtime/OleDate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Loader.h"
#include "platform/ui/PageController.h"
#include "platform/ui/Panel.h"
#include "screens/UIBuyPanel.h"
#include "screens/UIPVPPanel.h"
#include "screens/UIRankListPanel.h"

namespace arpg::screens {
namespace {

// Checks when the arena and rank screens ask the server for data, and how they draw what they
// hold. The fixture keeps a pointer to both screens; tests run frames and count the packets the
// scripted server received under an id. Those counts run on through a test, so a later expectation
// includes the earlier requests. Drawing tests skip the reply: they put entries into PVPList or
// RankList, call Flush or Select, and read the widgets back by their layout path. The rank lists
// are timed by the server clock, which the last tests move by hand.
constexpr uint32_t kOpponents = 91001;
constexpr uint32_t kStartFight = 91002;
constexpr uint32_t kPowerRanks = 80001;
constexpr uint32_t kArenaRanks = 80004;
// In milliseconds, the unit of the clock helpers it is added to.
constexpr int64_t kMinute = 60'000;

// The id matters just where a row starts a fight, since it is what the request carries; other rows
// leave it at 0.
model::RankItem Entry(int32_t rank, std::string name, int32_t lv, int32_t power, int32_t id = 0) {
    model::RankItem item;
    item.rank = rank;
    item.name = std::move(name);
    item.lv = lv;
    item.power = power;
    item.id = id;
    item.job = 2;  // the field's hunter, icon "role_2"
    return item;
}

// Every value follows from the index, so a row's expected text can be worked out from its number:
// entry 4 has rank 5, level 34 and power 1004.
std::vector<model::RankItem> Entries(int32_t n) {
    std::vector<model::RankItem> out;
    for (int32_t i = 0; i < n; ++i)
        out.push_back(Entry(i + 1, "玩家" + std::to_string(i + 1), 30 + i, 1000 + i));
    return out;
}

class ArenaScreens : public HubTest {
protected:
    // The base set-up has to run before the two screens are looked up. A failed ASSERT here makes
    // gtest skip the test body, so tests use both pointers without checking them.
    void SetUp() override {
        HubTest::SetUp();
        arena = UIPVPPanel::Instance();
        ranks = UIRankListPanel::Instance();
        ASSERT_TRUE(arena && arena->IsBound());
        ASSERT_TRUE(ranks && ranks->IsBound());
    }

    // Returns the live player data, looked up again at each call, so a test's change is what the
    // screen reads at its next redraw.
    static model::PlayerData& Data() { return model::UserData::Instance()->GamePlayer->getPlayerData(); }
    static void SetLevel(int32_t level) { Data().MainRoleEntity.level = level; }
    size_t Count(uint32_t id) { return Received(id).size(); }
    // A widget of the screen's layout by path, shown or not.
    static ui::Widget* In(std::string_view screen, const std::string& path) {
        ui::Panel* panel = ui::Stage::Main().FindPanel(screen);
        return panel ? panel->Root().Find(path) : nullptr;
    }
    static ui::Widget* RowWidget(std::string_view screen, std::string_view list, int row,
                                 std::string_view name) {
        // The row number is a step of the path: row 0 of the list "玩家列表" has its name at
        // "玩家列表/0/用户名".
        return In(screen, std::string(list) + "/" + std::to_string(row) + "/" + std::string(name));
    }
    static std::string RowText(std::string_view screen, std::string_view list, int row,
                               std::string_view name) {
        const ui::Widget* w = RowWidget(screen, list, row, name);
        return w && w->TextOrNull() ? *w->TextOrNull() : std::string("<none>");
    }
    static std::string Text(std::string_view screen, const std::string& path) {
        const ui::Widget* w = In(screen, path);
        return w && w->TextOrNull() ? *w->TextOrNull() : std::string("<none>");
    }
    // Gives the first 64-bit field of every fight request in order of arrival. The rest of the
    // message is not read, so Finish is not called.
    std::vector<int64_t> FightOpponents() {
        std::vector<int64_t> out;
        for (transport::QvNwkPacket& packet : Received(kStartFight)) {
            protocol::MessageReader in(packet);
            out.push_back(in.ReadInt64());
        }
        return out;
    }

    UIPVPPanel* arena = nullptr;
    UIRankListPanel* ranks = nullptr;
};

TEST_F(ArenaScreens, BelowTheUnlockLevelOnlyTheToastShowsAndNothingIsAsked) {
    // One below the level the toast names; the next test opens the screen at exactly 20.
    SetLevel(19);
    arena->OpenPanel();
    app_.Step();
    EXPECT_EQ(Toast(), "20级解锁斗法功能");
    EXPECT_FALSE(arena->IsShown());
    EXPECT_EQ(Count(kOpponents), 0u);
}

TEST_F(ArenaScreens, EachOpeningAsksForTheOpponentsOnceAndFramesAskForNothing) {
    SetLevel(20);
    arena->OpenPanel();
    EXPECT_TRUE(arena->IsShown());
    // 200 frames would bring out a request repeated per frame or by a short timer. Opening again
    // below does ask again, which makes two in total.
    app_.Step(200);
    EXPECT_EQ(Count(kOpponents), 1u);
    arena->ClosePanel();
    arena->OpenPanel();
    app_.Step(200);
    EXPECT_EQ(Count(kOpponents), 2u);
}

TEST_F(ArenaScreens, CountsHonourAndRowsFollowTheReply) {
    SetLevel(20);
    arena->OpenPanel();
    // Changed after the screen opened, so the line can show 3 only if Flush reads the player data
    // afresh.
    Data().stateEntity.pvpDayTimes = 3;
    arena->PVPList = {Entry(1, "甲", 25, 123456, 501), Entry(2, "乙", 21, 9999, 502)};
    arena->Flush();
    EXPECT_EQ(TextIn("UIPVPPanel", "次数"), "次数:3/10");
    EXPECT_EQ(TextIn("UIPVPPanel", "荣誉点数"), "荣誉:0");  // no honour item yet
    ASSERT_EQ(arena->_list->RowCount(), 2);
    EXPECT_EQ(RowText("UIPVPPanel", "玩家列表", 0, "排名"), "排名:1");
    EXPECT_EQ(RowText("UIPVPPanel", "玩家列表", 0, "用户名"), "甲");
    // From 10000 up the power is given in units of 万 with two decimals: 123456 / 10000 = 12.3456,
    // shown as 12.35. The second row's 9999 stays a plain number.
    EXPECT_EQ(RowText("UIPVPPanel", "玩家列表", 0, "战力"), "战力:12.35万");
    EXPECT_EQ(RowText("UIPVPPanel", "玩家列表", 1, "战力"), "战力:9999");
    EXPECT_EQ(RowText("UIPVPPanel", "玩家列表", 0, "等级"), "lV.25");
    EXPECT_EQ(RowText("UIPVPPanel", "玩家列表", 0, "工会"), "");
    EXPECT_EQ(RowWidget("UIPVPPanel", "玩家列表", 0, "头像")->As<ui::Loader>()->Url(), "role_2");

    // Beyond 32 bits the honour still reads as the player holds it.
    Data().addItemEntity(std::make_unique<model::ItemEntity>(model::SysBasicCfg::RongYuId, 5'000'000'123));
    // FlushData has to renew the honour line without a full Flush. Cut to 32 bits, the amount
    // would read 705032827.
    arena->FlushData();
    EXPECT_EQ(TextIn("UIPVPPanel", "荣誉点数"), "荣誉:5000000123");
}

TEST_F(ArenaScreens, ARowStartsOneFightPerRefresh) {
    SetLevel(20);
    arena->OpenPanel();
    arena->PVPList = {Entry(1, "甲", 25, 100, 501), Entry(2, "乙", 21, 100, 502)};
    arena->Flush();
    // Row 1 holds opponent 502. The tap both closes the screen and sends the fight.
    ASSERT_TRUE(Tap("UIPVPPanel", "玩家列表/1/n7"));
    EXPECT_FALSE(arena->IsShown());
    // The same view again (the screen is closed, so by code): spent.
    arena->_listObj.At(1)->OnClick();
    // Still one request: the view remembers that it was used, even when its handler is called
    // directly.
    EXPECT_EQ(FightOpponents(), (std::vector<int64_t>{502}));

    // A refresh makes new views, which may start a fight again.
    arena->OpenPanel();
    // PVPList still holds the same two entries, so it is the redraw, not new data, that makes the
    // rows usable again.
    arena->Flush();
    ASSERT_TRUE(Tap("UIPVPPanel", "玩家列表/0/n7"));
    EXPECT_EQ(FightOpponents(), (std::vector<int64_t>{502, 501}));

    // While an arena fight runs a tap only says so.
    arena->OpenPanel();
    arena->Flush();
    // Set after the redraw, so the row has to look at the running battle when it is tapped, not
    // when it is drawn.
    manager->SetBattleType(battle::GameManage2d::BattleKind::BATTLE_PVP_ARENA);
    ASSERT_TRUE(Tap("UIPVPPanel", "玩家列表/0/n7"));
    app_.Step();
    EXPECT_EQ(Toast(), "正在竞技中");
    // A refused tap leaves the screen open and sends no third request, unlike the tap that starts
    // a fight.
    EXPECT_TRUE(arena->IsShown());
    EXPECT_EQ(FightOpponents().size(), 2u);
}

TEST_F(ArenaScreens, TheRankButtonOpensTheArenaTabAndThePurchaseTheFightsPicker) {
    SetLevel(20);
    arena->OpenPanel();
    ASSERT_TRUE(Tap("UIPVPPanel", "购买斗法次数"));
    auto* picker = UIBuyPanel::Instance();
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->IsShown());
    EXPECT_EQ(picker->buyEnum, BuyEnum::PVPTime);
    picker->ClosePanel();

    ASSERT_TRUE(Tap("UIPVPPanel", "查看按钮"));
    EXPECT_TRUE(ranks->IsShown());
    // Tab 1 draws from PVPList, tab 0 from RankList.
    EXPECT_EQ(ranks->index, 1);
    EXPECT_EQ(ranks->_listTitle->RowAt(1)->Controller("button")->SelectedIndex(), 3);
}

TEST_F(ArenaScreens, RankRowsShowEveryEntryButTheLastWhichGivesThePlayersRank) {
    struct Case {
        int32_t entries;
        int32_t filled;
    };
    // The last entry is the player's own and gets no row. Five entries fill four rows; fourteen
    // leave thirteen, of which ten are shown. The rank line comes from that last entry: with five
    // entries it reads 5 on the arena tab and 6 on the fight-power tab.
    const Case cases[] = {{1, 0}, {5, 4}, {11, 10}, {14, 10}};
    for (const int32_t tab : {0, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(fmt::format("tab {} with {} entries", tab, c.entries));
            // The list of the other tab is emptied, so drawing from the wrong one would give
            // placeholders where names are expected.
            ranks->RankList = tab == 0 ? Entries(c.entries) : std::vector<model::RankItem>{};
            ranks->PVPList = tab == 1 ? Entries(c.entries) : std::vector<model::RankItem>{};
            // Select redraws at once from the lists held; the screen is not opened here, and its
            // widgets can be read all the same.
            ranks->Select(tab);
            for (int row = 0; row < UIRankListPanel::kRows; ++row) {
                SCOPED_TRACE(row);
                auto text = [&](std::string_view name) {
                    return RowText("UIRankListPanel", "玩家列表", row, name);
                };
                const auto* icon = RowWidget("UIRankListPanel", "玩家列表", row, "头像")->As<ui::Loader>();
                if (row < c.filled) {
                    EXPECT_EQ(text("用户名"), "玩家" + std::to_string(row + 1));
                    EXPECT_EQ(text("等级"), "LV." + std::to_string(30 + row));
                    EXPECT_EQ(text("战力"), "战斗力:" + std::to_string(1000 + row));
                    EXPECT_EQ(icon->Url(), "role_2");
                } else {
                    // Placeholders must also overwrite older content: the second tab starts with
                    // one entry right after the first tab had filled ten rows, so names, power and
                    // icons have to be cleared.
                    EXPECT_EQ(text("用户名"), "虚位以待");
                    EXPECT_EQ(text("等级"), "LV.0");
                    EXPECT_EQ(text("战力"), "-");
                    EXPECT_TRUE(icon->Empty());
                }
                EXPECT_EQ(text("排名"), "排名:" + std::to_string(row + 1));  // row i is rank i + 1
            }
            // The last entry's rank; the fight-power list counts from 0.
            EXPECT_EQ(Text("UIRankListPanel", "排名"), "我的排名:" + std::to_string(c.entries + (tab == 0)));
        }
    }
    // Medal frames for the first three rows, the plain frame and a number after them.
    EXPECT_EQ(ranks->_list->RowAt(2)->Controller("c1")->SelectedIndex(), 2);
    EXPECT_EQ(ranks->_list->RowAt(3)->Controller("c1")->SelectedIndex(), 3);
    // The number is the row index plus one, here 3 + 1.
    EXPECT_EQ(RowText("UIRankListPanel", "玩家列表", 3, "n"), "4");
}

TEST_F(ArenaScreens, TheRankLineShowsThePlayerAndAnEmptyListKeepsTheRankShown) {
    // Chosen before opening, so the screen comes up on the arena tab.
    ranks->index = 1;
    ranks->OpenPanel();
    app_.Step();
    // Filled after the first frame has sent its two requests, so the entries do not depend on a
    // reply.
    ranks->PVPList = Entries(3);
    ranks->Flush();
    EXPECT_EQ(Text("UIRankListPanel", "角色名"), Data().MainRoleEntity.name);
    EXPECT_EQ(Text("UIRankListPanel", "等级"), "LV.1");
    EXPECT_TRUE(Text("UIRankListPanel", "战力").starts_with("战斗力:"));
    // Without a last entry there is no rank to read, so the 3 from the redraw before stays.
    ranks->PVPList.clear();
    ranks->Select(1);
    EXPECT_EQ(Text("UIRankListPanel", "排名"), "我的排名:3");
    // Tabs redraw from the lists held, asking for nothing.
    ASSERT_TRUE(Tap("UIRankListPanel", "排行类型/0"));
    app_.Step();
    EXPECT_EQ(ranks->index, 0);
    // Page 3 of the button controller marks the chosen tab and page 0 the other, so a switch has
    // to change both rows.
    EXPECT_EQ(ranks->_listTitle->RowAt(0)->Controller("button")->SelectedIndex(), 3);
    EXPECT_EQ(ranks->_listTitle->RowAt(1)->Controller("button")->SelectedIndex(), 0);
    EXPECT_EQ(Count(kPowerRanks), 1u);  // the first frame's only
    EXPECT_EQ(Count(kArenaRanks), 1u);
}

TEST_F(ArenaScreens, RankListsAreAskedForAtMostOnceEveryFiveMinutesOfServerTimeWhileShown) {
    const int64_t server = DeviceMillis();
    // Server and device start on the same time; from here on the test moves only the server clock.
    SetServerClock(server);
    ranks->OpenPanel();
    app_.Step(100);
    ranks->ClosePanel();
    ranks->OpenPanel();  // reopened within five minutes: the lists held
    app_.Step(100);
    EXPECT_EQ(Count(kPowerRanks), 1u);
    EXPECT_EQ(Count(kArenaRanks), 1u);
    // Exactly five minutes is not enough, the limit has to be passed; one second more, below,
    // brings the second request for both lists.
    SetServerClock(server + 5 * kMinute);
    app_.Step(10);
    EXPECT_EQ(Count(kPowerRanks), 1u);  // not yet past
    SetServerClock(server + 5 * kMinute + 1000);
    app_.Step(10);
    EXPECT_EQ(Count(kPowerRanks), 2u);
    EXPECT_EQ(Count(kArenaRanks), 2u);
    ranks->ClosePanel();
    // Long overdue by now, so only being hidden can hold the request back.
    SetServerClock(server + 20 * kMinute);
    app_.Step(10);
    EXPECT_EQ(Count(kPowerRanks), 2u);  // hidden: no poll
}

TEST_F(ArenaScreens, TheFirstShownFrameAsksWithTheDeviceClockAheadOfTheServer) {
    // A screen that took its first due time from the device clock would wait too long. With the
    // device 3 minutes ahead, a start of device time minus one minute lies 2 minutes in the
    // server's future, and the first frame would ask for nothing.
    struct Case {
        bool syncedFirst;  // the time sync came before the screen was made
        int64_t ahead;
    };
    for (const Case c : {Case{true, 3 * kMinute}, Case{true, 10 * kMinute}, Case{false, 3 * kMinute}}) {
        SCOPED_TRACE(fmt::format("synced first {}, {} ms ahead", c.syncedFirst, c.ahead));
        // The old screen goes first, with a frame to let the removal take effect, so that the new
        // one is made while no other exists.
        ranks->Object().Destroy();
        app_.Step();
        // Clears the synchronised time left by the case before; otherwise the unsynced case would
        // start out synced.
        battle::GameManage2d::CurDateTimeOA = 0.0;
        if (c.syncedFirst) SetServerClock(DeviceMillis() - c.ahead);
        auto* fresh = &engine::World::Create("UIRankListPanel").Add<UIRankListPanel>();
        ASSERT_TRUE(fresh->IsBound());
        // For the unsynced case this is the first time sync, and it arrives when the screen
        // already exists.
        SetServerClock(DeviceMillis() - c.ahead);
        if (c.syncedFirst) {
            // It starts a minute before the server's now, not the device's.
            EXPECT_EQ(runtime::MillisFromDateTime(fresh->UpDtaeTime),
                      runtime::MillisFromDateTime(battle::GameManage2d::CurDateTime()) - kMinute);
        }
        // Requests of the earlier cases are still counted, so the case looks at the increase.
        const size_t before = Count(kPowerRanks);
        fresh->OpenPanel();
        app_.Step();
        EXPECT_EQ(Count(kPowerRanks), before + 1);
        // UpDtaeTime is the moment after which the next request is due; asking moves it to five
        // minutes past the server's now.
        EXPECT_EQ(runtime::MillisFromDateTime(fresh->UpDtaeTime),
                  runtime::MillisFromDateTime(battle::GameManage2d::CurDateTime()) + 5 * kMinute);
        // The fixture's pointer must follow the living screen, because the next round destroys the
        // screen through it.
        ranks = fresh;
    }
}

}  // namespace
}  // namespace arpg::screens
