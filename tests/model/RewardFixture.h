#pragma once
// A small world for the reward-rule tests: tiny config tables loaded from a temporary assets folder,
// a scripted random source, and a receiving player who is not the client's logged-in player (there
// is none), as on the server. Everything is reset afterwards.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "PlayerModelFixture.h"
#include "gamedata/EquipTables.h"
#include "gamedata/ItemTables.h"
#include "gamedata/RoleTables.h"
#include "gamedata/SkillTables.h"
#include "gamedata/format/TableRegistry.h"
#include "model/GamePlayer.h"
#include "model/MapRewardNet.h"
#include "model/OfflineAward.h"
#include "model/RandomSource.h"
#include "model/UserData.h"
#include "support/TableFixtures.h"

namespace arpg::model::fixture {

// Hands out the values a test queued and records every range asked for. A draw with nothing
// queued fails the test: the rule drew more often than the test expects.
class ScriptedSource final : public RandomSource {
public:
    explicit ScriptedSource(std::vector<int32_t> values = {}) : values_(values.begin(), values.end()) {}
    void Queue(int32_t value) { values_.push_back(value); }
    [[nodiscard]] const std::vector<std::pair<int32_t, int32_t>>& Ranges() const { return ranges_; }
    [[nodiscard]] std::size_t Left() const { return values_.size(); }

protected:
    int32_t DoRandomNumber(int32_t lower, int32_t upper) override {
        ranges_.emplace_back(lower, upper);
        if (values_.empty()) {
            ADD_FAILURE() << "unexpected draw in [" << lower << ", " << upper << ")";
            return lower;
        }
        const int32_t value = values_.front();
        values_.pop_front();
        EXPECT_TRUE(value >= lower && value < upper)
            << value << " outside [" << lower << ", " << upper << ")";
        return value;
    }

private:
    std::deque<int32_t> values_;
    std::vector<std::pair<int32_t, int32_t>> ranges_;
};

// 601 a quality-2 weapon with damage 10-20 / 30-40 and four-stat points 2-6, sold for 50;
// 602 a quality-1 helmet with one primary range and no four-stat points; 603 another quality-2
// piece.
inline constexpr const char* kRewardEquipCfg =
    "Id\tisDrop\tisOpen\tname\ticon\tpartName\tpart\tquality\tlevel\tsuitId\tprofession\tsellPrice\tsmeltGain"
    "\tforgeSmeltNeed\tequipAttr\tattrRange\tstar\twashCoinCost\twashStoneCost\tBaptize\n"
    "601\t0\t1\t长剑\tzb\t武器\t5\t2\t1\t0\t0\t50\t1\t10\t103_10_20,104_30_40\t2,6\t0\t100\t1\t\n"
    "602\t0\t1\t铁盔\tzb\t头部\t1\t1\t1\t0\t0\t50\t1\t10\t106_5_8\t\t0\t100\t1\t\n"
    "603\t0\t1\t玉佩\tzb\t法器\t6\t2\t1\t0\t0\t30\t1\t10\t107_8_12\t1,3\t0\t100\t1\t\n";
// Gold, coin and two tools.
inline constexpr const char* kRewardItemCfg =
    "Id\tname\titemType\tlevelLimit\tprofLimit\tprice\tDropLimit\tcontainItem\ticon\tdesc\tquality\tiNotShow"
    "\n"
    "1001\t钻石\t0\t0\t0\t0\t\t\ti\td\t5\t1\n"
    "1002\t灵石\t0\t0\t0\t0\t\t\ti\td\t2\t1\n"
    "5001\t药草\t0\t0\t0\t0\t\t\ti\td\t1\t0\n"
    "60001\t强化石\t0\t0\t0\t0\t\t\ti\td\t2\t0\n";
// 7001: item 5001 weight 10, two of 60001 weight 30 (× 100 once loaded); 7002: weights of 0.
inline constexpr const char* kRewardAwardGroupCfg =
    "Id\titems\n"
    "7001\t3_5001_1_10,3_60001_2_30\n"
    "7002\t3_5001_1_0,3_60001_1_0\n";

class RewardTest : public ::testing::Test {
protected:
    void SetUp() override {
        format::TableRegistry::ResetAllForTests();
        UserData::ResetForTests();
        assets_.WriteTable("RoleCfg", kRoleCfg);
        assets_.WriteTable("roleLevelExp", kRoleLevelExp);
        assets_.WriteTable("Skill_Cfg", kSkillCfg);
        assets_.WriteTable("equipBaptizeCfg", kBaptizeCfg);
        assets_.WriteTable("equipCfg", kRewardEquipCfg);
        assets_.WriteTable("itemCfg", kRewardItemCfg);
        assets_.WriteTable("AwardGroupCfg", kRewardAwardGroupCfg);
        gamedata::RoleCfgDBModel::Instance().LoadData();
        gamedata::roleLevelExpDBModel::Instance().LoadData();
        gamedata::Skill_CfgDBModel::Instance().LoadData();
        gamedata::equipBaptizeCfgDBModel::Instance().LoadData();
        gamedata::equipCfgDBModel::Instance().LoadData();
        gamedata::itemCfgDBModel::Instance().LoadData();
        gamedata::AwardGroupCfgDBModel::Instance().LoadData();
        player_ = std::make_unique<GamePlayer>();
        RoleEntity& role = player_->getPlayerData().MainRoleEntity;
        role.level = 1;
        role.profession = 1;
        player_->increaseCoin(1000);
        ASSERT_EQ(UserData::Instance(), nullptr);
    }
    void TearDown() override {
        player_.reset();
        UserData::ResetForTests();
        format::TableRegistry::ResetAllForTests();
    }

    GamePlayer& Player() { return *player_; }
    PlayerData& Data() { return player_->getPlayerData(); }
    [[nodiscard]] int64_t Stack(int32_t itemId) const {
        const ItemEntity* stack = player_->getPlayerData().getItemByItemId(itemId);
        return stack ? stack->itemCount : 0;
    }

    support::TempAssets assets_;
    MapRewardNet rewardNet_;

private:
    std::unique_ptr<GamePlayer> player_;
};

}  // namespace arpg::model::fixture
