/*
 * Exercises the equipment rules on the fixture's logged-in player: bag and storage counts,
 * wearing, id assignment, map rewards, sale preview, automatic selling and refine texts. AddToBag
 * supplies pieces, while the role keeps only the ids it wears, so a worn piece stays in the bag
 * list and counting has to subtract it. PlayerEquipModule and EquipUtil then work on that same
 * PlayerData, and the tests read the result back through Data(), Role() and Player(). Equipment
 * ids such as 501 or 510 name rows of the fixture's table, and 4242 is an id without a row.
 */
#include <gtest/gtest.h>

#include "model/EquipUtil.h"
#include "model/MapRewardNet.h"
#include "model/PlayerEquipModule.h"
#include "model/PlayerModelFixture.h"
#include "platform/engine/World.h"
#include "screens/UIBag.h"

namespace arpg::model {
namespace {

using Equip = fixture::PlayerModelTest;

// Taken places are the bag's pieces minus the worn ones, against a size of 48 plus 12 for each
// extension. With 50 pieces and 10 worn that is 40/48, leaving 8 empty. An overfull bag shows its
// real count, 70/48, but reports 0 empty places, not a negative number.
TEST_F(Equip, BagCounterEmptyPlacesAndFullTestAgree) {
    struct Case {
        const char* name;
        int32_t pieces;
        int32_t worn;
        int32_t extensions;
        const char* counter;
        int32_t empty;
        bool full;
    };
    const Case cases[] = {
        {"50 pieces, 10 worn", 50, 10, 0, "40/48", 8, false},
        {"48 places taken", 58, 10, 0, "48/48", 0, true},
        {"one place left", 57, 10, 0, "47/48", 1, false},
        {"48 pieces, none worn", 48, 0, 0, "48/48", 0, true},
        {"an extension adds 12", 58, 10, 1, "48/60", 12, false},
        {"over the size", 70, 0, 0, "70/48", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one player, so pieces, worn ids and extensions are set afresh for each.
        Data().equipEntities.clear();
        Role().equips.fill(0);
        Data().stateEntity.equipBagExtendTimes = c.extensions;
        for (int32_t i = 0; i < c.pieces; ++i)
            AddToBag(100 + i, 501);
        // Pieces have ids from 100 upward, so parts 1 to 10 wear ids 101 to 110, which the bag
        // holds.
        for (int32_t part = 1; part <= c.worn; ++part)
            Role().setPartEquipId(part, 100 + part);
        EXPECT_EQ(EquipUtil::getBagCountInfo(Player()), c.counter);
        EXPECT_EQ(EquipUtil::getEmptyEquipSlotCount(Player()), c.empty);
        EXPECT_EQ(EquipUtil::checkEquipCapacity(Player()), c.full);
    }
}

// Of four worn entries only id 100 frees a place, and only once, so 48 pieces give 47. Subtracting
// per slot instead would report free places that do not exist.
TEST_F(Equip, AWornIdCountsOnceAndOnlyWhenInTheBag) {
    for (int32_t i = 0; i < 48; ++i)
        AddToBag(100 + i, 501);
    Role().setPartEquipId(1, 100);
    Role().setPartEquipId(2, 100);     // the same id twice
    Role().setPartEquipId(3, 999999);  // not in the bag
    Role().setPartEquipId(11, 101);    // the spare index is no part
    EXPECT_EQ(EquipUtil::getBagCountInfo(Player()), "47/48");
    EXPECT_EQ(EquipUtil::getEmptyEquipSlotCount(Player()), 1);
    EXPECT_FALSE(EquipUtil::checkEquipCapacity(Player()));
}

// A move takes the piece out of one list, puts it in the other and flips IsInStorage, so the two
// counters always add up to the four pieces here.
TEST_F(Equip, StorageMovesKeepBothCounters) {
    for (int64_t id = 1; id <= 4; ++id)
        AddToBag(id, 501);
    EXPECT_EQ(EquipUtil::getStorageCountInfo(Player()), "0/48");
    EXPECT_TRUE(Data().moveEquipToStorage(2));
    EXPECT_TRUE(Data().moveEquipToStorage(3));
    EXPECT_FALSE(Data().moveEquipToStorage(3)) << "already in storage";
    EXPECT_EQ(EquipUtil::getStorageCountInfo(Player()), "2/48");
    EXPECT_EQ(EquipUtil::getBagCountInfo(Player()), "2/48");
    EXPECT_TRUE(Data().getEquipByIdFromStorage(2)->IsInStorage);
    // getEquipById looks in the bag only; a stored piece needs getEquipByIdFromStorage.
    EXPECT_EQ(Data().getEquipById(2), nullptr);

    EXPECT_TRUE(Data().moveEquipToBag(2));
    // An id that the storage does not hold is refused and changes neither counter.
    EXPECT_FALSE(Data().moveEquipToBag(42));
    EXPECT_FALSE(Data().getEquipById(2)->IsInStorage);
    EXPECT_EQ(EquipUtil::getStorageCountInfo(Player()), "1/48");
    EXPECT_EQ(EquipUtil::getBagCountInfo(Player()), "3/48");
}

// The arguments are piece id, role id and action: 1 wears, 2 takes off, 3 replaces. The caller
// never names the part; it comes from the piece's row, which is part 5 for row 501.
TEST_F(Equip, WearTakeOffAndReplace) {
    AddToBag(11, 501).primaryAttrType = {103, 104};
    Data().equipEntities.back()->primaryAttrValue = {10, 20};
    AddToBag(12, 501);
    AddToBag(13, 520);  // level 10 helmet

    EXPECT_TRUE(PlayerEquipModule::onEquipDressRole(11, 1, 1));
    EXPECT_EQ(Role().getPartEquipId(5), 11);
    // The piece's rolled 10 is added to the 50 the role has without it. Piece 12 has no rolled
    // values, so the total falls back to 50 after the replacement.
    EXPECT_EQ(Role().attribute.getValue(Const::attr::MINDMG), 10 + 50) << "role totals refreshed";
    EXPECT_EQ(EquipUtil::getBagCountInfo(Player()), "2/48");

    EXPECT_TRUE(PlayerEquipModule::onEquipDressRole(12, 1, 3)) << "replace the worn weapon";
    EXPECT_EQ(Role().getPartEquipId(5), 12);
    EXPECT_EQ(Role().attribute.getValue(Const::attr::MINDMG), 50);

    EXPECT_TRUE(PlayerEquipModule::onEquipDressRole(12, 1, 2));
    EXPECT_EQ(Role().getPartEquipId(5), 0);
    // Taking off and replacing both need something worn in the part. A refusal leaves the slot at
    // 0.
    EXPECT_FALSE(PlayerEquipModule::onEquipDressRole(12, 1, 2)) << "already taken off";
    EXPECT_FALSE(PlayerEquipModule::onEquipDressRole(12, 1, 3)) << "nothing worn to replace";
    EXPECT_EQ(Role().getPartEquipId(5), 0);
    EXPECT_EQ(EquipUtil::getBagCountInfo(Player()), "3/48");
}

// The module reaches the open bag screen by itself. A refused action must not redraw it, and an
// applied one redraws it exactly once.
TEST_F(Equip, AnAppliedWearRedrawsAnOpenBag) {
    auto& bag = engine::World::Create("bag").Add<screens::UIBag>();
    AddToBag(11, 501);
    EXPECT_FALSE(PlayerEquipModule::onEquipDressRole(11, 1, 2)) << "nothing worn yet";
    EXPECT_EQ(bag.FlushCount(), 0);
    EXPECT_TRUE(PlayerEquipModule::onEquipDressRole(11, 1, 1));
    EXPECT_EQ(bag.FlushCount(), 1);
}

// Each refusal must leave part 1, the helmet's slot, empty. Most cases use piece 13, so only the
// named argument or the level can be the cause.
TEST_F(Equip, WearRefusals) {
    AddToBag(13, 520);   // needs level 10
    AddToBag(14, 4242);  // no equipment row
    struct Case {
        const char* name;
        int64_t id;
        int32_t roleId;
        int32_t type;
    };
    const Case cases[] = {
        {"type 0", 13, 1, 0},       {"type 4", 13, 1, 4},         {"id 0", 0, 1, 1},
        {"role 0", 13, 0, 1},       {"not in the bag", 99, 1, 1}, {"no row", 14, 1, 1},
        {"role above 3", 13, 4, 1}, {"level too high", 13, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(PlayerEquipModule::onEquipDressRole(c.id, c.roleId, c.type));
        EXPECT_EQ(Role().getPartEquipId(1), 0);
    }
    // A wear-level refine of 9 brings level 10 within reach of a level-1 role.
    Data().getEquipById(13)->addAttrType[0] = 2;
    Data().getEquipById(13)->addAttrValue[0] = 100;
    EXPECT_TRUE(PlayerEquipModule::onEquipDressRole(13, 1, 1));
    EXPECT_EQ(Role().getPartEquipId(1), 13);
}

// The call takes no player argument and relies on the logged-in one, so without a login it has to
// return false.
TEST_F(Equip, WearWithoutALoggedInPlayerIsRefused) {
    UserData::ResetForTests();
    EXPECT_FALSE(PlayerEquipModule::onEquipDressRole(11, 1, 1));
}

// The local id counter starts at 30,000,000 and has to step over ids held in the bag or the
// storage. With the first two values taken, a piece without an id gets 30,000,002.
TEST_F(Equip, NewIdsNeverClashWithHeldPieces) {
    // Server pieces already hold the counter's next values, in the bag and in the storage.
    AddToBag(30'000'000, 501);
    auto stored = std::make_unique<EquipEntity>();
    stored->Id = 30'000'001;
    stored->equipId = 501;
    Data().StoryEntities.push_back(std::move(stored));

    auto blank = std::make_unique<EquipEntity>();
    blank->equipId = 501;
    EquipEntity* fresh = Data().addEquipEntity(std::move(blank), false);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Id, 30'000'002);

    // A piece that arrives with an id already in use is still added, but under the next free id.
    auto clash = std::make_unique<EquipEntity>();
    clash->Id = 30'000'001;  // the storage holds it
    clash->equipId = 510;
    EXPECT_EQ(Data().addEquipEntity(std::move(clash), true)->Id, 30'000'003);

    auto kept = std::make_unique<EquipEntity>();
    kept->Id = 77;
    kept->equipId = 510;
    // Keeping 77 uses up no counter value, so the next id handed out below is 30,000,004.
    EXPECT_EQ(Data().addEquipEntity(std::move(kept), false)->Id, 77) << "a free id is kept";

    // Holding 30,000,005 puts a gap into the run: a gets 004 and b must skip to 006. Ids are given
    // in list order, and the pieces need not be in the bag.
    AddToBag(30'000'005, 501);
    EquipEntity a, b;
    EXPECT_TRUE(EquipUtil::createEquipsSync({&a, &b}, Player()));
    EXPECT_EQ(a.Id, 30'000'004);
    EXPECT_EQ(b.Id, 30'000'006);
}

// The result is null when the table has no row for the piece, and the list stays unchanged.
TEST_F(Equip, APieceWithoutARowIsNotAdded) {
    auto piece = std::make_unique<EquipEntity>();
    piece->Id = 5;
    piece->equipId = 4242;
    EXPECT_EQ(Data().addEquipEntity(std::move(piece), true), nullptr);
    EXPECT_TRUE(Data().equipEntities.empty());

    UserData::ResetForTests();
    // Row 501 exists, so here the lack of a logged-in player is the only reason for the refusal.
    PlayerData alone;
    auto orphan = std::make_unique<EquipEntity>();
    orphan->equipId = 501;
    EXPECT_EQ(alone.addEquipEntity(std::move(orphan), false), nullptr) << "no logged-in player";
}

// Item counts in this record are totals and not increments: coin becomes 500 although a stack of
// 9999 was held. A missing stack is created if its item has a row and skipped otherwise.
TEST_F(Equip, RewardWritesTotalsAndAddsPieces) {
    Data().addItemEntity(std::make_unique<ItemEntity>(1002, 9999));
    MapRewardNet reward;
    reward.Items.push_back(std::make_unique<ItemEntity>(1002, 500));
    reward.Items.push_back(std::make_unique<ItemEntity>(60001, 3));  // no stack yet
    reward.Items.push_back(std::make_unique<ItemEntity>(4242, 3));   // no stack, no row
    for (int i = 0; i < 2; ++i) {
        auto piece = std::make_unique<EquipEntity>();
        piece->equipId = 501;
        piece->primaryAttrType = {106, 0};
        // Only type and value are set here. The attribute totals are worked out while the piece is
        // added, which the PHYDEF check of 8 relies on.
        piece->primaryAttrValue = {8, 0};
        reward.EquipEntitys.push_back(std::move(piece));
    }
    auto orphan = std::make_unique<EquipEntity>();
    orphan->equipId = 4242;
    reward.EquipEntitys.push_back(std::move(orphan));

    reward.LoadClient(Player());
    EXPECT_EQ(Player().getCoin(), 500) << "a new total, whatever was held";
    EXPECT_EQ(Data().getItemByItemId(60001)->itemCount, 3);
    EXPECT_EQ(Data().getItemByItemId(4242), nullptr);
    ASSERT_EQ(Data().equipEntities.size(), 2u);
    EXPECT_EQ(Data().equipEntities[0]->Id, 30'000'000);
    EXPECT_EQ(Data().equipEntities[1]->Id, 30'000'001);
    // The new ids are written back into the reward's own pieces, which remain readable after
    // loading, so a screen showing the reward can find them in the bag.
    EXPECT_EQ(reward.EquipEntitys[1]->Id, 30'000'001) << "the record names the piece as the bag does";
    EXPECT_EQ(Data().equipEntities[0]->attribute.getValue(Const::attr::PHYDEF), 8);

    // A record without a coin entry means no change; it must not be read as a total of 0.
    MapRewardNet empty;
    empty.LoadClient(Player());
    EXPECT_EQ(Data().equipEntities.size(), 2u);
    EXPECT_EQ(Player().getCoin(), 500);
}

// onEquipSell returns the refine stones that a sale would lose. A non-zero id asks about one
// piece. With id 0 the second argument filters: -1 takes all, -2 other professions, and a positive
// value that exact quality.
TEST_F(Equip, SalePreviewCountsLostRefineStones) {
    auto add = [&](int64_t id, int32_t equipId, int32_t stones, bool locked, bool returns) -> EquipEntity& {
        EquipEntity& p = AddToBag(id, equipId);
        // The stone counts are different primes, so wrongly including a single piece shows up in
        // the sum.
        p.XiLianItemCount = stones;
        p.IsILock = locked;
        if (returns) {
            // Three refines of at least 90 make a piece give its stones back, so nothing is lost
            // on it.
            p.addAttrType = {1, 1, 1, 0};
            p.addAttrValue = {90, 95, 100, 0};
        }
        return p;
    };
    add(1, 501, 3, false, false);    // warrior weapon, quality 1
    add(2, 510, 5, false, false);    // necklace, quality 2
    add(3, 530, 7, false, false);    // hunter weapon, quality 3
    add(4, 530, 11, true, false);    // locked
    add(5, 510, 13, false, true);    // returns its stones
    add(6, 501, 17, false, false);   // worn
    add(7, 4242, 19, false, false);  // no row
    Role().setPartEquipId(5, 6);

    struct Case {
        const char* name;
        int64_t id;
        int32_t quality;
        int32_t lost;
    };
    // For all, 3 + 5 + 7 = 15 leaves out the locked, returning, worn and rowless pieces. Quality 2
    // gives 5 and not 8, so lower qualities are not included.
    const Case cases[] = {
        {"one piece", 2, 0, 5},
        {"one locked piece", 4, 0, 0},
        {"one returning piece", 5, 0, 0},
        {"one piece without a row", 7, 0, 0},
        {"a piece not in the bag", 99, 0, 0},
        {"all", 0, -1, 3 + 5 + 7},
        {"other professions", 0, -2, 7},
        {"quality 2", 0, 2, 5},
        {"quality 0", 0, 0, 0},
        {"quality -3", 0, -3, 0},
    };
    // Every case asks about the same bag, so the preview must not remove pieces or change their
    // stones.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlayerEquipModule::onEquipSell(c.id, c.quality, Player()), c.lost);
    }
}

TEST_F(Equip, AutoSellAndAutoSmeltSettings) {
    const auto& table = gamedata::equipCfgDBModel::Instance();
    // This is a reference into the player's state, so each assignment below changes what the next
    // check reads.
    auto& settings = Data().stateEntity.autoSellEquipDic;
    EXPECT_FALSE(EquipUtil::checkAutoSellEquip(Player(), nullptr));
    // Key 103 lets the hunter weapon be sold but not the warrior's own weapon 501, which needs the
    // key of its quality, 1. Key 5 has no effect on row 540.
    settings = {{5, 1}, {103, 1}};
    EXPECT_FALSE(EquipUtil::checkAutoSellEquip(Player(), table.Get(540))) << "quality 5 never";
    EXPECT_TRUE(EquipUtil::checkAutoSellEquip(Player(), table.Get(530))) << "another profession";
    EXPECT_FALSE(EquipUtil::checkAutoSellEquip(Player(), table.Get(501)));
    settings = {{1, 1}};
    EXPECT_TRUE(EquipUtil::checkAutoSellEquip(Player(), table.Get(501)));

    // With no settings at all, row 540 is still smelted because of its isDrop flag, while row 510
    // waits for its keys.
    settings = {};
    EXPECT_TRUE(EquipUtil::checkAutoRoingLianEquip(Player(), table.Get(540))) << "isDrop";
    EXPECT_FALSE(EquipUtil::checkAutoRoingLianEquip(Player(), table.Get(510)));
    settings = {{10, 1}, {12, 1}};
    EXPECT_TRUE(EquipUtil::checkAutoRoingLianEquip(Player(), table.Get(510)));
    settings = {{10, 1}, {104, 1}};
    EXPECT_TRUE(EquipUtil::checkAutoRoingLianEquip(Player(), table.Get(530)));
    EXPECT_FALSE(EquipUtil::checkAutoRoingLianEquip(Player(), table.Get(501)));
}

// Attribute type 103 prints both values as a range, 7-9, whatever the second type is. Type 104
// prints the first value alone.
TEST_F(Equip, RefineTextsStoneReturnAndColours) {
    EquipEntity piece;
    piece.primaryAttrType = {104, 0};
    piece.primaryAttrValue = {7, 9};
    EXPECT_EQ(piece.getPrimaryAttr(), "104:+7");
    piece.primaryAttrType[0] = 103;
    EXPECT_EQ(piece.getPrimaryAttr(), "攻击:+7-9");

    // The arguments are refine type and roll, and the roll is converted to the shown amount: for
    // type 7, 50 shows 3 and 100 shows 5. An unknown type gives no text instead of an empty one.
    EXPECT_EQ(EquipEntity::GetExtString(6, 1), "伤害:+1");
    EXPECT_EQ(EquipEntity::GetExtString(7, 50), SysBasicCfg::getAttrName(2016) + ":-3 ");
    EXPECT_EQ(EquipEntity::GetExtString(7, 100), SysBasicCfg::getAttrName(2016) + ":-5 ");
    EXPECT_EQ(EquipEntity::GetExtString(3, 10), "破军剑:1");
    EXPECT_EQ(EquipEntity::GetExtString(4, 50), SysBasicCfg::getAttrName(106) + ":15");
    EXPECT_EQ(EquipEntity::GetExtString(99, 50), std::nullopt);

    piece.addAttrType = {1, 1, 1, 1};
    // Three rolls of 90 or more are enough, and the fourth may be low. Lowering one to 89 leaves
    // two, and the stones are no longer returned.
    piece.addAttrValue = {90, 95, 100, 20};
    EXPECT_TRUE(piece.IsCanBackXiLianShi());
    piece.addAttrValue = {90, 89, 100, 20};
    EXPECT_FALSE(piece.IsCanBackXiLianShi());

    piece.addAttrType = {1, 1, 1, 1};
    // The rolls sit on the band edges: 25 is the last of colour 1, 26 the first of colour 2, 89
    // still colour 3, and 90 jumps to colour 6.
    piece.addAttrValue = {25, 26, 89, 90};
    const auto& colour = SysBasicCfg::PingZhiColorDic;
    EXPECT_EQ(piece.GetExColor(0), colour.at(1));
    EXPECT_EQ(piece.GetExColor(1), colour.at(2));
    EXPECT_EQ(piece.GetExColor(2), colour.at(3));
    EXPECT_EQ(piece.GetExColor(3), colour.at(6));
    EXPECT_EQ(piece.GetExColor(4), colour.at(1)) << "outside the list";
    piece.addAttrValue[1] = 50;
    EXPECT_EQ(piece.GetExColor(1), colour.at(2));
}

}  // namespace
}  // namespace arpg::model
