/*
 * Pins the byte layout of a shop slot and how reading behaves when the bytes run out. One sample
 * slot and its hand-written bytes serve both directions: writing must give exactly those bytes,
 * and reading them must give the slot back. The last test checks names at compile time and has
 * nothing to do at run time.
 */
#include "model/PlayerShopItem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>
#include <vector>

#include "model/OlderCopies.h"
#include "protocol/MessageReader.h"

namespace arpg::model {
namespace {

// The numeric fields all hold different values, so two fields written in the wrong order cannot go
// unnoticed.
PlayerShopItem Sample() {
    PlayerShopItem slot;
    slot.id = "A7";
    slot.listCofigId = 3;
    slot.itemType = 30000;
    slot.itemId = 500002;
    slot.itemCount = 5;
    slot.buyType = 1001;
    slot.buyPrice = 260;
    slot._isPurple = true;
    slot.discount = 8;
    return slot;
}

// The slot above written field by field, little-endian.
const std::vector<uint8_t> kSampleBytes = {
    0x03, 0x00, 0x00, 0x00, 'A', 0x00, '7', 0x00, 0x00, 0x00,  // text: 2 units + 1, UTF-16LE, terminator
    0x03, 0x00, 0x00, 0x00,                                    // listCofigId 3
    0x30, 0x75, 0x00, 0x00,                                    // itemType 30000
    0x22, 0xA1, 0x07, 0x00,                                    // itemId 500002
    0x05, 0x00, 0x00, 0x00,                                    // itemCount 5
    0xE9, 0x03, 0x00, 0x00,                                    // buyType 1001
    0x04, 0x01, 0x00, 0x00,                                    // buyPrice 260
    0x01,                                                      // isPurple
    0x08, 0x00, 0x00, 0x00,                                    // discount 8
};

std::vector<uint8_t> Written(const PlayerShopItem& slot) {
    transport::QvBuffer out;
    slot.WriteData(out);
    const auto bytes = out.Bytes();
    return {bytes.begin(), bytes.end()};
}

TEST(PlayerShopItem, WritesTheRecordFieldByFieldAndReadsItBack) {
    EXPECT_EQ(Written(Sample()), kSampleBytes);
    transport::QvBuffer in;
    in.WriteData(kSampleBytes);
    PlayerShopItem read;
    read.ReadData(in);
    EXPECT_EQ(read, Sample());
    // The whole record is consumed, 39 bytes: 10 of text, six i32 fields, one flag byte and a last
    // i32. Anything read after a slot relies on this.
    EXPECT_EQ(in.GetReadOffset(), int32_t(kSampleBytes.size()));
}

TEST(PlayerShopItem, ShortRecordFailsAndLeavesTheSlotAsItWas) {
    // Cuts inside the text, inside an i32, just before the flag and just before the last field.
    for (size_t cut : {size_t(6), size_t(12), size_t(34), size_t(35)}) {
        // The text takes bytes 0 to 9, the six i32 fields 10 to 33, the flag byte 34 and the
        // discount 35 to 38.
        SCOPED_TRACE(cut);
        transport::QvBuffer in;
        in.WriteData(std::span<const uint8_t>(kSampleBytes).first(cut));
        PlayerShopItem slot = Sample();
        // Differs from the \"A7\" in the bytes. For the cuts behind the text, a reader that filled
        // the slot as it went would already have replaced it before throwing.
        slot.id = "kept";
        EXPECT_THROW(slot.ReadData(in), protocol::MalformedMessage);
        EXPECT_EQ(slot.id, "kept");
        EXPECT_EQ(slot.buyPrice, 260);
    }
}

TEST(PlayerShopItem, OlderNamesAreTheClassesInForce) {
    // Holds for aliases of one type and fails for a separate class, even one with identical
    // fields.
    static_assert(std::is_same_v<rpg::shop::PlayerShopItem, PlayerShopItem>);
    static_assert(std::is_same_v<rpg::entity::WeightUtil, WeightUtil>);
    static_assert(std::is_same_v<rpg::entity::WeightItem<int32_t>, WeightUtil::WeightItem<int32_t>>);
    static_assert(std::is_same_v<rpg::proto::RewardItem, RewardItem>);
    static_assert(std::is_same_v<rpg::proto::RewardInfo, RewardInfo>);
    static_assert(std::is_same_v<rpg::proto::HPPlayerReward, HPPlayerReward>);
}

}  // namespace
}  // namespace arpg::model
