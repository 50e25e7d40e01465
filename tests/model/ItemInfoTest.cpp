/*
 * Checks that an item's type, id and count survive both of its forms: underscore-separated text
 * and a fixed twelve-byte record.
 */
#include "model/ItemInfo.h"

#include <gtest/gtest.h>

#include <vector>

#include "net/transport/QvBuffer.h"
#include "platform/runtime/LoadError.h"

namespace arpg::model {
namespace {

TEST(ItemInfo, TextForm) {
    auto item = ItemInfo::valueOf("30000_5001_7");
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(*item, (ItemInfo{30000, 5001, 7}));
    EXPECT_EQ(item->ToString(), "30000_5001_7");
    EXPECT_EQ(ItemInfo::valueOf(item->ToString()), item);
    EXPECT_EQ(ItemInfo("4_2_1_ignored"), (ItemInfo{4, 2, 1}));

    // Short texts are refused before a field is written, so the old values stay.
    for (const char* text : {"", "0", "none", "30000_5001"}) {
        SCOPED_TRACE(text);
        ItemInfo kept{1, 2, 3};
        EXPECT_FALSE(kept.initByString(text));
        EXPECT_EQ(kept, (ItemInfo{1, 2, 3}));
        EXPECT_FALSE(ItemInfo::valueOf(text).has_value());
    }
}

// Parts are stored from left to right as they are parsed. The type is already 30000 when x throws,
// and id and count keep 2 and 3, so an item must not be used after a throw.
TEST(ItemInfo, BadPartThrowsWithEarlierFieldsSet) {
    ItemInfo item{1, 2, 3};
    EXPECT_THROW((void)item.initByString("30000_x_7"), runtime::LoadError);
    EXPECT_EQ(item, (ItemInfo{30000, 2, 3}));
    EXPECT_THROW(ItemInfo("a_b_c"), runtime::LoadError);
    // The count 3000000000 does not fit in int32.
    EXPECT_THROW((void)ItemInfo::valueOf("1_2_3000000000"), runtime::LoadError);
}

TEST(ItemInfo, RecordIsTwelveLittleEndianBytes) {
    std::vector<uint8_t> bytes;
    ItemInfo{30000, -2, 0x01020304}.AppendRecord(bytes);
    // Low byte first: 30000 is 0x7530 and gives 30 75, and -2 in two's complement gives FE FF FF
    // FF.
    const std::vector<uint8_t> expected{0x30, 0x75, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1};
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(ItemInfo::FromRecord(bytes), (ItemInfo{30000, -2, 0x01020304}));
    // One byte short yields no item, not a partly filled one.
    EXPECT_FALSE(ItemInfo::FromRecord(std::span(bytes).first(11)).has_value());

    // The packet buffer carries the same twelve bytes.
    transport::QvBuffer packet;
    ItemInfo{30000, -2, 0x01020304}.WriteData(packet);
    EXPECT_EQ(std::vector<uint8_t>(packet.Bytes().begin(), packet.Bytes().end()), expected);
    ItemInfo read;
    read.ReadData(packet);
    EXPECT_EQ(read, (ItemInfo{30000, -2, 0x01020304}));
}

}  // namespace
}  // namespace arpg::model
