/*
 * Checks the bulk sell popup with an equipment table, a server clock and a sale rate that the
 * fixture sets itself. Tests put pieces into the player's data, open the popup or redraw it with
 * FlushSell, and read back the row texts or the packets that reached the server. The clock is a
 * plain static value that moves only when a test writes it, so countdowns and due times are exact.
 * Taps on refresh and sell-all pass through a time guard and need the app stepped between them,
 * while taps on rows do not.
 */
#include "screens/UISellMorePanel.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EquipRows.h"
#include "HubFixture.h"
#include "battle/GameManage2d.h"
#include "gamedata/EquipTables.h"
#include "model/GamePlayer.h"
#include "model/GameUtil.h"
#include "model/ItemEntity.h"
#include "model/SysBasicCfg.h"
#include "model/UserData.h"
#include "platform/runtime/OleDate.h"
#include "platform/ui/Stage.h"
#include "platform/ui/TextField.h"
#include "screens/UITanChuangPanel.h"
#include "screens/UITipPanel.h"

namespace arpg::screens {
namespace {

constexpr uint32_t kSell = 100013;
constexpr uint32_t kSellRate = 3000001;
// The server clock of every test: 2026-12-31 12:00:00.
constexpr runtime::DateTime kNow{2026, 12, 31, 12, 0, 0, 0};

// Pieces of this field: quality 1 to 5 for every profession, and a warrior's sword of
// quality 3 (the field's hero is a hunter).
constexpr int32_t kPlain = 20001, kFine = 20002, kRare = 20003, kLegend = 20004, kMyth = 20005,
                  kSword = 20013;

class SellPopup : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        using equiprows::Row;
        // The last column is the piece's price, which the row sums add up, and the one before it
        // is the profession, with 0 for any. Quality is the column after the part.
        assets_.WriteTable(
            "equipCfg",
            equiprows::Table({Row(kPlain, "凡盔", 1, 1, 1, 0, 10), Row(kFine, "下盔", 1, 2, 1, 0, 100),
                              Row(kRare, "中盔", 1, 3, 1, 0, 30), Row(kLegend, "上盔", 1, 4, 1, 0, 40),
                              Row(kMyth, "极盔", 1, 5, 1, 0, 50), Row(kSword, "中剑", 5, 3, 1, 1, 70)}));
        // The table just written counts only once the model has read it, so the load has to follow
        // WriteTable.
        gamedata::equipCfgDBModel::Instance().LoadData();
        // Times are OLE dates, doubles that count days: one hour is 1.0 / 24.0 and one second is
        // 1.0 / 86400.0.
        battle::GameManage2d::CurDateTimeOA = runtime::OleFromDateTime(kNow);
        State().RefreshfEquipSellRate = 85;
        State().NextRefreshfEquipSellRateTime = runtime::OleFromDateTime(kNow) + 1.0 / 24.0;  // in an hour
        // Gold is a stack of its own item, which this field's tables do not list.
        model::UserData::Instance()->GamePlayer->getPlayerData().addItemEntity(
            std::make_unique<model::ItemEntity>(model::SysBasicCfg::GoldId, 0));
        popup = UISellMorePanel::Instance();
        ASSERT_TRUE(popup && popup->IsBound());
    }
    void TearDown() override {
        // The clock is static and outlives the fixture, so it is put back to zero for whichever
        // test runs next.
        battle::GameManage2d::CurDateTimeOA = 0.0;
        HubTest::TearDown();
    }

    // Adds a piece with a fresh id, 1001 onwards, to the player's list, which owns it. The
    // returned reference stays good while more pieces are added, because the vector moves its
    // unique_ptrs and not the pieces they point to.
    model::EquipEntity& Piece(int32_t equipId, bool locked = false, int32_t stones = 0) {
        model::PlayerData& data = model::UserData::Instance()->GamePlayer->getPlayerData();
        auto piece = std::make_unique<model::EquipEntity>();
        piece->Id = ++lastId;
        piece->equipId = equipId;
        piece->IsILock = locked;
        piece->XiLianItemCount = stones;
        data.equipEntities.push_back(std::move(piece));
        return *data.equipEntities.back();
    }
    [[nodiscard]] std::string Row(int index, const char* widget) const {
        return popup->Sell_List->RowAt(index)->FindAs<ui::TextField>(widget)->Text();
    }
    [[nodiscard]] bool TapRow(int index) const {
        return popup->Sell_List->RowAt(index)->Find("回收按钮")->Tap();
    }
    // The second value of a sale names the group being sold. The first is 0 in all the sales these
    // tests expect, since they sell whole groups and not single pieces.
    std::vector<std::pair<int64_t, int32_t>> Sales() { return equiprows::Sales(Received(kSell)); }

    UISellMorePanel* popup = nullptr;
    int64_t lastId = 1000;
};

TEST_F(SellPopup, TheRateIsRedBelow60YellowBelow100AndGreenFrom100) {
    // Both sides of each border are listed: 59 and 60 for red to yellow, 99 and 100 for yellow to
    // green.
    const std::pair<int32_t, ui::Color> cases[] = {
        {0, UISellMorePanel::kRed},     {59, UISellMorePanel::kRed},    {60, UISellMorePanel::kYellow},
        {99, UISellMorePanel::kYellow}, {100, UISellMorePanel::kGreen}, {150, UISellMorePanel::kGreen},
    };
    popup->OpenPanel();
    for (const auto& [rate, colour] : cases) {
        SCOPED_TRACE(rate);
        State().RefreshfEquipSellRate = rate;
        // The popup stays open throughout; FlushSell alone has to pick up the new rate for both
        // the text and the colour.
        popup->FlushSell();
        EXPECT_EQ(popup->Sell_Rate_Text->Text(), fmt::format("当前回收价格比例:{0}%", rate));
        EXPECT_EQ(popup->Sell_Rate_Text->GetColor(), colour);
    }
    EXPECT_EQ(UISellMorePanel::kYellow, (ui::Color{1.0F, 235.0F / 255.0F, 4.0F / 255.0F, 1.0F}));
}

TEST_F(SellPopup, RowsCountUnlockedPiecesNotWornAndShowTheirValueAtTheRate) {
    for (int i = 0; i < 3; ++i)
        (void)Piece(kFine);
    (void)Piece(kFine, true);                 // locked: never counted
    model::EquipEntity& worn = Piece(kFine);  // worn: never counted
    // Being worn is recorded in the main role's slots by id, not on the piece itself, so the piece
    // looks like the three counted ones until the popup compares ids.
    model::UserData::Instance()->GamePlayer->getPlayerData().MainRoleEntity.equips[0] = worn.Id;
    (void)Piece(kSword);  // quality 3, and a warrior's
    (void)Piece(kRare);
    (void)Piece(999999);  // no table row: left out
    popup->OpenPanel();
    EXPECT_TRUE(popup->IsShown());
    EXPECT_TRUE(BackdropShown());

    struct Case {
        int32_t rate;
        // One entry for each row of the popup, five qualities and then other professions. The loop
        // below runs to kRows, which must not exceed these six.
        const char* names[6];
        const char* values[6];
    };
    // At rate 85 the three fine pieces give 300 * 85 / 100 = 255. The sword counts twice, in its
    // quality row, where 30 + 70 = 100 gives 85, and in the last row, where 70 gives 59.5 and the
    // fraction is dropped.
    const Case cases[] = {
        {85,
         {"凡品X0", "下品X3", "中品X2", "上品X0", "极品X0", "非本职业X1"},
         {"0", "255", "85", "0", "0", "59"}},
        // Below 1 the rate is ignored: the plain sum.
        {0,
         {"凡品X0", "下品X3", "中品X2", "上品X0", "极品X0", "非本职业X1"},
         {"0", "300", "100", "0", "0", "70"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        State().RefreshfEquipSellRate = c.rate;
        popup->FlushSell();
        for (int row = 0; row < UISellMorePanel::kRows; ++row) {
            EXPECT_EQ(Row(row, "装备名字"), c.names[row]) << row;
            EXPECT_EQ(Row(row, "金币值"), c.values[row]) << row;
        }
    }
    // A sum past the 64-bit range at any rate gives the largest value, not a wrapped one.
    EXPECT_EQ(UISellMorePanel::SaleValue(int64_t{1} << 62, 200), std::numeric_limits<int64_t>::max());
    // At 200 percent, 2^62 becomes 2^63, one more than an int64 can hold, hence the cap. Here 7 at
    // 150 percent is 10.5 and comes out as 10.
    EXPECT_EQ(UISellMorePanel::SaleValue(7, 150), 10);

    ASSERT_TRUE(Tap("UISellMorePanel", "返回按钮"));
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(BackdropShown());
}

TEST_F(SellPopup, ADueRateShowsWaitingAndAsksTheServerOnceNotEveryFrame) {
    popup->OpenPanel();
    EXPECT_EQ(popup->Sell_Time_Text->Text(), "回收比例变更时间:01:00:00");
    // The clock moves to 90 seconds before the due time, so the text must read one minute and
    // thirty seconds.
    battle::GameManage2d::CurDateTimeOA = runtime::OleFromDateTime(kNow) + 1.0 / 24.0 - 90.0 / 86400.0;
    app_.Step();  // the countdown ticks with the server clock, frame by frame
    EXPECT_EQ(popup->Sell_Time_Text->Text(), "回收比例变更时间:00:01:30");
    EXPECT_TRUE(Received(kSellRate).empty());

    // Two hours after the start is one hour past the due time, so this frame has to send the
    // request.
    battle::GameManage2d::CurDateTimeOA = runtime::OleFromDateTime(kNow) + 2.0 / 24.0;
    app_.Step();
    EXPECT_EQ(popup->Sell_Time_Text->Text(), UISellMorePanel::kWaitingText);
    // Until the reply, a provisional day on the server clock keeps it from asking again.
    EXPECT_DOUBLE_EQ(State().NextRefreshfEquipSellRateTime, battle::GameManage2d::CurDateTimeOA + 1.0);
    // The clock stands still during these frames, so the due time stays a day ahead and the
    // request count must stay at one.
    for (int frame = 0; frame < 100; ++frame)
        app_.Step();
    EXPECT_EQ(Received(kSellRate).size(), 1u);

    // Closed, the popup asks nothing, however late it is.
    ASSERT_TRUE(Tap("UISellMorePanel", "返回按钮"));
    // A due time of zero lies far in the past, so an open popup would ask on its next frame.
    State().NextRefreshfEquipSellRateTime = 0.0;
    for (int frame = 0; frame < 20; ++frame)
        app_.Step();
    EXPECT_EQ(Received(kSellRate).size(), 1u);
}

TEST_F(SellPopup, RefreshesAreFreeThreeTimesThenCostGoldAndShareTheGuardWithSellAll) {
    model::GamePlayer& player = *model::UserData::Instance()->GamePlayer;
    popup->OpenPanel();
    struct Case {
        int32_t used;
        int64_t gold;
        const char* text;
        bool sends;
    };
    // The free text shows what is left, so 2 used of 3 reads 1/3. From the third use on, a refresh
    // costs 50 gold: 49 is refused with a message and no packet, and exactly 50 is enough.
    const Case cases[] = {
        {2, 0, "免费:1/3", true},
        {3, 49, "仙石刷新:49/50", false},
        {3, 50, "仙石刷新:50/50", true},
    };
    // Received keeps the packets of earlier cases, so the expected number is a running total: 1,
    // 1, then 2.
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        State().RefreshfEquipSellRateCount = c.used;
        player.setGold(c.gold);
        popup->FlushSell();
        EXPECT_EQ(popup->Sell_GoldCost_Text->Text(), c.text);
        if (c.used >= 3) {
            EXPECT_EQ(popup->Sell_GoldCost_Text->GetColor(),
                      c.gold >= 50 ? UISellMorePanel::kGreen : UISellMorePanel::kRed);
        }
        // The pause outlasts the 200 ms guard started by the previous case's tap, which would
        // otherwise swallow this one.
        app_.StepSeconds(0.25);
        ASSERT_TRUE(Tap("UISellMorePanel", "刷新按钮"));
        if (c.sends) ++sent;
        EXPECT_EQ(Received(kSellRate).size(), sent);
        if (!c.sends) {
            EXPECT_EQ(Toast(), UISellMorePanel::kNoGoldText);
        }
    }
    // Sell-all within 200 ms of the last refresh tap is dropped; after it, it sells.
    (void)Piece(kPlain);
    // No time has passed since the last refresh tap, so this tap falls inside the guard although
    // it is a different button.
    ASSERT_TRUE(Tap("UISellMorePanel", "一键回收按钮"));
    EXPECT_TRUE(Sales().empty());
    app_.StepSeconds(0.25);
    ASSERT_TRUE(Tap("UISellMorePanel", "一键回收按钮"));
    EXPECT_EQ(Sales(), (std::vector<std::pair<int64_t, int32_t>>{{0, UISellMoreItem::kSellAll}}));
}

TEST_F(SellPopup, AGroupLosingRefineStonesAsksFirstAndOthersSellAtOnce) {
    (void)Piece(kPlain);
    (void)Piece(kLegend, false, 7);  // stones that a sale would not give back
    (void)Piece(kSword);
    popup->OpenPanel();
    // Rows 0 and 5 hold pieces without stones, so their sales go out at once. The three taps
    // follow each other with no pause, and the repeated one on row 0 is sent again.
    ASSERT_TRUE(TapRow(0));
    ASSERT_TRUE(TapRow(5));  // rows have no guard
    ASSERT_TRUE(TapRow(0));
    EXPECT_EQ(Sales(), (std::vector<std::pair<int64_t, int32_t>>{
                           {0, 1}, {0, UISellMoreItem::kSellOtherProfession}, {0, 1}}));

    ASSERT_TRUE(TapRow(3));
    const UITipPanel* tip = UITipPanel::Instance();
    ASSERT_TRUE(tip->IsShowing());
    EXPECT_EQ(tip->ContentText(), "回收装备将损失[color=#ffff00]7[/color]洗练石");
    EXPECT_EQ(Sales().size(), 3u);  // nothing sent before the confirmation
    ASSERT_TRUE(Tap("UITipPanel", "确定按钮"));
    // Quality groups are sent by their quality, one more than the row index: row 3 sends 4, as row
    // 0 sent 1.
    EXPECT_EQ(Sales().back(), (std::pair<int64_t, int32_t>{0, 4}));
    EXPECT_TRUE(popup->IsShown());  // the confirmation leaves the popup and its backdrop
    EXPECT_TRUE(BackdropShown());

    // The backdrop's close-all closes the popup.
    CloseAsForAll(UISellMorePanel::kName);
    EXPECT_FALSE(popup->IsShown());
}

}  // namespace
}  // namespace arpg::screens
