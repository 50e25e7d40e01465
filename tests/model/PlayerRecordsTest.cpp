// The player records' byte layouts, checked against hand-made byte vectors, and
// the reader's refusal of short or malformed records.

#include <gtest/gtest.h>

#include <cstring>

#include "model/MapRewardNet.h"
#include "model/OfflineAward.h"
#include "model/PlayerData.h"
#include "model/RankItem.h"
#include "net/transport/QvNwkPacket.h"

namespace arpg::model {
namespace {

std::vector<uint8_t> Bytes(const transport::QvBuffer& b) {
    return {b.Bytes().begin(), b.Bytes().end()};
}

// The bytes are combined as unsigned because a top byte above 127 shifted by 24 would not fit a
// signed int. Nothing checks bounds, so callers assert the buffer's size first.
int32_t I32At(const std::vector<uint8_t>& b, std::size_t at) {
    return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
                   uint32_t(b[at + 3]) << 24);
}

transport::QvBuffer BufferOf(const std::vector<uint8_t>& bytes) {
    transport::QvBuffer b;
    b.WriteData(bytes);
    return b;
}

TEST(PlayerRecords, SmallRecordsMatchTheirByteVectors) {
    PlayerEntity player;
    player.Id = 7;
    player.name = "剑";  // U+5251
    transport::QvBuffer out;
    player.WriteData(out);
    // The text's count is in 16-bit units and includes the closing zero: one character gives 2,
    // then 51 52 low byte first, then 00 00. By the same rule an empty text has count 1 and takes
    // six bytes.
    EXPECT_EQ(Bytes(out), (std::vector<uint8_t>{7, 0, 0, 0, 2, 0, 0, 0, 0x51, 0x52, 0, 0}));

    transport::QvBuffer items;
    ItemEntity(1002, 0x0102030405LL).WriteData(items);
    SkillEntity(2003, 4).WriteData(items);
    EXPECT_EQ(Bytes(items),
              (std::vector<uint8_t>{0xEA, 0x03, 0, 0, 5, 4, 3, 2, 1, 0, 0, 0, 0xD3, 0x07, 0, 0, 4, 0, 0, 0}));

    // Reading both from one buffer also checks the lengths: the item has to consume exactly 12
    // bytes for the skill to start at its id.
    transport::QvBuffer in = BufferOf(Bytes(items));
    ItemEntity item;
    SkillEntity skill;
    item.ReadData(in);
    skill.ReadData(in);
    EXPECT_EQ(item.itemId, 1002);
    EXPECT_EQ(item.itemCount, 0x0102030405LL);
    EXPECT_EQ(skill.skillId, 2003);
    EXPECT_EQ(skill.skillLevel, 4);
}

// Two flag bytes come first, then Id at 2, equipId at 10 and two primary type/value pairs from 14.
// Four 16-byte slots follow from 30, each with secondary type, secondary value, refine type and
// refine value. Slot k's refine value is thus at 42 + 16k, which is 90 for k = 3.
TEST(PlayerRecords, EquipmentSlotsAreInterleavedInA98ByteRecord) {
    EquipEntity piece;
    piece.IsILock = true;
    piece.Id = 30000001;
    piece.equipId = 1101;
    for (int i = 0; i < 2; ++i) {
        piece.primaryAttrType[i] = 10 + i;
        piece.primaryAttrValue[i] = 20 + i;
    }
    for (int k = 0; k < 4; ++k) {
        piece.secondaryAttrType[k] = 100 + k;
        piece.secondaryAttrValue[k] = 200 + k;
        piece.addAttrType[k] = 300 + k;
        piece.addAttrValue[k] = 400 + k;
    }
    piece.XiLianItemCount = 9;
    transport::QvBuffer out;
    piece.WriteData(out);
    const auto b = Bytes(out);
    ASSERT_EQ(b.size(), 98u);
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(b[1], 0);
    EXPECT_EQ(I32At(b, 2), 30000001);
    EXPECT_EQ(I32At(b, 10), 1101);
    EXPECT_EQ(I32At(b, 22), 11);   // primary type 1
    EXPECT_EQ(I32At(b, 30), 100);  // secondary type 0
    EXPECT_EQ(I32At(b, 38), 300);  // refine type 0 right behind it
    EXPECT_EQ(I32At(b, 66), 202);  // secondary value 2
    EXPECT_EQ(I32At(b, 90), 403);  // refine value 3
    EXPECT_EQ(I32At(b, 94), 9);

    transport::QvBuffer in = BufferOf(b);
    EquipEntity back;
    back.ReadData(in);
    EXPECT_EQ(back.Id, piece.Id);
    EXPECT_EQ(back.addAttrValue, piece.addAttrValue);
    EXPECT_EQ(back.secondaryAttrValue, piece.secondaryAttrValue);
    EXPECT_TRUE(back.IsILock);
}

// Builds the record by hand because RoleEntity::WriteData puts out eleven slots per array, while
// the tests need counts of 3 and 12. The casts matter, since the argument's type sets how many
// bytes Write adds.
std::vector<uint8_t> RoleBytes(int32_t equipsCount) {
    RoleEntity role;
    role.name = "";
    transport::QvBuffer out;
    out.Write(role.name);
    out.Write(int32_t(5));
    out.Write(int64_t(77));
    out.Write(int32_t(2));
    out.Write(equipsCount);
    for (int32_t i = 0; i < equipsCount; ++i)
        out.Write(int64_t(1000 + i));
    out.Write(int32_t(0));
    out.Write(int32_t(0));
    return Bytes(out);
}

TEST(PlayerRecords, RoleArraysFillFromTheFrontAndRefuseMoreThanEleven) {
    {
        transport::QvBuffer in = BufferOf(RoleBytes(3));
        RoleEntity role;
        role.equips.fill(-1);
        role.ReadData(in);
        EXPECT_EQ(role.level, 5);
        EXPECT_EQ(role.exp, 77);
        EXPECT_EQ(role.profession, 2);
        EXPECT_EQ(role.equips[2], 1002);
        EXPECT_EQ(role.equips[3], -1);  // past the count: kept
    }
    {
        transport::QvBuffer in = BufferOf(RoleBytes(12));
        RoleEntity role;
        EXPECT_THROW(role.ReadData(in), transport::MalformedPacket);
        // The sum is 122, with the two later counts still unread. The refusal therefore comes from
        // the slot limit and not from missing data, and only once the surplus value has been read,
        // not when the count is.
        EXPECT_EQ(in.GetReadOffset(), 6 + 4 + 8 + 4 + 4 + 12 * 8);  // the twelfth value was consumed
    }
    RoleEntity role;
    transport::QvBuffer out;
    role.WriteData(out);
    // Even an unfilled role writes every slot: 22 bytes up to the profession, 4 + 11 * 8 for
    // equips and twice 4 + 11 * 4, together 210.
    EXPECT_EQ(out.GetAllDataSize(), 6 + 4 + 8 + 4 + (4 + 88) + (4 + 44) + (4 + 44));
}

// The version given to WriteData decides whether one 4-byte field goes out: 20240809 omits it,
// 20261231 includes it. ReadData takes no version, so the newer form is the one read back, and the
// final offset check shows that no bytes were left over.
TEST(PlayerRecords, StateFieldTwentyTwoFollowsTheClientVersion) {
    StateEntity state;
    state.TiaoZanMapId = -3;
    state.autoSellEquipDic = {{1, 1}, {4, 0}};
    state.curBattleMapNadu = 1;
    transport::QvBuffer older, newer;
    state.WriteData(older, 20240809);
    EXPECT_EQ(state.TiaoZanMapId, 0);  // written as 0 and kept as 0
    state.WriteData(newer, 20261231);
    EXPECT_EQ(newer.GetAllDataSize() - older.GetAllDataSize(), 4);

    transport::QvBuffer in = BufferOf(Bytes(newer));
    StateEntity back;
    back.ReadData(in);
    EXPECT_EQ(back.autoSellEquipDic, state.autoSellEquipDic);
    EXPECT_EQ(back.curBattleMapNadu, 1);
    EXPECT_EQ(back.AdTime, state.AdTime);
    EXPECT_EQ(in.GetReadOffset(), in.GetAllDataSize());
}

// An absent piece or item tells the reader to leave its own object alone, not to clear it. The
// test dereferences both right after construction, so it relies on StateEntity creating them by
// default.
TEST(PlayerRecords, AbsentSmeltPieceAndItemKeepTheirContents) {
    StateEntity sent;
    sent.equipSmeltCreateEntity.reset();
    sent.smeltItemInfo.reset();
    transport::QvBuffer out;
    sent.WriteData(out, 20261231);

    StateEntity kept;
    kept.equipSmeltCreateEntity->equipId = 555;
    kept.smeltItemInfo->itemId = 66;
    transport::QvBuffer in = BufferOf(Bytes(out));
    kept.ReadData(in);
    EXPECT_EQ(kept.equipSmeltCreateEntity->equipId, 555);
    EXPECT_EQ(kept.smeltItemInfo->itemId, 66);
}

TEST(PlayerRecords, MalformedStateIsRefused) {
    StateEntity state;
    transport::QvBuffer out;
    state.WriteData(out, 20261231);
    auto bytes = Bytes(out);
    {
        auto dup = bytes;  // two auto-sell pairs with one key
        std::vector<uint8_t> pairs = {2, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0, 1, 0, 0, 0, 6, 0, 0, 0};
        // The first 4 bytes are the empty map's count. A count of 2 with the pairs 1 = 5 and 1 = 6
        // takes their place and the rest stays valid, so only the repeated key can cause the
        // refusal.
        dup.erase(dup.begin(), dup.begin() + 4);
        dup.insert(dup.begin(), pairs.begin(), pairs.end());
        transport::QvBuffer in = BufferOf(dup);
        StateEntity s;
        EXPECT_THROW(s.ReadData(in), transport::MalformedPacket);
    }
    {
        auto badDate = bytes;  // AdTime sits after 12 i32 and one f64 behind the empty map
        const double huge = 1e12;
        // The offset is 4 + 20 + 8 + 24 = 56. memcpy avoids writing a double through a byte
        // address that may not be aligned for it.
        std::memcpy(&badDate[4 + 4 * 5 + 8 + 4 * 6], &huge, 8);
        transport::QvBuffer in = BufferOf(badDate);
        StateEntity s;
        EXPECT_THROW(s.ReadData(in), transport::MalformedPacket);
    }
}

PlayerData SamplePlayer() {
    PlayerData p;
    p.playerEntity.Id = 42;
    p.playerEntity.name = "无名剑客";
    p.MainRoleEntity.name = "无名剑客";
    p.MainRoleEntity.level = 3;
    p.MainRoleEntity.profession = 1;
    p.MainRoleEntity.equips[0] = 30000001;
    for (int i = 0; i < 2; ++i) {
        auto piece = std::make_unique<EquipEntity>();
        piece->Id = 30000001 + i;
        piece->equipId = 1101 + i;
        p.equipEntities.push_back(std::move(piece));
    }
    p.itemEntities.push_back(std::make_unique<ItemEntity>(1002, 500));
    p.skillEntities.push_back(std::make_unique<SkillEntity>(1001, 1));
    return p;
}

// The receiver starts with one piece and one map entry. The piece has to go, as two are expected
// and not three; the map entry has to stay, as nothing in the record sets it.
TEST(PlayerRecords, WholePlayerRoundTripsWithNoMapBlock) {
    PlayerData sent = SamplePlayer();
    transport::QvBuffer out;
    sent.WriteData(out, 20261231);

    PlayerData back;
    back.mapData.setFightTimes(3, 9);
    back.equipEntities.push_back(std::make_unique<EquipEntity>());  // emptied before the read
    transport::QvBuffer in = BufferOf(Bytes(out));
    back.ReadData(in);
    EXPECT_EQ(in.GetReadOffset(), in.GetAllDataSize());
    EXPECT_EQ(back.playerEntity.name, "无名剑客");
    ASSERT_EQ(back.equipEntities.size(), 2u);
    EXPECT_EQ(back.equipEntities[1]->equipId, 1102);
    EXPECT_TRUE(back.StoryEntities.empty());
    ASSERT_EQ(back.skillEntities.size(), 1u);
    EXPECT_EQ(back.skillEntities[0]->skillId, 1001);
    EXPECT_EQ(back.itemEntities[0]->itemCount, 500);
    EXPECT_EQ(back.mapData.getMapAttr(3), 9);  // untouched
}

// Cuts start at an empty buffer and step by 7, which shares no factor with 4 or 8, so they fall at
// varying positions inside the fields. The loop stops before the full length, which would read
// without error. Each pass uses a new PlayerData, so nothing carries over.
TEST(PlayerRecords, TruncatedPlayerRecordFailsAtEveryCut) {
    PlayerData sent = SamplePlayer();
    transport::QvBuffer out;
    sent.WriteData(out, 20261231);
    const auto bytes = Bytes(out);
    for (std::size_t cut = 0; cut < bytes.size(); cut += 7) {
        SCOPED_TRACE(cut);
        transport::QvBuffer in = BufferOf({bytes.begin(), bytes.begin() + std::ptrdiff_t(cut)});
        PlayerData back;
        EXPECT_THROW(back.ReadData(in), transport::MalformedPacket);
    }
}

TEST(PlayerRecords, ListCountsBeyondTheDataAreRefusedBeforeAllocating) {
    PlayerData sent;
    transport::QvBuffer out;
    sent.playerEntity.WriteData(out);
    sent.MainRoleEntity.WriteData(out);
    // This claims 2147483647 entries with no bytes behind it. The exception type matters:
    // reserving that many first could end in std::bad_alloc or std::length_error, and the test
    // would fail.
    out.Write(int32_t(0x7FFFFFFF));  // bag count
    transport::QvBuffer in = BufferOf(Bytes(out));
    PlayerData back;
    EXPECT_THROW(back.ReadData(in), transport::MalformedPacket);
}

// Each balance holds its place on the wire, so the loop can compare the low byte of field i with i
// + 1. The five 8-byte values fill 40 bytes, then come the piece count, the item count and one
// 12-byte item, 60 in all.
TEST(RewardRecords, RewardBalancesTravelCoinExpGold) {
    MapRewardNet reward;
    reward.coin = 1;
    reward.gold = 3;
    reward.exp = 2;
    reward.addCoin = 4;
    reward.addExp = 5;
    reward.Items.push_back(std::make_unique<ItemEntity>(1002, 500));
    transport::QvBuffer out;
    reward.WriteDate(out, 0);
    const auto b = Bytes(out);
    ASSERT_EQ(b.size(), 5u * 8 + 4 + 4 + 12);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(b[std::size_t(i) * 8], i + 1) << "field " << i;
    EXPECT_EQ(I32At(b, 40), 0);  // no pieces
    EXPECT_EQ(I32At(b, 44), 1);

    MapRewardNet back;
    back.EquipEntitys.push_back(std::make_unique<EquipEntity>());
    transport::QvBuffer in = BufferOf(b);
    back.ReadData(in);
    EXPECT_EQ(back.gold, 3);
    EXPECT_EQ(back.exp, 2);
    EXPECT_TRUE(back.EquipEntitys.empty());
    ASSERT_EQ(back.Items.size(), 1u);
    EXPECT_EQ(back.Items[0]->itemCount, 500);
}

// The pairs 2001 = 4 and 2001 = 9 leave 9, not the sum 13. StateEntity's auto-sell map differs:
// there a repeated key is refused.
TEST(RewardRecords, OfflineAwardKeepsTheLastCountOfARepeatedItem) {
    transport::QvBuffer out;
    out.Write(int32_t(3600));
    out.Write(int64_t(120));
    out.Write(int64_t(900));
    out.Write(int32_t(2));
    for (int32_t count : {4, 9}) {
        out.Write(int32_t(2001));
        out.Write(count);
    }
    out.Write(int32_t(0));
    OfflineAward award;
    award.Items[7] = 7;  // cleared by the read
    transport::QvBuffer in = BufferOf(Bytes(out));
    award.ReadData(in);
    EXPECT_EQ(award.time, 3600);
    EXPECT_EQ(award.cion, 120);
    EXPECT_EQ(award.Items, (std::map<int32_t, int32_t>{{2001, 9}}));
    EXPECT_TRUE(award.Equips.empty());
}

TEST(RewardRecords, RankRowWithEmptyNameCarriesTheSixByteEmptyText) {
    RankItem row;
    row.rank = 1;
    row.damage = ~0ull;
    row.gameName = "一区";
    transport::QvBuffer out;
    row.WriteData(out);
    const auto b = Bytes(out);
    // The name follows the 4-byte rank, so its bytes are 4 to 9.
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 4, b.begin() + 10), (std::vector<uint8_t>{1, 0, 0, 0, 0, 0}));
    RankItem back;
    transport::QvBuffer in = BufferOf(b);
    back.ReadData(in);
    EXPECT_EQ(back.damage, ~0ull);
    EXPECT_EQ(back.gameName, "一区");
    EXPECT_EQ(back.name, "");
}

}  // namespace
}  // namespace arpg::model
