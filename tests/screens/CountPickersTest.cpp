// The count pickers: purchases of fights and shop rows, sweeps and item use.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HubFixture.h"
#include "gamedata/ItemTables.h"
#include "model/ItemEntity.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextInput.h"
#include "screens/UIBuyPanel.h"
#include "screens/UITanChuangPanel.h"
#include "screens/UITiaoZhanSaoDangPanel.h"
#include "screens/UIUseItemPanel.h"

namespace arpg::screens {
namespace {

// Checks the popups in which a player picks a count: buying fights or shop rows, sweeping a stage
// and using items. Price and text rules are tested as plain functions. The popup tests set the
// live player state, open a popup, change its count by tapping, typing or holding, and confirm;
// then they compare the requests the scripted server received with the chosen count. The maximum
// comes from live state that may change while a popup is open, so several tests alter it between
// choosing and confirming. This small item table gives the popups their names.
constexpr const char* kItems =
    "Id\tname\titemType\tlevelLimit\tprofLimit\tprice\tDropLimit\tcontainItem\ticon\tdesc\tquality\tiNotShow"
    "\n"
    "1001\t仙石\t0\t0\t0\t0\t\t\tgold\td\t2\t1\n"
    "1002\t灵石\t0\t0\t0\t0\t\t\tcoin\td\t2\t1\n"
    "1011\t荣誉\t0\t0\t0\t0\t\t\thonour\td\t2\t1\n"
    "60001\t强化石\t0\t0\t0\t0\t\t\tstone\td\t2\t0\n"
    "60003\t洗练石\t0\t0\t0\t0\t\t\trefine\td\t2\t0\n";

class CountPickers : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        // The table has to be written before LoadData, which reads it. It is loaded again for each
        // test.
        assets_.WriteTable("itemCfg", kItems);
        gamedata::itemCfgDBModel::Instance().LoadData();
    }
    // The shop table is a singleton that outlives the fixture. It is emptied while rows_ still
    // owns the rows, so the next test does not meet the rows of this one.
    void TearDown() override {
        gamedata::shopCfgDBModel::Instance().LoadByServer({});
        gamedata::shopCfgDBModel::Instance().Shops2.clear();
        HubTest::TearDown();
    }
    static model::GamePlayer& Player() { return *model::UserData::Instance()->GamePlayer; }
    // A shop row as the server sends it, kept alive by the test.
    const gamedata::shopCfgEntity& ShopRow(int32_t id, int32_t currency, int32_t price, int32_t discount,
                                           int32_t num) {
        // Item and bundle size are the same for every row: 60001, three at a time, which is why
        // the popup later reads "X3" and "强化石".
        auto row = std::make_unique<gamedata::shopCfgEntity>();
        row->Id = id;
        row->type = 3;
        row->currency = currency;
        row->Price = price;
        row->discount = discount;
        row->Num = num;
        row->BuyItmeId = 60001;
        row->BuyItmeCount = 3;
        rows_.push_back(std::move(row));
        // The table is loaded with all rows made so far, not just the new one. Growing rows_ moves
        // the owning pointers but not the rows, so references returned earlier stay valid.
        std::vector<const gamedata::shopCfgEntity*> all;
        for (const auto& r : rows_)
            all.push_back(r.get());
        gamedata::shopCfgDBModel::Instance().LoadByServer(all);
        return *rows_.back();
    }
    static void Type(std::string_view screen, std::string text) {
        // The count input has the same path in the popups used here. A failed ASSERT leaves this
        // helper, not the test that called it.
        auto* input = ui::Stage::Main().FindIn(screen, "n14/n3")->As<ui::TextInput>();
        ASSERT_NE(input, nullptr);
        input->Type(std::move(text));
    }
    static bool Touch(std::string_view screen, std::string_view button, bool begin) {
        // A begin without an end leaves the button held, which is how a long press is made. False
        // means that the button was not found or did not take the touch.
        ui::Widget* w = ui::Stage::Main().FindIn(screen, std::string("n14/") + std::string(button));
        return w && (begin ? w->TouchBegin() : w->TouchEnd());
    }
    static bool OkEnabled() {
        return ui::Stage::Main().FindIn(UIBuyPanel::kName, "确定按钮")->As<ui::Button>()->Enabled();
    }
    // (first, second) i32 fields of each request of that id.
    std::vector<std::pair<int32_t, int32_t>> Pairs(uint32_t id) {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (transport::QvNwkPacket& packet : Received(id)) {
            protocol::MessageReader in(packet);
            // Read into a variable first: as two arguments of one call the reads could run in
            // either order and swap the fields.
            const int32_t first = in.ReadInt32();
            out.emplace_back(first, in.ReadInt32());
        }
        return out;
    }

    // Owns the shop rows handed to the table for as long as the test runs.
    std::vector<std::unique_ptr<gamedata::shopCfgEntity>> rows_;
};

TEST(BuyPrices, FightsEscalateAndTheMaximumIsTheLargestAffordableRun) {
    struct Case {
        const char* name;
        int64_t price;
        int32_t limit, bought;
        int64_t gold;
        int32_t max;
        int64_t costOfMax;
    };
    // The nth fight of the day costs n times the base price. With base 10 and two bought, the next
    // ones cost 30, 40 and 50, so 75 gold buys two for 70. With base 20 and none bought, all five
    // cost 20 + 40 + 60 + 80 + 100 = 300.
    const Case cases[] = {
        {"30 + 40 fit in 75, 50 more does not", 10, 5, 2, 75, 2, 70},
        {"exactly the running sum", 10, 5, 2, 70, 2, 70},
        {"all of the day bought", 10, 5, 5, 1000, 0, 0},
        {"more bought than the limit", 10, 5, 7, 1000, 0, 0},
        {"every fight left is covered", 20, 5, 0, 1000, 5, 300},
        {"not even the first", 10, 5, 0, 9, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t max = UIBuyPanel::FightMaxCount(c.price, c.limit, c.bought, c.gold);
        EXPECT_EQ(max, c.max);
        EXPECT_EQ(UIBuyPanel::FightCost(c.price, c.bought, max), c.costOfMax);
    }
    // A negative count costs nothing rather than giving gold back.
    EXPECT_EQ(UIBuyPanel::FightCost(10, 2, -3), 0);
}

TEST(BuyPrices, ShopUnitPriceRoundsUpTheSinglePrecisionProduct) {
    struct Case {
        int32_t price, discount;
        int64_t unit;
    };
    // The unit price is price times percent, rounded up: 7 at 50 is 3.5 and gives 4, 3 at 10 is
    // 0.3 and gives 1, 999 at 99 is 989.01 and gives 990. Whole results must stay as they are, and
    // zero stays zero.
    const Case cases[] = {
        {80, 15, 12},  // 1200 × 0.01 in double is 12.000000000000002, which would give 13
        {100, 100, 100}, {7, 50, 4}, {3, 10, 1}, {0, 50, 0}, {999, 99, 990},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.price << " x " << c.discount);
        EXPECT_EQ(UIBuyPanel::ShopUnitPrice(c.price, c.discount), c.unit);
    }
}

TEST(CountText, OnlyWholeNumbersCountAndTheRangeEndsAtTheInt32Limits) {
    struct Case {
        const char* text;
        int64_t count;
    };
    // The whole text has to be a number with an optional sign; a letter behind it or a space
    // before it makes it 0. Numbers outside the 32-bit range stop at its ends instead of wrapping
    // round.
    const Case cases[] = {{"12", 12}, {"abc", 0},
                          {"", 0},    {"-5", -5},
                          {"3x", 0},  {"+7", 7},
                          {"-", 0},   {"99999999999", 2147483647},
                          {" 4", 0},  {"-99999999999", -2147483648LL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CountPicker::ParseCount(c.text), c.count);
    }
}

TEST_F(CountPickers, ArenaFightsOpenCappedToWhatTheGoldCoversAndBuyTheChosenCount) {
    // With two bought the next fights cost 30 and 40, so 75 gold covers two although the daily
    // limit leaves three.
    State().pvpDayBuyTimes = 2;
    Player().setGold(75);
    UIBuyPanel& buy = *UIBuyPanel::Instance();
    buy.OpenPanel(UIBuyPanel::kArenaFights);
    ASSERT_TRUE(buy.IsShown());
    EXPECT_TRUE(BackdropShown());
    EXPECT_EQ(TextIn("UIBuyPanel", "描述"), "购买斗法次数");
    // The fight line counts what has been bought, 2 of 5. The line of a shop row counts what is
    // left instead.
    EXPECT_EQ(TextIn("UIBuyPanel", "每日次数限制"), "每日次数:2/5");
    EXPECT_EQ(TextIn("UIBuyPanel", "n14/n3"), "1");
    // Balance first, then the cost of the count chosen.
    EXPECT_EQ(TextIn("UIBuyPanel", "消耗数量"), "75/30");
    EXPECT_TRUE(Tap("UIBuyPanel", "n14/按钮2"));
    EXPECT_TRUE(Tap("UIBuyPanel", "n14/按钮2"));  // capped at 2
    EXPECT_EQ(buy.count.itemCount, 2);
    EXPECT_EQ(TextIn("UIBuyPanel", "消耗数量"), "75/70");
    EXPECT_TRUE(OkEnabled());
    EXPECT_TRUE(Tap("UIBuyPanel", "确定按钮"));
    // The second field is the count, so one request carries both fights.
    EXPECT_EQ(Pairs(100023), (std::vector<std::pair<int32_t, int32_t>>{{1, 2}}));
    EXPECT_FALSE(buy.IsShown());
    EXPECT_FALSE(BackdropShown());
}

TEST_F(CountPickers, WithEveryFightOfTheDayBoughtTheCountIsZeroAndOkRefuses) {
    // The limit is reached, so gold does not matter: the popup opens at 0 instead of 1.
    State().TiaoZhanDayBuyTimes = 5;
    Player().setGold(1000);
    UIBuyPanel& buy = *UIBuyPanel::Instance();
    buy.OpenPanel(UIBuyPanel::kChallengeTimes);
    EXPECT_EQ(TextIn("UIBuyPanel", "描述"), "购买挑战次数");
    EXPECT_EQ(buy.count.itemCount, 0);
    // The button still takes the tap here; it is the handler that refuses, warns and leaves the
    // popup open.
    EXPECT_TRUE(Tap("UIBuyPanel", "确定按钮"));
    EXPECT_EQ(Toast(), "无法购买");
    EXPECT_TRUE(buy.IsShown());
    EXPECT_TRUE(Received(100023).empty());
}

TEST_F(CountPickers, ShopRowMaximumFollowsBalanceAndDailyLimitButNeverFallsBelowOne) {
    struct Case {
        const char* name;
        int32_t currency, price, discount, num, boughtToday;
        int64_t balance;
        int32_t max;
        const char* dayLine;
    };
    // The maximum is the smaller of balance / unit price and what the daily limit leaves, but at
    // least 1. For the first row that is 100 / 12 = 8; for the second 1000 / 10 = 100, cut to 3 -
    // 1 = 2. A limit of 2147483647 counts as none and leaves the day line empty. The last row's
    // five thousand million stop at the largest 32-bit count.
    const Case cases[] = {
        {"80 at 15 percent costs 12: 100 gold buy 8", 2, 80, 15, 2147483647, 0, 100, 8, ""},
        {"the daily limit caps what is left", 1, 10, 100, 3, 1, 1000, 2, "每日次数:2/3"},
        {"limit reached still gives 1", 3, 10, 100, 3, 3, 1000, 1, "每日次数:0/3"},
        {"one affordable gives 1", 2, 50, 100, 2147483647, 0, 60, 1, ""},
        {"none affordable gives 1", 2, 50, 100, 2147483647, 0, 10, 1, ""},
        {"an unknown currency gives 1", 9, 10, 100, 2147483647, 0, 1000, 1, ""},
        {"a free row gives 1", 2, 0, 100, 2147483647, 0, 1000, 1, ""},
        {"no limit and a huge balance", 1, 1, 100, 2147483647, 0, 5'000'000'000, 2147483647, ""},
    };
    UIBuyPanel& buy = *UIBuyPanel::Instance();
    int32_t id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new id per case keeps its row and its count for today apart from those before.
        ++id;
        ShopRow(id, c.currency, c.price, c.discount, c.num);
        model::UserData::Instance()->DayBuyCountDic[id] = c.boughtToday;
        // Only the currency of the case is given a balance, so dividing the wrong one would bring
        // the maximum down to 1.
        Player().setGold(c.currency == 2 ? c.balance : 0);
        Player().setCoin(c.currency == 1 ? c.balance : 0);
        Player().setRongYu(c.currency == 3 ? c.balance : 0);
        buy.OpenPanel(id);
        ASSERT_TRUE(buy.IsShown());
        EXPECT_EQ(buy.GetMaxCount(), c.max);
        // The popup starts at 1 whatever the maximum is.
        EXPECT_EQ(buy.count.itemCount, 1);
        EXPECT_EQ(TextIn("UIBuyPanel", "每日次数限制"), c.dayLine);
        EXPECT_EQ(TextIn("UIBuyPanel", "次数"), "X3");
        EXPECT_EQ(TextIn("UIBuyPanel", "道具名"), "强化石");
        buy.ClosePanel();
    }
}

TEST_F(CountPickers, ShopRowBeyondTheBalanceShowsRedWithOkDisabledAndEachCurrencyWarns) {
    struct Case {
        int32_t currency;
        const char* toast;
    };
    const Case cases[] = {{1, "元宝不够"}, {2, "仙石不够"}, {3, "荣誉不够"}};
    UIBuyPanel& buy = *UIBuyPanel::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toast);
        // Price 80 at 15 percent is 12 a unit, more than the 5 held in each currency, so even the
        // smallest count is out of reach.
        ShopRow(200 + c.currency, c.currency, 80, 15, 2147483647);  // unit price 12
        Player().setGold(5);
        Player().setCoin(5);
        Player().setRongYu(5);
        buy.OpenPanel(200 + c.currency);
        EXPECT_EQ(TextIn("UIBuyPanel", "消耗数量"), "5/12");
        EXPECT_EQ(ui::Stage::Main().FindIn("UIBuyPanel", "消耗数量")->GetColor().r, 1.0f);
        EXPECT_FALSE(OkEnabled());
        // The button refuses taps; the handler itself still warns.
        app_.StepBy(0.25f);
        buy.OnBuy();
        EXPECT_EQ(Toast(), c.toast);
        // Exactly the price is enough. The setters alone do not redraw the popup, so the check
        // comes after a frame.
        Player().setGold(12);
        Player().setCoin(12);
        Player().setRongYu(12);
        app_.Step();  // the popup follows the live balance
        EXPECT_TRUE(OkEnabled());
        EXPECT_EQ(ui::Stage::Main().FindIn("UIBuyPanel", "消耗数量")->GetColor().g, 1.0f);
        buy.ClosePanel();
    }
    // Holds for all three currencies: neither the warning nor the later recovery has sent a
    // purchase.
    EXPECT_TRUE(Received(100023).empty());
}

TEST_F(CountPickers, AnUnknownShopRowOpensNothing) {
    UIBuyPanel::Instance()->OpenPanel(999);
    EXPECT_FALSE(UIBuyPanel::Instance()->IsShown());
    // The backdrop must stay away too, or it would lie over the game with no popup to close.
    EXPECT_FALSE(BackdropShown());
}

TEST_F(CountPickers, TypedCountsAreClampedToTheMaximum) {
    State().TiaoZhanDayTimes = 7;
    UITiaoZhanSaoDangPanel& sweep = *UITiaoZhanSaoDangPanel::Instance();
    sweep.OpenPanel(3001);
    struct Case {
        const char* typed;
        int32_t count;
    };
    // The maximum is 7. Text that is no number counts as 0, -3 is raised to 0, and the last entry
    // first stops at the 32-bit limit and then at 7.
    const Case cases[] = {{"4", 4}, {"letters", 0}, {"99", 7}, {"-3", 0}, {"99999999999999", 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type("UITiaoZhanSaoDangPanel", c.typed);
        EXPECT_EQ(sweep.count.itemCount, c.count);
        // The input is rewritten with the count that holds, so the player sees the clamped number
        // and not what was typed.
        EXPECT_EQ(TextIn("UITiaoZhanSaoDangPanel", "n14/n3"), std::to_string(c.count));
    }
}

TEST_F(CountPickers, HoldingMovesOneStepPerFrameAndStopsAtTheEnds) {
    State().TiaoZhanDayTimes = 12;
    UITiaoZhanSaoDangPanel& sweep = *UITiaoZhanSaoDangPanel::Instance();
    sweep.OpenPanel(3001);
    EXPECT_EQ(TextIn("UITiaoZhanSaoDangPanel", "剩余次数"), "今日剩余次数:12");
    // Pressed and not released: the count is then moved by the frames that follow.
    ASSERT_TRUE(Touch("UITiaoZhanSaoDangPanel", "按钮4", true));
    EXPECT_EQ(sweep.count.itemCount, 1);  // the touch itself does not step
    for (int frame = 1; frame <= 5; ++frame) {
        app_.Step();
        EXPECT_EQ(sweep.count.itemCount, 1 + frame);
    }
    // From 6 it takes six frames to reach 12; the other fourteen must not go beyond it.
    app_.Step(20);
    EXPECT_EQ(sweep.count.itemCount, 12);
    ASSERT_TRUE(Touch("UITiaoZhanSaoDangPanel", "按钮4", false));
    ASSERT_TRUE(Touch("UITiaoZhanSaoDangPanel", "按钮3", true));
    // Three frames take 12 down to 9. The other button was let go first, so only one direction is
    // held.
    app_.Step(3);
    EXPECT_EQ(sweep.count.itemCount, 9);
    ASSERT_TRUE(Touch("UITiaoZhanSaoDangPanel", "按钮3", false));
    // After the release further frames change nothing.
    app_.Step(3);
    EXPECT_EQ(sweep.count.itemCount, 9);
    EXPECT_EQ(TextIn("UITiaoZhanSaoDangPanel", "n14/n3"), "9");
    EXPECT_TRUE(Tap("UITiaoZhanSaoDangPanel", "确定按钮"));
    EXPECT_EQ(Pairs(100006), (std::vector<std::pair<int32_t, int32_t>>{{3001, 9}}));
    EXPECT_FALSE(BackdropShown());
}

TEST_F(CountPickers, ACountAboveAMaximumThatFellMeanwhileGoesOutLowered) {
    State().TiaoZhanDayTimes = 7;
    UITiaoZhanSaoDangPanel& sweep = *UITiaoZhanSaoDangPanel::Instance();
    sweep.OpenPanel(3001);
    // The count chosen here is valid at this moment; the state changes below without another
    // input, so confirming has to check it again.
    Type("UITiaoZhanSaoDangPanel", "7");
    State().TiaoZhanDayTimes = 0;  // a reply spent them all while the popup was open
    EXPECT_TRUE(Tap("UITiaoZhanSaoDangPanel", "确定按钮"));
    EXPECT_EQ(Toast(), "无法扫荡");
    EXPECT_TRUE(Received(100006).empty());
    State().TiaoZhanDayTimes = 3;
    Type("UITiaoZhanSaoDangPanel", "3");
    // One attempt fewer than chosen but not none: the request goes out lowered to 2 instead of
    // being refused.
    State().TiaoZhanDayTimes = 2;
    app_.StepBy(0.25f);
    EXPECT_TRUE(Tap("UITiaoZhanSaoDangPanel", "确定按钮"));
    EXPECT_EQ(Pairs(100006), (std::vector<std::pair<int32_t, int32_t>>{{3001, 2}}));

    UIUseItemPanel& use = *UIUseItemPanel::Instance();
    Player().getPlayerData().addItemEntity(std::make_unique<model::ItemEntity>(60001, 5));
    use.OpenPanel(60001);
    Type("UIUseItemPanel", "5");
    // The stack in the player's data shrinks from 5 to 1 under the open popup, so the same rule
    // must hold for using items.
    Player().getPlayerData().getItemByItemId(60001)->itemCount = 1;
    EXPECT_TRUE(Tap("UIUseItemPanel", "确定按钮"));
    EXPECT_EQ(Pairs(100030), (std::vector<std::pair<int32_t, int32_t>>{{60001, 1}}));
}

TEST_F(CountPickers, SweepWithoutAttemptsOpensAtZeroAndRefuses) {
    State().TiaoZhanDayTimes = 0;
    UITiaoZhanSaoDangPanel& sweep = *UITiaoZhanSaoDangPanel::Instance();
    sweep.OpenPanel(3001);
    // Opens at 0 rather than 1, and since the maximum is 0 as well, the plus button cannot raise
    // it.
    EXPECT_EQ(sweep.count.itemCount, 0);
    EXPECT_TRUE(Tap("UITiaoZhanSaoDangPanel", "n14/按钮2"));
    EXPECT_EQ(sweep.count.itemCount, 0);
    EXPECT_TRUE(Tap("UITiaoZhanSaoDangPanel", "确定按钮"));
    EXPECT_EQ(Toast(), "无法扫荡");
    // A refusal leaves the popup open, unlike a confirmed sweep.
    EXPECT_TRUE(sweep.IsShown());
    EXPECT_TRUE(Received(100006).empty());
}

TEST_F(CountPickers, UseItemCountsTheOwnedStackAndSendsOnce) {
    UIUseItemPanel& use = *UIUseItemPanel::Instance();
    // An item without a row in the item table opens nothing, whether or not a stack of it exists.
    use.OpenPanel(4242);  // no item row
    EXPECT_FALSE(use.IsShown());
    Player().getPlayerData().addItemEntity(std::make_unique<model::ItemEntity>(60001, 5));
    use.OpenPanel(60001);
    ASSERT_TRUE(use.IsShown());
    EXPECT_EQ(TextIn("UIUseItemPanel", "次数"), "拥有:5");
    EXPECT_EQ(TextIn("UIUseItemPanel", "道具名"), "强化石");
    Type("UIUseItemPanel", "5");
    EXPECT_TRUE(Tap("UIUseItemPanel", "确定按钮"));
    EXPECT_FALSE(use.IsShown());
    // One request holds the whole stack of five; it is not sent once per item.
    EXPECT_EQ(Pairs(100030), (std::vector<std::pair<int32_t, int32_t>>{{60001, 5}}));

    use.OpenPanel(60002);  // no row: the earlier item is not reopened
    EXPECT_FALSE(use.IsShown());
}

TEST_F(CountPickers, UseWithoutAStackRefuses) {
    UIUseItemPanel& use = *UIUseItemPanel::Instance();
    use.OpenPanel(60003);  // a row, but no stack
    // Having a row is enough to open the popup, but without a stack the maximum is 0 and so is the
    // count.
    EXPECT_EQ(use.count.itemCount, 0);
    EXPECT_TRUE(Tap("UIUseItemPanel", "确定按钮"));
    EXPECT_EQ(Toast(), "无法使用");
}

}  // namespace
}  // namespace arpg::screens
