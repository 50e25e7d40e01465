// The stored form of a player: the record's own bytes, which must keep every field any
// client version may be sent, and refuse bytes that are not exactly one record.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/PlayerData.h"
#include "server/PlayerStore.h"

namespace arpg::server {
namespace {

// Builds a fixed player, turns it into bytes with PlayerStore::Encode and back with Decode, and
// checks what survives. Both tests start from SeasonedPlayer, which takes its gear from Piece, so
// a field left at its default in these two could be lost without a test noticing. The first test
// follows a full round trip; the second changes the length of the same bytes and expects a null
// result.
std::unique_ptr<model::EquipEntity> Piece(int64_t id, int32_t equipId, bool inStorage) {
    auto piece = std::make_unique<model::EquipEntity>();
    piece->Id = id;
    piece->equipId = equipId;
    piece->IsInStorage = inStorage;
    // Even ids are locked: 30000002 is, 30000001 and 30000003 are not, so both values of the flag
    // pass through the bytes.
    piece->IsILock = id % 2 == 0;
    piece->primaryAttrType = {106, 0};
    piece->primaryAttrValue = {8, 0};
    piece->secondaryAttrType = {101, 102, 0, 0};
    piece->secondaryAttrValue = {3, 4, 0, 0};
    // Zeros between the filled slots make positions matter: 90 has to come back at index 3, not
    // closed up to index 1.
    piece->addAttrType = {5, 0, 0, 7};
    piece->addAttrValue = {120, 0, 0, 90};
    piece->XiLianItemCount = 3;
    return piece;
}

// A player that has been around: worn and stored pieces, stacks, skills, settings.
std::unique_ptr<model::PlayerData> SeasonedPlayer() {
    auto data = std::make_unique<model::PlayerData>();
    data->playerEntity = {42, "老玩家"};
    data->MainRoleEntity.name = "老玩家";
    data->MainRoleEntity.level = 37;
    // Needs more than 32 bits, so a narrowed exp would come back different.
    data->MainRoleEntity.exp = 123456789012;
    data->MainRoleEntity.profession = 3;
    // Refers to the Id of the first piece below, not to its equipId 10501.
    data->MainRoleEntity.equips[4] = 30000001;  // worn on part 5
    data->MainRoleEntity.Enhances[4] = 9;
    data->MainRoleEntity.EnhanceFails[10] = 2;
    data->equipEntities.push_back(Piece(30000001, 10501, false));
    data->equipEntities.push_back(Piece(30000002, 10102, false));
    data->StoryEntities.push_back(Piece(30000003, 10201, true));
    data->itemEntities.push_back(std::make_unique<model::ItemEntity>(1002, 987654321));
    data->itemEntities.push_back(std::make_unique<model::ItemEntity>(60001, 12));
    data->skillEntities.push_back(std::make_unique<model::SkillEntity>(3001, 4));
    data->skillEntities.push_back(std::make_unique<model::SkillEntity>(3002, 1));
    data->stateEntity.autoSellEquipDic = {{1, 1}, {2, 0}};
    data->stateEntity.curBattleMap = 1007;
    data->stateEntity.PassMapId = 1006;
    data->stateEntity.curBattleMapNadu = 2;  // the field older clients are not sent
    return data;
}

TEST(PlayerRecordStorage, KeepsEveryFieldThroughBytes) {
    auto original = SeasonedPlayer();
    const std::vector<uint8_t> bytes = PlayerStore::Encode(*original);
    auto restored = PlayerStore::Decode(bytes);
    ASSERT_NE(restored, nullptr);
    // Compares everything Encode writes, but a field it leaves out would be missing on both sides;
    // the single checks below catch that for the fields they name.
    EXPECT_EQ(PlayerStore::Encode(*restored), bytes);
    EXPECT_EQ(restored->playerEntity.name, "老玩家");
    EXPECT_EQ(restored->MainRoleEntity.exp, 123456789012);
    EXPECT_EQ(restored->MainRoleEntity.equips[4], 30000001);
    // The sizes are asserted because the lines below index element 0.
    ASSERT_EQ(restored->equipEntities.size(), 2u);
    ASSERT_EQ(restored->StoryEntities.size(), 1u);
    EXPECT_TRUE(restored->StoryEntities[0]->IsInStorage);
    EXPECT_EQ(restored->equipEntities[0]->addAttrValue[3], 90);
    EXPECT_EQ(restored->getItemByItemId(1002)->itemCount, 987654321);
    EXPECT_EQ(restored->skillEntities.size(), 2u);
    EXPECT_EQ(restored->stateEntity.curBattleMapNadu, 2);
    EXPECT_EQ(restored->stateEntity.autoSellEquipDic.size(), 2u);
}

TEST(PlayerRecordStorage, BytesThatAreNotOneWholeRecordAreRefused) {
    auto original = SeasonedPlayer();
    const std::vector<uint8_t> bytes = PlayerStore::Encode(*original);
    std::vector<uint8_t> longer = bytes;
    // The record in front is still intact, so the refusal has to come from the one byte left over.
    longer.push_back(0);
    // Relies on bytes not being empty, as end() - 1 would then be invalid.
    const std::vector<uint8_t> shorter(bytes.begin(), bytes.end() - 1);
    const std::vector<uint8_t> empty;
    EXPECT_EQ(PlayerStore::Decode(longer), nullptr);
    EXPECT_EQ(PlayerStore::Decode(shorter), nullptr);
    EXPECT_EQ(PlayerStore::Decode(empty), nullptr);
}

}  // namespace
}  // namespace arpg::server
