// The game service's equipment rolls and prices on the sample tables, each draw scripted.

#include "server/game/EquipRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <utility>
#include <vector>

#include "gamedata/EquipTables.h"
#include "platform/runtime/AssetFolder.h"
#include "server/GameTables.h"
#include "support/BuildPaths.h"

namespace arpg::server {
namespace {

// Hands out queued values and records each range asked for; a draw with nothing queued
// fails the test (the rule drew more often than the case expects).
class Script final : public model::RandomSource {
public:
    explicit Script(std::vector<int32_t> values) : values_(values.begin(), values.end()) {}
    std::vector<std::pair<int32_t, int32_t>> ranges;
    [[nodiscard]] size_t Left() const { return values_.size(); }

protected:
    int32_t DoRandomNumber(int32_t lower, int32_t upper) override {
        ranges.emplace_back(lower, upper);
        if (values_.empty()) {
            ADD_FAILURE() << "unexpected draw in [" << lower << ", " << upper << ")";
            return lower;
        }
        const int32_t value = values_.front();
        values_.pop_front();
        return value;
    }

private:
    std::deque<int32_t> values_;
};

class EquipRulesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { GameTables::Load(runtime::AssetFolder(support::AssetsDir())); }

    static const gamedata::equipCfgEntity& Row(int32_t id) {
        const auto* row = gamedata::equipCfgDBModel::Instance().Get(id);
        if (!row) throw std::runtime_error("no equipment row " + std::to_string(id));
        return *row;
    }
};

// 10103: quality 3 (two refine slots), washStoneCost 3. 10104: quality 4 (three slots), its
// job-1 refine list the entries 1-4 (weight 10 each), 5-12 (8 each) and 28 (3), × 1000 once
// loaded, 107000 in all; every entry at most once on a piece.
constexpr int32_t kTwoSlots = 10103;
constexpr int32_t kThreeSlots = 10104;

TEST_F(EquipRulesTest, StonesDoubleWithEachLockedSlot) {
    EXPECT_EQ(RefineSlots(Row(kTwoSlots)), 2);
    EXPECT_EQ(RefineSlots(Row(10101)), 0);
    const std::pair<size_t, int64_t> cases[] = {{0, 3}, {1, 6}, {2, 12}};
    for (const auto& [locks, stones] : cases)
        EXPECT_EQ(RefineStoneCost(Row(kTwoSlots), locks), stones) << locks << " locks";
}

TEST_F(EquipRulesTest, RefineRollsEachOpenSlotByWeightAndLeavesTakenEntriesOut) {
    model::EquipEntity piece;
    piece.Id = 9;
    piece.equipId = kThreeSlots;
    piece.XiLianItemCount = 4;
    // Entry 1 at 0, entry 2 next (entry 1 is taken: 97000 left), the last entry at the top
    // of what is left (entries 1 and 2 taken: 87000).
    Script draws({0, 55, 0, 100, 86999, 1});
    const model::EquipEntity rolled = RollRefine(piece, Row(kThreeSlots), 1, {}, draws);
    EXPECT_EQ(rolled.addAttrType, (std::array<int32_t, 4>{1, 2, 28, 0}));
    EXPECT_EQ(rolled.addAttrValue, (std::array<int32_t, 4>{55, 100, 1, 0}));
    EXPECT_EQ(rolled.Id, 9);
    EXPECT_EQ(rolled.XiLianItemCount, 4);
    const std::vector<std::pair<int32_t, int32_t>> ranges{{0, 107000}, {1, 101},   {0, 97000},
                                                          {1, 101},    {0, 87000}, {1, 101}};
    EXPECT_EQ(draws.ranges, ranges);
}

TEST_F(EquipRulesTest, RefineKeepsLockedSlotsAndTheirEntries) {
    model::EquipEntity piece;
    piece.equipId = kThreeSlots;
    piece.addAttrType = {5, 6, 7, 0};
    piece.addAttrValue = {90, 80, 70, 0};
    const int32_t locked[] = {1};
    // Entry 6 is kept (99000 left): 39999 is the last of entry 4, 40000 the first of entry 5.
    Script draws({40000, 10, 0, 20});
    const model::EquipEntity rolled = RollRefine(piece, Row(kThreeSlots), 1, locked, draws);
    EXPECT_EQ(rolled.addAttrType, (std::array<int32_t, 4>{5, 6, 1, 0}));
    EXPECT_EQ(rolled.addAttrValue, (std::array<int32_t, 4>{10, 80, 20, 0}));
    ASSERT_EQ(draws.ranges.size(), 4u);
    EXPECT_EQ(draws.ranges[0].second, 99000);
    EXPECT_EQ(draws.ranges[2].second, 91000);  // entries 5 and 6 taken

    Script edge({39999, 1, 0, 1});
    EXPECT_EQ(RollRefine(piece, Row(kThreeSlots), 1, locked, edge).addAttrType[0], 4);
}

TEST_F(EquipRulesTest, BaptizeRollsEverySecondarySlotInUseFromTheFourStatPoints) {
    model::EquipEntity piece;
    piece.equipId = kTwoSlots;  // four-stat points 3 to 9
    piece.secondaryAttrType = {1, 0, 3, 4};
    piece.secondaryAttrValue = {5, 0, 5, 5};
    Script draws({3, 8, 4});
    const arpg::protocol::IdValues changed = RollBaptize(piece, Row(kTwoSlots), draws);
    EXPECT_EQ(changed, (arpg::protocol::IdValues{{1, 3}, {3, 8}, {4, 4}}));
    EXPECT_EQ(piece.secondaryAttrValue, (std::array<int32_t, 4>{3, 0, 8, 4}));
    EXPECT_EQ(draws.ranges, (std::vector<std::pair<int32_t, int32_t>>(3, {3, 9})));

    model::EquipEntity bare;
    bare.equipId = kTwoSlots;
    Script none({});
    EXPECT_FALSE(CanBaptize(bare, Row(kTwoSlots)));
    EXPECT_TRUE(RollBaptize(bare, Row(kTwoSlots), none).empty());
}

TEST_F(EquipRulesTest, EnhanceChanceGrowsWithFailuresAndTheDrawMustFallBelowIt) {
    // Level 15: SuccessRate 3000, FailAddRate 500.
    const auto& row = *gamedata::EquipEnhaCfgDBModel::Instance().Get(15);
    struct Case {
        int32_t fails;
        int32_t draw;
        bool success;
    };
    const Case cases[] = {
        {0, 2999, true},  {0, 3000, false}, {2, 3999, true},
        {2, 4000, false}, {14, 9999, true}, {INT32_MAX, 9999, true},  // 3000 + 2^31 × 500 needs 64 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fails);
        Script draws({c.draw});
        EXPECT_EQ(RollEnhance(EnhanceChance(row, c.fails), draws), c.success);
        EXPECT_EQ(draws.ranges, (std::vector<std::pair<int32_t, int32_t>>{{0, 10000}}));
    }
    EXPECT_EQ(EnhanceChance(row, INT32_MAX), 3000 + int64_t{INT32_MAX} * 500);
}

TEST_F(EquipRulesTest, SaleValueAppliesTheRateToTheTotal) {
    // Three pieces of sell price 100: 255 at 85 %, the full 300 while no rate is set.
    EXPECT_EQ(SaleValue(300, 85), 255);
    EXPECT_EQ(SaleValue(300, 0), 300);
    EXPECT_EQ(SaleValue(7, 149), 10);
    EXPECT_EQ(SaleValue(int64_t{300} * 2'000'000'000, 149), int64_t{447} * 2'000'000'000);  // past 32 bits
}

TEST_F(EquipRulesTest, ANewRateIsDrawnOnlyOnceTheOldOneRanOut) {
    model::StateEntity state(runtime::DateTime{});
    state.NextRefreshfEquipSellRateTime = 100.0;
    state.RefreshfEquipSellRate = 80;
    state.RefreshfEquipSellRateCount = 3;
    Script none({});
    EXPECT_FALSE(RenewSellRateIfDue(state, 100.0, none));
    EXPECT_EQ(state.RefreshfEquipSellRate, 80);

    Script draw({149});
    EXPECT_TRUE(RenewSellRateIfDue(state, 100.25, draw));
    EXPECT_EQ(draw.ranges, (std::vector<std::pair<int32_t, int32_t>>{{50, 150}}));
    EXPECT_EQ(state.RefreshfEquipSellRate, 149);
    EXPECT_DOUBLE_EQ(state.NextRefreshfEquipSellRateTime, 101.25);
    EXPECT_EQ(state.RefreshfEquipSellRateCount, 3);  // counted by the server day, not by the rate

    state.NextRefreshfEquipSellRateTime = std::nan("");  // a broken record renews
    Script again({50});
    EXPECT_TRUE(RenewSellRateIfDue(state, 100.25, again));
    EXPECT_EQ(state.RefreshfEquipSellRate, 50);
}

}  // namespace
}  // namespace arpg::server
