// The auto-sell settings keep the order they arrived in, on the way in and out again.

#include <gtest/gtest.h>

#include <vector>

#include "model/InsertionMap.h"
#include "model/StateEntity.h"
#include "net/transport/QvBuffer.h"

namespace arpg::model {
namespace {

// The auto-sell block at the start of a written state record: the count, then the pairs.
std::vector<int32_t> AutoSellBlock(StateEntity& state) {
    transport::QvBuffer out;
    state.WriteData(out, StateEntity::kVersionWithMapDifficulty + 1);
    out.SetReadOffset(0);
    std::vector<int32_t> block{out.ReadInt32()};
    for (int32_t i = 0; i < block[0] * 2; ++i)
        block.push_back(out.ReadInt32());
    return block;
}

TEST(AutoSellOrder, PairsAreWrittenInTheOrderTheyWereAdded) {
    StateEntity state;
    state.autoSellEquipDic[103] = 1;
    state.autoSellEquipDic[5] = 1;
    state.autoSellEquipDic[10] = 0;
    state.autoSellEquipDic[103] = 0;  // a new value keeps the key's place
    EXPECT_EQ(AutoSellBlock(state), (std::vector<int32_t>{3, 103, 0, 5, 1, 10, 0}));
}

TEST(AutoSellOrder, ARecordReadBackIsWrittenAgainInItsOwnOrder) {
    StateEntity sent;
    sent.autoSellEquipDic = {{14, 1}, {2, 0}, {104, 1}, {1, 1}};
    transport::QvBuffer wire;
    sent.WriteData(wire, StateEntity::kVersionWithMapDifficulty + 1);
    wire.SetReadOffset(0);
    StateEntity back;
    back.autoSellEquipDic = {{1, 0}};  // replaced, not merged
    back.ReadData(wire);
    EXPECT_EQ(back.autoSellEquipDic, sent.autoSellEquipDic);
    EXPECT_EQ(AutoSellBlock(back), (std::vector<int32_t>{4, 14, 1, 2, 0, 104, 1, 1, 1}));
}

TEST(InsertionMap, KeysKeepTheirFirstPlace) {
    InsertionMap<int32_t, int32_t> map = {{3, 30}, {1, 10}, {3, 99}};  // a repeat keeps the first value
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.find(3)->second, 30);
    const auto [at, added] = map.emplace(1, 11);
    EXPECT_FALSE(added);
    EXPECT_EQ(at->second, 10);
    EXPECT_TRUE(map.emplace(2, 20).second);
    EXPECT_EQ(map.find(7), map.end());
    EXPECT_FALSE(map.contains(7));
    std::vector<int32_t> keys;
    for (const auto& [key, value] : map)
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<int32_t>{3, 1, 2}));
    // Order is part of equality: the same entries in another order are another record.
    EXPECT_NE(map, (InsertionMap<int32_t, int32_t>{{1, 10}, {3, 30}, {2, 20}}));
    EXPECT_EQ(map, (InsertionMap<int32_t, int32_t>{{3, 30}, {1, 10}, {2, 20}}));
}

}  // namespace
}  // namespace arpg::model
