/*
 * Writes small tab-separated tables, loads them through the singleton table models and checks what
 * the load derives from the raw cells: scaled weights, box contents, day limits and shop lists.
 * Malformed cells go through LoadFailure, and the message must name the table, the row with its
 * Id, and the cell. itemCfg is loaded before shopCfg, because shop slots are listed only when
 * their item is found.
 */
#include "gamedata/ItemTables.h"

#include <gtest/gtest.h>

#include "gamedata/format/TableRegistry.h"
#include "model/RandomHelper.h"
#include "support/TableFixtures.h"

namespace arpg::gamedata {
namespace {

using support::LoadFailure;

// Rows may stop before the last column: the item row of the shop test ends at DropLimit and still
// loads. The DropLimit column itself has to be there, though its cell may be empty.
constexpr std::string_view kItemHeader =
    "Id\tname\titemType\tlevelLimit\tprofLimit\tprice\tDropLimit\tcontainItem\ticon\tdesc\tquality\tiNotShow";

class ItemTables : public ::testing::Test {
protected:
    support::TempAssets assets;
};

TEST_F(ItemTables, AwardGroupWeightsAreScaledByAHundred) {
    // The fourth part is the weight, stored times 100, so 20 becomes 2000. Group 70003 has an
    // empty cell, which gives an empty list instead of an error.
    assets.WriteTable("AwardGroupCfg",
                      {"Id\titems", "70001\t3_5001_2_20,4_1203_1_80", "70002\t3_5001_1_5_9", "70003\t"});
    AwardGroupCfgDBModel::Instance().LoadData();
    const auto* group = AwardGroupCfgDBModel::Instance().Get(70001);
    ASSERT_EQ(group->itemInfos.size(), 2u);
    EXPECT_EQ(group->itemInfos[0], model::ItemInfo(3, 5001, 2));
    EXPECT_EQ(group->itemInfos[1], model::ItemInfo(4, 1203, 1));
    EXPECT_EQ(group->itemWeights, (std::vector<int32_t>{2000, 8000}));
    // A fifth part is ignored; the entry still counts with its fourth part.
    EXPECT_EQ(AwardGroupCfgDBModel::Instance().Get(70002)->itemWeights, (std::vector<int32_t>{500}));
    EXPECT_TRUE(AwardGroupCfgDBModel::Instance().Get(70003)->itemInfos.empty());
}

TEST_F(ItemTables, AwardGroupWeightsUpToTheEdgeOf32BitsLoad) {
    // 21474836 × 100 is 2147483600, just under the 32-bit maximum of 2147483647; one more would
    // give 2147483700.
    assets.WriteTable("AwardGroupCfg", {"Id\titems", "70001\t3_5001_1_21474836,3_5001_1_-21474836"});
    AwardGroupCfgDBModel::Instance().LoadData();
    EXPECT_EQ(AwardGroupCfgDBModel::Instance().Get(70001)->itemWeights,
              (std::vector<int32_t>{2147483600, -2147483600}));
}

TEST_F(ItemTables, MalformedAwardGroupEntriesFailNamingTableRowAndCell) {
    const std::pair<std::string_view, std::string> cases[] = {
        {"70001\t3_5001_2_20,",
         "AwardGroupCfg: row 1 (Id 70001), cell items: entry \"\" is not type_id_count_weight"},
        {"70001\t3_5001_2",
         "AwardGroupCfg: row 1 (Id 70001), cell items: entry \"3_5001_2\" is not type_id_count_weight"},
        {"70001\t3_x_2_5", "AwardGroupCfg: row 1 (Id 70001), cell items: \"x\" is not a 32-bit integer"},
        // × 100 would pass the 32-bit range: refused rather than wrapped to a negative weight.
        {"70001\t3_5001_1_21474837",
         "AwardGroupCfg: row 1 (Id 70001), cell items: weight 21474837 × 100 passes the 32-bit range"},
        {"70001\t3_5001_1_-21474837",
         "AwardGroupCfg: row 1 (Id 70001), cell items: weight -21474837 × 100 passes the 32-bit range"},
    };
    for (const auto& [row, error] : cases) {
        // The model is one shared instance, so the registry is reset before the same table is
        // loaded again with the next bad row.
        format::TableRegistry::ResetAllForTests();
        assets.WriteTable("AwardGroupCfg", {"Id\titems", row});
        EXPECT_EQ(LoadFailure([] { AwardGroupCfgDBModel::Instance().LoadData(); }), error);
    }
}

TEST_F(ItemTables, BoxContentsAndDayLimits) {
    // A bare 0 in containItem reads as no contents, not as a malformed piece. In the limits of
    // item 3 the one-part piece "bad" is skipped, which leaves two ranges.
    assets.WriteTable("itemCfg", {kItemHeader, "1\t箱\t4\t0\t0\t0\t\t0", "2\t箱\t12\t0\t0\t0\t\t0",
                                  "3\t箱\t8\t0\t0\t0\t1:5:5000|6:10:2000|bad\t3_1_2_30,70001_0_1_70\ticon"});
    itemCfgDBModel::Instance().LoadData();
    const auto& table = itemCfgDBModel::Instance();
    EXPECT_TRUE(table.Get(1)->containDataWeightList.empty());
    EXPECT_TRUE(table.Get(2)->containDataWeightList.empty());
    const auto* box = table.Get(3);
    ASSERT_EQ(box->containDataWeightList.size(), 2u);
    EXPECT_EQ(box->containDataWeightList[0].getValue(), model::ItemInfo(3, 1, 2));
    EXPECT_EQ(box->containDataWeightList[1].weight, 70);
    ASSERT_EQ(box->ItemDayLimitInfos.size(), 2u);
    EXPECT_EQ(box->GetMaxCount(), 10);
    EXPECT_EQ(box->GetUrl(), "qelt/Icon/icon");
    EXPECT_FALSE(box->IsCanDrop(0));  // no limit covers a count of 0
    EXPECT_FALSE(box->IsCanDrop(11));
    // A count of 3 falls in 1:5:5000, so about 1000 of the 2000 draws should succeed. The fixed
    // seed makes the run repeatable.
    model::RandomHelper::Seed(3);
    int drops = 0;
    for (int i = 0; i < 2000; ++i)
        drops += box->IsCanDrop(3) ? 1 : 0;
    EXPECT_GT(drops, 800);  // chance 5000 in 10000
    EXPECT_LT(drops, 1200);
    // An empty DropLimit means no limit, so even a count of 123456 may drop.
    EXPECT_TRUE(table.Get(1)->IsCanDrop(123456));
    EXPECT_EQ(table.Get(1)->GetMaxCount(), 2147483647);
    EXPECT_EQ(table.getItemCfgByType(12).size(), 1u);
    // Item 1 exists, award group 70001 does not (AwardGroupCfg is not loaded).
    EXPECT_FALSE(box->checkValid());
}

TEST_F(ItemTables, MalformedBoxPiecesAndDayLimitsFailTheLoad) {
    // Unlike the one-part day limit skipped above, 1:x:5 has its three parts, so its numbers are
    // parsed and a bad one fails the load.
    const std::pair<std::string_view, std::string> cases[] = {
        {"9\t箱\t8\t0\t0\t0\t1:5:5000\t3_1_2_30,3_2",
         "itemCfg: row 1 (Id 9), cell containItem: piece \"3_2\" is not type_id_count_weight"},
        {"9\t箱\t4\t0\t0\t0\t\t3_1_x_30",
         "itemCfg: row 1 (Id 9), cell containItem: \"x\" is not a 32-bit integer"},
        {"9\t药\t0\t0\t0\t0\t1:x:5", "itemCfg: row 1 (Id 9), cell DropLimit: \"x\" is not a 32-bit integer"},
    };
    for (const auto& [row, error] : cases) {
        format::TableRegistry::ResetAllForTests();
        assets.WriteTable("itemCfg", {kItemHeader, row});
        EXPECT_EQ(LoadFailure([] { itemCfgDBModel::Instance().LoadData(); }), error);
    }
    format::TableRegistry::ResetAllForTests();
    assets.WriteTable("itemCfg", {"Id\tname\titemType", "9\t药\t0"});
    EXPECT_EQ(LoadFailure([] { itemCfgDBModel::Instance().LoadData(); }),
              "itemCfg: row 1 (Id 9), cell DropLimit: missing");
}

TEST_F(ItemTables, ShopsListOnlySlotsWhoseItemExists) {
    assets.WriteTable("itemCfg", {kItemHeader, "700001\t回春丹\t0\t0\t0\t0\t"});
    assets.WriteTable("shopCfg",
                      {"Id\ttype\tdiscount\tItem\tcurrency\tPrice\tNum", "101\t2\t100\t700001:5\t1\t10\t-1",
                       "102\t2\t100\t700001\t1\t10\t0", "103\t3\t100\t9:1\t2\t10\t3"});
    itemCfgDBModel::Instance().LoadData();
    shopCfgDBModel::Instance().LoadData();
    const auto& shops = shopCfgDBModel::Instance();
    // 700001:5 splits into item and count, and a Num of -1 is stored as the largest 32-bit
    // integer. Slot 102 has no colon, so its item is 0 and its count 1; itemCfg has no item 0,
    // which keeps the slot out of the coin shop.
    const auto* slot = shops.Get(101);
    EXPECT_EQ(slot->BuyItmeId, 700001);
    EXPECT_EQ(slot->BuyItmeCount, 5);
    EXPECT_EQ(slot->Num, 2147483647);
    const auto* onePart = shops.Get(102);
    EXPECT_EQ(onePart->BuyItmeId, 0);
    EXPECT_EQ(onePart->BuyItmeCount, 1);
    EXPECT_EQ(onePart->Num, 0);
    ASSERT_EQ(shops.GetShop(ShopType::Coin).size(), 1u);
    EXPECT_EQ(shops.GetShop(ShopType::Coin)[0]->Id, 101);
    EXPECT_TRUE(shops.GetShop(ShopType::Gold).empty());  // its only slot names a missing item
    EXPECT_TRUE(shops.GetShop(ShopType::HPShop).empty());
    EXPECT_EQ(shops.GetShop(101), nullptr);  // only LoadByServer fills the id index
}

TEST_F(ItemTables, ShopItemThatIsNotANumberFails) {
    assets.WriteTable("itemCfg", {kItemHeader});
    assets.WriteTable("shopCfg", {"Id\ttype\tdiscount\tItem", "101\t2\t100\tx:1"});
    itemCfgDBModel::Instance().LoadData();
    EXPECT_EQ(LoadFailure([] { shopCfgDBModel::Instance().LoadData(); }),
              "shopCfg: row 1 (Id 101), cell Item: \"x\" is not a 32-bit integer");
}

// Records what a packet writer receives and plays it back to a reader.
struct FakePacket {
    std::vector<int32_t> values;
    size_t next = 0;
    void Write(int32_t value) { values.push_back(value); }
    // Reading past the end gives 0, so a reader that takes more fields than were written gets
    // zeros instead of going out of bounds.
    int32_t ReadInt32() { return next < values.size() ? values[next++] : 0; }
};

TEST_F(ItemTables, ShopSlotRecordRoundTripsInFieldOrder) {
    assets.WriteTable("itemCfg", {kItemHeader});
    assets.WriteTable("shopCfg",
                      {"Id\ttype\tdiscount\tItem\tcurrency\tPrice\tNum", "101\t2\t80\t700001:5\t1\t10\t3"});
    itemCfgDBModel::Instance().LoadData();
    shopCfgDBModel::Instance().LoadData();
    FakePacket packet;
    shopCfgDBModel::Instance().Get(101)->WriteData(packet, 0);
    // The single Item cell is sent as two values, id then count, so seven columns become eight
    // integers. ReadData has to take them in this same order.
    EXPECT_EQ(packet.values, (std::vector<int32_t>{101, 2, 80, 700001, 5, 1, 10, 3}));
    shopCfgEntity copy;
    copy.ReadData(packet);
    EXPECT_EQ(copy.Id, 101);
    EXPECT_EQ(copy.BuyItmeCount, 5);
    EXPECT_EQ(copy.Num, 3);
}

}  // namespace
}  // namespace arpg::gamedata
