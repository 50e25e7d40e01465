// What the battle and the screens take from the game data, the client framework, the
// player model and the networking layer: each service they call is there with the shape
// they call it by, and behaves as they rely on, on the shipped tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "HeadlessBattle.h"
#include "battle/GameManage2d.h"
#include "framework/Contains.h"
#include "framework/IllegalWordsDetection.h"
#include "framework/Init.h"
#include "framework/MessageExtension.h"
#include "framework/StoreKitManage.h"
#include "framework/UIMessage.h"
#include "gamedata/EquipTables.h"
#include "gamedata/ItemTables.h"
#include "gamedata/MonsterCfgDBModel.h"
#include "gamedata/RoleTables.h"
#include "gamedata/SkillTables.h"
#include "gamedata/SmallTables.h"
#include "gamedata/format/ByteHelper.h"
#include "gamedata/format/TableRegistry.h"
#include "gamedata/mapDBModel.h"
#include "model/AwardItems.h"
#include "model/BattleBuff.h"
#include "model/BattleRole.h"
#include "model/BattleType.h"
#include "model/BattleUtil.h"
#include "model/BuilderUtil.h"
#include "model/Const.h"
#include "model/EquipEntity.h"
#include "model/EquipUtil.h"
#include "model/GamePlayer.h"
#include "model/GameUtil.h"
#include "model/KelmRand.h"
#include "model/MailInst.h"
#include "model/OfflineAward.h"
#include "model/PlayerBattleModule.h"
#include "model/PlayerEquipModule.h"
#include "model/PlayerUtil.h"
#include "model/RandomHelper.h"
#include "model/RankItem.h"
#include "model/RoleInfo.h"
#include "model/StateEntity.h"
#include "model/SysBasicCfg.h"
#include "model/UserData.h"
#include "net/AccountInfo.h"
#include "net/ArenaRequests.h"
#include "net/BoardCastItemInfo.h"
#include "net/CommonHeartTick.h"
#include "net/CommonNetwork.h"
#include "net/EnterGame.h"
#include "net/EquipRequests.h"
#include "net/GameReply.h"
#include "net/GameServerInfo.h"
#include "net/ItemRequests.h"
#include "net/MapRequests.h"
#include "net/NetworkDispatcher.h"
#include "net/ServerInfo.h"
#include "net/SmeltRequests.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "support/HeadlessApp.h"

namespace arpg {
namespace {

using model::Const;

// The shipped tables, freshly loaded for each test.
class SubsystemServices : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on half-loaded
    // tables. TearDown still runs and clears whatever was loaded.
    void SetUp() override { ASSERT_NO_THROW(battle::replay::LoadShippedTables()); }
    // The player instance and the table registry outlive a single test, so both are cleared here.
    // Without it a test could read the coins or rows that an earlier one left behind.
    void TearDown() override {
        model::UserData::ResetForTests();
        format::TableRegistry::ResetAllForTests();
    }
    // gtest builds a new fixture for each test, so the app exists before SetUp loads the tables
    // and is destroyed only after TearDown has cleared them.
    support::HeadlessApp app_{30};
};

// --- game data ---

TEST_F(SubsystemServices, TablesAnswerARowByIdOrNone) {
    // A lookup answers a pointer, and null is the ordinary answer for an id without a row. The
    // first check is an ASSERT because the next line dereferences its result.
    const auto& maps = gamedata::mapDBModel::Instance();
    ASSERT_NE(maps.Get(1001), nullptr);
    EXPECT_EQ(maps.Get(1001)->Id, 1001);
    EXPECT_EQ(maps.Get(-1), nullptr);
    EXPECT_EQ(gamedata::MonsterCfgDBModel::Instance().Get(0), nullptr);
    EXPECT_EQ(gamedata::Skill_CfgDBModel::Instance().Get(999), nullptr);

    // The lower bound is included and the upper one is not, so (3, 7) yields 3 to 6. The draws are
    // random, hence the repetition; only the bounds are checked, not how evenly the values fall.
    for (int i = 0; i < 200; ++i) {
        const int32_t r = model::RandomHelper::RandomNumber(3, 7);
        ASSERT_GE(r, 3);
        ASSERT_LT(r, 7);
    }
    // With an exclusive upper bound, the range from 5 to 6 holds the single value 5, which lets a
    // random function be checked for an exact answer.
    EXPECT_EQ(model::RandomHelper::RandomNumber(5, 6), 5);
    // The log calls have no result to compare. They pass by compiling with these arguments and
    // returning.
    format::LogHelper::LogError("interface check");
    format::LogHelper::Log("interface check");
}

TEST_F(SubsystemServices, RowsCarryTheFieldsTheScreensRead) {
    // The buff enum's number is also the row id in the buff table, so the cast is the whole
    // lookup. Renumbering either side alone would break it.
    const auto* stun = gamedata::buffDBModel::Instance().Get(static_cast<int32_t>(Const::buff::眩晕));
    ASSERT_NE(stun, nullptr);
    EXPECT_FALSE(stun->icon.empty());
    EXPECT_EQ(stun->actionTime, 2000);  // milliseconds

    const auto& equips = gamedata::equipCfgDBModel::Instance();
    size_t longest = 0;
    int32_t checked = 0;
    // Each row is checked, not a sample, since a single row outside part 1 to 10 or quality 1 to 5
    // is enough to fail. The part also indexes EquipIconPath to build the icon's URL.
    for (const gamedata::equipCfgEntity* row : equips.GetList()) {
        EXPECT_GE(row->part, 1);
        EXPECT_LE(row->part, 10);
        EXPECT_GE(row->getQuality(), 1);
        EXPECT_LE(row->getQuality(), 5);
        EXPECT_EQ(row->GetUrl(), model::SysBasicCfg::EquipIconPath[row->part] + "/" + row->icon);
        EXPECT_TRUE(row->IsCanEuiped(row->profession == 0 ? 2 : row->profession));
        if (row->profession != 0) {
            // The expression p % 3 + 1 turns 1 into 2, 2 into 3 and 3 into 1, so it always names a
            // different profession, which must be refused.
            EXPECT_FALSE(row->IsCanEuiped(row->profession % 3 + 1));
            EXPECT_NE(row->professionLimiName, "通用");
        } else {
            EXPECT_EQ(row->professionLimiName, "通用");
        }
        // Finds the longest list that any piece holds for any of the three professions. The table
        // publishes the same figure as equipBaptizeMaxCount, and the two are compared after the
        // loop.
        for (int32_t job = 1; job <= 3; ++job)
            longest = std::max(longest, row->dic.find(job).size());
        ++checked;
    }
    // An empty table would let the loop above pass without checking anything, so at least one row
    // must have been seen.
    EXPECT_GT(checked, 0);
    EXPECT_EQ(size_t(equips.equipBaptizeMaxCount), longest);

    int32_t running = 0;
    // EnhaEffectTotal is the sum of EnhaEffect1 over the rows up to and including its own. Effects
    // of 5, 7 and 9 would need totals of 5, 12 and 21. The sum follows the list's order, so a row
    // out of place fails as well.
    for (const gamedata::EquipEnhaCfgEntity* row : gamedata::EquipEnhaCfgDBModel::Instance().GetList()) {
        running += row->EnhaEffect1;
        EXPECT_EQ(row->EnhaEffectTotal, running) << "enhance level " << row->Id;
    }

    const auto* potion = gamedata::itemCfgDBModel::Instance().Get(model::SysBasicCfg::HPAddItem);
    ASSERT_NE(potion, nullptr);
    EXPECT_EQ(potion->GetUrl(), "qelt/Icon/" + potion->icon);

    const auto* boss = gamedata::MonsterCfgDBModel::Instance().Get(19001);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->GetUrl(), "qelt/juese/guaiwu/Guai/" + boss->icon);
    EXPECT_GT(boss->level, 0);

    const auto* warrior = gamedata::RoleCfgDBModel::Instance().Get(1);
    ASSERT_NE(warrior, nullptr);
    EXPECT_EQ(warrior->NSkillId, 1001);
    EXPECT_FLOAT_EQ(warrior->ApproachDistance, 1.5f);
    // Vector equality compares order as well as content, so the skills must come back in exactly
    // this sequence. The normal attack 1001 is held apart in NSkillId and is not in the list.
    EXPECT_EQ(warrior->getSkillIds(), (std::vector<int32_t>{1002, 1003, 1004, 1005, 1006}));

    const auto& levels = gamedata::roleLevelExpDBModel::Instance();
    ASSERT_NE(levels.Get(1), nullptr);
    EXPECT_GT(levels.Get(1)->exp, 0);
    // The row after the highest level is null, so code that looks up the next level's experience
    // has to handle null at the top level.
    EXPECT_EQ(levels.Get(levels.getMaxLevel() + 1), nullptr);

    const auto* arrow = gamedata::Skill_CfgDBModel::Instance().Get(200);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->GetUrl(), "qelt/Icon/Skill_icon/" + arrow->icon);
    EXPECT_EQ(arrow->GetPrefab(), "FX_new/FX_Prefab/Attack_2");
    EXPECT_EQ(arrow->coolDown, 999999);

    const auto& upgrades = gamedata::SkillLevelUpCfgDBModel::Instance();
    // A cost is found by skill id and level together. The ids and the counts are parallel lists,
    // where entry i of one belongs to entry i of the other, so their sizes must match; this row
    // has one or two entries.
    const auto* cost = upgrades.GetSkillLevelUpCfgEntity(1002, 1);
    ASSERT_NE(cost, nullptr);
    EXPECT_EQ(cost->itemIds.size(), cost->itemCounts.size());
    EXPECT_GE(cost->itemIds.size(), 1u);
    EXPECT_LE(cost->itemIds.size(), 2u);
    // MaxLv is a limit of the whole table, so one level beyond it has no cost row and the lookup
    // answers null.
    EXPECT_EQ(upgrades.GetSkillLevelUpCfgEntity(1002, upgrades.MaxLv + 1), nullptr);

    EXPECT_FALSE(gamedata::helpCfgDBModel::Instance().GetList().empty());
}

TEST_F(SubsystemServices, TheMapTableKnowsItsFloorsAndItsLowestMap) {
    const auto& maps = gamedata::mapDBModel::Instance();
    const gamedata::mapEntity& first = *maps.Get(1001);
    EXPECT_EQ(first.bossId, 19001);
    EXPECT_GT(first.bossShuaXinCount, 0);
    EXPECT_EQ(first.monsterIdList, (std::vector<int32_t>{10001, 10002, 10003}));
    EXPECT_LE(first.DropEquipLvMin, first.DropEquipLvMax);
    // Zero means that no row has been seen yet: the first row sets the value and later rows can
    // only lower it. Starting from zero with a plain minimum would leave it at zero.
    int32_t lowest = 0;
    for (const gamedata::mapEntity* row : maps.GetList())
        lowest = lowest == 0 ? row->Id : std::min(lowest, row->Id);
    EXPECT_EQ(gamedata::mapEntity::getMinMapId(), lowest);

    for (int32_t group = 1; group <= 3; ++group) {
        SCOPED_TRACE(testing::Message() << "floor group " << group);
        // The tiers must come in ascending order without repeats. is_sorted accepts equal
        // neighbours, so the comparison with the size of a set is what rules out duplicates: {1,
        // 1, 2} is sorted but makes a set of two.
        const std::vector<int32_t> tiers = maps.GetLevels(group);
        ASSERT_FALSE(tiers.empty());
        EXPECT_TRUE(std::is_sorted(tiers.begin(), tiers.end()));
        EXPECT_EQ(std::set<int32_t>(tiers.begin(), tiers.end()).size(), tiers.size());
        for (const int32_t tier : tiers) {
            // The floors of the tier in file order, as a scan of the table finds them.
            std::vector<const gamedata::mapEntity*> scanned;
            for (const gamedata::mapEntity* row : maps.GetList())
                if (row->mapGroup == group && row->limitLevel == tier) scanned.push_back(row);
            const auto* floors = maps.getEliteMaps(group, tier);
            // The list holds pointers, so the comparison with the scan requires the very same row
            // objects in the same order, not rows that merely look alike.
            ASSERT_NE(floors, nullptr);
            EXPECT_EQ(*floors, scanned);
        }
        // Floors are counted from 1 within their group, so index 1 must give the row whose
        // TiaoZanChenshu is 1.
        const auto* firstFloor = maps.GetTiaoZhanByIndex(group, 1);
        ASSERT_NE(firstFloor, nullptr);
        EXPECT_EQ(firstFloor->TiaoZanChenshu, 1);
        EXPECT_EQ(firstFloor->mapGroup, group);
    }
    // Keys without floors answer none, never a made-up row.
    EXPECT_TRUE(maps.GetLevels(0).empty());
    // The lookups differ in how they say "none": GetLevels gives an empty vector, while the other
    // two give a null pointer that the caller must test before use.
    EXPECT_EQ(maps.getEliteMaps(9, 1), nullptr);
    EXPECT_EQ(maps.GetTiaoZhanByIndex(1, 9999), nullptr);
}

TEST_F(SubsystemServices, AShopListsOnlyItsSlotsWhoseItemExists) {
    const auto& shops = gamedata::shopCfgDBModel::Instance();
    const auto& items = gamedata::itemCfgDBModel::Instance();
    // Counts the slots over all five shops together, so that the checks in the loop cannot pass
    // merely because every shop came back empty. One empty shop alone is not a failure.
    size_t listed = 0;
    for (const auto type : {gamedata::ShopType::HPShop, gamedata::ShopType::Coin, gamedata::ShopType::Gold,
                            gamedata::ShopType::RongYu, gamedata::ShopType::RMB}) {
        for (const gamedata::shopCfgEntity* slot : shops.GetShop(type)) {
            EXPECT_EQ(slot->type, static_cast<int32_t>(type));
            // A slot must lead to an existing item row, since a screen that lists the slot needs
            // the item's name and icon.
            EXPECT_NE(items.Get(slot->BuyItmeId), nullptr);
            EXPECT_GT(slot->BuyItmeCount, 0);
            EXPECT_GE(slot->currency, 1);
            EXPECT_LE(slot->currency, 3);
            ++listed;
        }
    }
    EXPECT_GT(listed, 0u);
    // A shop type with no slots gives an empty list, so callers can loop over the result without a
    // check.
    EXPECT_TRUE(shops.GetShop(static_cast<gamedata::ShopType>(77)).empty());
}

// --- client framework ---

TEST_F(SubsystemServices, TheFrameworkFrontsWorkWithoutTheirSceneObjects) {
    // No toast object in the scene: the toast is lost, nothing breaks.
    framework::MessageExtension::DisplayMessage("无人看见");
    // Closing must also work when no message was ever shown.
    framework::MessageExtension::CloseMessage();
    EXPECT_EQ(framework::UIMessage::Instance(), nullptr);

    EXPECT_TRUE(framework::Contains::IsSoundOn());  // absent preference: on
    // The setting is switched off and on again because the default is already on: only the change
    // to off proves that the stored value is read.
    framework::Contains::SetIsSoundOn(false);
    EXPECT_FALSE(framework::Contains::IsSoundOn());
    framework::Contains::SetIsSoundOn(true);
    EXPECT_TRUE(framework::Contains::IsSoundOn());

    // The check below relies on the word list that Init builds, and Init reads the bad-word table,
    // so the tables must be loaded first.
    framework::IllegalWordsDetection::Init();  // from the bad-word table, as the start-up does
    const auto& words = gamedata::BadwordCfgDBModel::Instance();
    ASSERT_FALSE(words.GetList().empty());
    const std::string word = words.GetList().front()->content;
    // The word is wrapped in a character on either side, so a comparison of whole strings would
    // miss it. The match has to find the word inside a longer text.
    EXPECT_TRUE(framework::IllegalWordsDetection::IsExistIllegalWords("前" + word + "后")) << word;
    EXPECT_FALSE(framework::IllegalWordsDetection::IsExistIllegalWords(""));

    // A scene singleton registers the first of its kind and drops a later duplicate.
    engine::GameObject& first = engine::World::Create("toast");
    // The instance is registered as soon as the component is added; no frame has to pass before
    // Instance answers it.
    auto& toast = first.Add<framework::UIMessage>();
    EXPECT_EQ(framework::UIMessage::Instance(), &toast);
    engine::GameObject& second = engine::World::Create("toast again");
    second.Add<framework::UIMessage>();
    // The duplicate takes its whole game object with it, not just the component. The object is
    // only marked at this point, which is why it can still be asked about its state.
    EXPECT_TRUE(second.IsDestroyPending());
    EXPECT_EQ(framework::UIMessage::Instance(), &toast);
    // Destroy takes effect in the frame that follows. Once the first toast is really gone, the
    // instance is cleared, so nobody is left holding a dead pointer.
    first.Destroy();
    app_.Step();
    EXPECT_EQ(framework::UIMessage::Instance(), nullptr);

    // A requires expression is checked by the compiler and never run, so no login starts here.
    // Outside a template, a missing member is a compile error in its own right.
    static_assert(requires { framework::StoreKitManage::storeKitLogin(); });
}

// --- player model ---

TEST_F(SubsystemServices, ThePlayerModelCountsWhatThePlayerHolds) {
    // The player instance has to be created before a player can be made from it. Both references
    // below point into that instance, which TearDown resets.
    model::GamePlayer& player = model::UserData::CreateInstance().NewGamePlayer();
    model::PlayerData& data = player.getPlayerData();
    EXPECT_EQ(player.getGold(), 0);
    EXPECT_EQ(player.getCoin(), 0);
    player.setCoin(1234);
    player.setGold(56);
    EXPECT_EQ(player.getCoin(), 1234);
    EXPECT_EQ(player.getGold(), 56);
    // Coins are held as an ordinary item under CoinId. The amount set through setCoin must
    // therefore show up as that item's count, 1234 here, and the two cannot drift apart.
    EXPECT_EQ(data.getItemByItemId(model::SysBasicCfg::CoinId)->itemCount, 1234);
    EXPECT_EQ(data.getItemByItemId(424242), nullptr);
    EXPECT_EQ(data.getSkillById(1001), nullptr);
    EXPECT_EQ(data.getEquipById(77), nullptr);
    // Consuming a piece the player does not hold reports false instead of failing, so the caller
    // learns that nothing was removed.
    EXPECT_FALSE(player.consumeEquip(77));

    // A role of profession 0 reads the warrior's row.
    model::RoleEntity& role = data.MainRoleEntity;
    role.profession = 0;
    ASSERT_NE(role.getRoleCfg(), nullptr);
    EXPECT_EQ(role.getRoleCfg()->Id, 1);
    role.setPartEquipId(5, 99);
    EXPECT_EQ(role.getPartEquipId(5), 99);

    model::StateEntity& state = data.getStateEntity();
    state.equipBagExtendTimes = 2;
    // The bag starts with 48 places and gains 12 for each extension, so two extensions give 48 +
    // 24 = 72.
    EXPECT_EQ(state.getEquipBagSize(), 48 + 2 * 12);
    // Only the extensions already used are stored. The number left is worked out from the limit,
    // so the two always add up to equipExtendTimes.
    EXPECT_EQ(state.getLeftEquipBagExtendTimes(), model::SysBasicCfg::equipExtendTimes - 2);
    EXPECT_TRUE(state.getAutoSellEquip().empty());
}

// The members the screens read, by the names they read them.
static_assert(requires(model::UserData & user, model::GamePlayer& player, model::PlayerData& data,
                       model::RoleEntity& role, model::EquipEntity& piece, model::StateEntity& state) {
    // Nothing in this block is evaluated; it compiles or it does not. Renaming a member, or
    // changing a parameter so that these arguments no longer fit, stops the build here.
    user.GamePlayer;
    user.PVPGamePlayer;
    user.offlineAward;
    user.HpUseTime;
    user.MpUseTime;
    user.DayBuyCountDic;
    user.Day;
    player.getName();
    player.getId();
    player.getLevel();
    player.getProf();
    player.GetRongYu();
    player.getSmeltValue();
    // The typed literal matters: the amount is passed as a 64-bit number, as are the equipment ids
    // further down.
    player.increaseTools(1, int64_t{1});
    model::GamePlayer::getFightValue(data);
    data.stateEntity;
    data.MainRoleEntity;
    data.equipEntities;
    data.GetBagEquipEntities();
    data.getStoryEntities();
    data.GetNoEmptyItems();
    data.GetCoin();
    data.checkEquipInDress(int64_t{1});
    data.getBattleRole();
    model::PlayerData::getBattleMap(1001);
    role.name;
    role.level;
    role.exp;
    role.Enhances;
    role.EnhanceFails;
    role.equips;
    role.getAttribute();
    piece.IsILock;
    piece.IsInStorage;
    piece.Id;
    piece.equipId;
    piece.addAttrType;
    piece.addAttrValue;
    piece.XiLianItemCount;
    piece.getAttribute(true);
    piece.getScore(1);
    piece.IsEquip(player);
    piece.IsCanBackXiLianShi();
    piece.GetBaseAttr();
    piece.GetExtString(1, 100);
    piece.GetExList();
    piece.GetExValueList();
    piece.GetExColor(0);
    state.curBattleMap;
    state.curBattleMapNadu;
    state.PassMapId;
    state.TiaoZanMapId;
    state.TiaoZhanDayTimes;
    state.pvpDayTimes;
    state.AdCount;
    state.expTime;
    state.RefreshfEquipSellRate;
    state.NextRefreshfEquipSellRateTime;
    state.RefreshfEquipSellRateCount;
    state.equipSmeltCreateEntity;
    state.getLeftEquipStorageExtendTimes();
    state.getEquipStorageSize();
    state.getEquipSmeltRefesh();
    model::EquipUtil::checkEquipCapacity(player);
    model::EquipUtil::getBagCountInfo(player);
    model::EquipUtil::getStorageCountInfo(player);
    model::PlayerBattleModule::calcOfflineBattle(player);
});
// The same compile-time check for the award, ranking and combat types. The parameters only give
// the expressions something to name, and no object is built.
static_assert(requires(model::OfflineAward award, model::RankItem rank, model::AwardItems awards,
                       model::BattleRole& fighter, model::BattleBuff& buff, model::RoleAttribute& attrs) {
    award.time;
    award.cion;
    award.exp;
    award.Items;
    award.Equips;
    rank.rank;
    rank.lv;
    rank.power;
    rank.id;
    rank.job;
    rank.name;
    awards.getAwardItems();
    fighter.BattleRoleName;
    fighter.IsPlayer;
    fighter.IsBoss;
    fighter.buffs;
    fighter.roleInfo;
    fighter.getShowBuffs();
    fighter.getBattleSkills();
    fighter.GetNomarl_Skill_CfgEntity();
    fighter.getAttrValue(Const::attr::ARMOR);
    buff.buffRoundMax;
    buff.buffArg1;
    buff.buffArg4;
    buff.overlap;
    buff.isValid();
    attrs.GetShowList(1, false);
    attrs.GetBaseList(1);
    attrs.GetExList(false);
    model::PlayerEquipModule::onEquipDressRole(int64_t{1}, 1, 1);
    // The cast gives the null pointer a definite type, so this checks the form that takes a piece
    // of equipment. Nothing is called, so the null is never dereferenced.
    model::EquipUtil::refreshAttribute(static_cast<model::EquipEntity*>(nullptr));
    model::KelmRand::randInt(1, 5);
    model::SysBasicCfg::PartIcons;
    model::SysBasicCfg::GetExpUrl();
    model::SysBasicCfg::GetXiLiansUrl();
    model::SysBasicCfg::GetRongLianUrl();
    model::GameUtil::GetTimeStringBySeconds(61);
});

TEST_F(SubsystemServices, CombatStateAndMathsAsTheBattleCallsThem) {
    // An id without a monster row gives null instead of an empty role. The role built here serves
    // three fighters below, and each of them keeps its own hp.
    auto monster = model::BuilderUtil::genMonsterRoleInfoBuilder(10001, 0);
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(model::BuilderUtil::genMonsterRoleInfoBuilder(-5, 0), nullptr);
    model::BattleRole fighter(monster);
    EXPECT_EQ(fighter.hp, fighter.maxHp);
    EXPECT_EQ(fighter.hp, monster->attribute.getValue(Const::attr::HP));
    EXPECT_EQ(fighter.mp, fighter.maxMP);
    EXPECT_TRUE(fighter.isAlive());
    // setHp keeps the value between 0 and maxHp: ten times the maximum ends at the maximum and -3
    // ends at 0. Being alive follows from hp, so no separate flag has to be set.
    fighter.setHp(fighter.maxHp * 10);
    EXPECT_EQ(fighter.hp, fighter.maxHp);
    fighter.setHp(-3);
    EXPECT_EQ(fighter.hp, 0);
    EXPECT_FALSE(fighter.isAlive());

    // A buff time is milliseconds: the stun's row gives 2000 ms, and it runs out after them.
    model::BattleRole hero(monster);
    const int32_t stunMs = gamedata::buffDBModel::Instance().Get(1)->actionTime;
    model::BattleBuff* stun = hero.attachBuff(Const::buff::眩晕, stunMs, false);
    ASSERT_NE(stun, nullptr);
    // Takes 1999 of the 2000 ms, which leaves one, and the buff must still be there. The next call
    // uses up the last one, and the buff detaches itself from the hero. From then on the test asks
    // the hero and no longer uses the pointer.
    stun->decreaseRound(stunMs - 1.0f);
    EXPECT_NE(hero.getBuff(Const::buff::眩晕), nullptr);
    stun->decreaseRound(1.0f);
    EXPECT_EQ(hero.getBuff(Const::buff::眩晕), nullptr);
    // A buff id without a row in the table attaches nothing and gives null, so callers must test
    // the result.
    EXPECT_EQ(hero.attachBuff(static_cast<Const::buff>(4242), 1000, false), nullptr);

    // The skill level adds the skill's own bonus and those of all three profession keys.
    auto info = std::make_shared<model::RoleInfo>();
    info->roleId = 1;
    info->addSkills(model::RoleSkill{1002, 2});
    info->attribute.addSkill(1002, 1);
    info->attribute.addSkill(1000, 1);
    info->attribute.addSkill(2000, 1);
    info->attribute.addSkill(3000, 1);
    const model::BattleRole learner(info);
    // Skill 1002 was learned at level 2, its own bonus adds 1, and the keys 1000, 2000 and 3000
    // add 1 each, which makes 6. All three count, whatever the role's profession.
    EXPECT_EQ(learner.GetSkillLv(1002), 2 + 1 + 3);
    // The three profession bonuses do not create a skill: one that was never learned stays at
    // level 0.
    EXPECT_EQ(learner.GetSkillLv(1003), 0);

    using Result = model::BattleType::attackResult;
    using Kind = model::BattleType::attackType;
    // A fighter can vanish while a shot is in flight, so null is a legal argument here: a missing
    // attacker counts as a miss, a missing target takes no damage, and the notice comes back
    // empty.
    EXPECT_EQ(model::BattleUtil::calcAttackResult(nullptr, &fighter, 0, Kind::ATTACK_PHY),
              Result::RESULT_MISS);
    EXPECT_EQ(model::BattleUtil::calcAttackAttrDamage(&fighter, nullptr, 0, Kind::ATTACK_PHY, 0.0f, 0, 0.0f),
              0);
    EXPECT_EQ(model::BattleUtil::notifyDamageAttack(nullptr, &fighter, 0, 5, Result::RESULT_HIT), "");
    model::BattleRole target(monster);
    const int64_t before = target.hp;
    // The return value is the text to show over the target. A miss gives the dodge word and leaves
    // hp alone, while a hit gives the damage as digits and takes it off. The attacker has 0 hp at
    // this point, and its hit still counts.
    EXPECT_EQ(model::BattleUtil::notifyDamageAttack(&fighter, &target, 0, 5, Result::RESULT_MISS), "闪避");
    EXPECT_EQ(target.hp, before);
    EXPECT_EQ(model::BattleUtil::notifyDamageAttack(&fighter, &target, 0, 5, Result::RESULT_HIT), "5");
    EXPECT_EQ(target.hp, before - 5);

    for (int i = 0; i < 200; ++i) {
        // With a single argument the range starts at 1 and excludes the argument, so randInt(4)
        // gives 1, 2 or 3.
        const int32_t r = model::KelmRand::randInt(4);
        ASSERT_GE(r, 1);
        ASSERT_LE(r, 3);
    }
}

TEST_F(SubsystemServices, ConstantsAndDisplayHelpersHaveTheirValues) {
    using Cfg = model::SysBasicCfg;
    // These numbers are written out instead of being compared with another constant, so any change
    // to a value has to be made here too.
    EXPECT_EQ(Cfg::MonsterFlushTime, 2000);
    EXPECT_EQ(Cfg::HPAddItem, 700001);
    EXPECT_EQ(Cfg::MPAddItem, 700002);
    EXPECT_EQ(Cfg::HPAddCD, 10);
    EXPECT_EQ(Cfg::MPAddCD, 5);
    EXPECT_EQ(Cfg::pvpLimit, 20);
    EXPECT_EQ(Cfg::TiaoZanLimit, 30);
    EXPECT_EQ(Cfg::ADCount, 10);
    EXPECT_EQ(Cfg::PingZhiName[5], "极品");
    EXPECT_EQ(Cfg::partPAttr1[5], 103);
    EXPECT_EQ(Cfg::EnHanceAttMax[101], 46956);
    EXPECT_EQ(Cfg::GetCoinUrl(), "qelt/Icon/icon灵气石");
    EXPECT_EQ(Cfg::GetGoldUrl(), "qelt/Icon/icon宝石");
    EXPECT_EQ(Cfg::GetRongYuUrl(), "qelt/Icon/Icon_rongyu");
    // An unknown profession gives an empty path, not an icon of some other profession.
    EXPECT_EQ(Cfg::GetJobUrl(99), "");
    // The sum is one day plus 3661 seconds. Whole days are dropped and the rest reads as one hour,
    // one minute and one second.
    EXPECT_EQ(Cfg::GetTimeStringBySeconds2(86400 + 3661), "01:01:01");
    EXPECT_EQ(model::GameUtil::NumberToString(int32_t{10000}), "10000");
    // The overload decides the format: a 32-bit number is printed in full, while a 64-bit one is
    // shortened. Here 12345 / 10000 = 1.2345 becomes 1.23, and 250000000 / 100000000 becomes 2.50,
    // always with two decimals.
    EXPECT_EQ(model::GameUtil::NumberToString(int64_t{12345}), "1.23万");
    EXPECT_EQ(model::GameUtil::NumberToString(int64_t{250000000}), "2.50亿");
    // The enums are compared as plain numbers, so inserting a member ahead of one of these would
    // shift its value and fail here.
    EXPECT_EQ(static_cast<int32_t>(model::BattleType::battleType::BATTLE_PVE_ELITE_BOSS), 6);
    EXPECT_EQ(static_cast<int32_t>(Const::buff::击退), 101);
    EXPECT_EQ(static_cast<int32_t>(Const::attr::RECOVERMP), 112);
}

// --- networking ---

TEST_F(SubsystemServices, TheNetworkingRecordsAndSendersAreThere) {
    // The timeout is four times the tick interval, so several heartbeats can be lost before the
    // connection counts as dead.
    EXPECT_FLOAT_EQ(battle::GameManage2d::HeartTickTime, 15.0f);
    EXPECT_DOUBLE_EQ(battle::GameManage2d::HeartTimeOut, 60.0);
    static_assert(requires {
        net::AccountInfo::AccountID;
        net::AccountInfo::TribeInstID;
        net::AccountInfo::Token;
        net::AccountInfo::ADVipDate;
        net::AccountInfo::LastSeeAdTime();
        net::AccountInfo::Option();
        net::AccountInfo::CacheAccountInfo("name", "password");
        net::ServerInfo::Servers();
        net::ServerInfo::GameServerCurrent();
    });
    // These records are checked by field name only; their types are left open.
    static_assert(requires(net::GameServerInfo s, net::BoardCastItemInfo b, model::MailInst m) {
        s.ID;
        s.Name;
        s.IP;
        s.Port;
        s.State;
        s.Version;
        b.Id;
        b.Type;
        b.Title;
        b.Content;
        b.Time;
        m.ID;
        m.Title;
        m.Content;
        m.RewardIDs;
        m.RewardNums;
        m.IsDelete;
    });
    // The senders are named with the arguments that callers pass but are never run, so this needs
    // no connection and sends nothing. The On... members of the hub are only checked to exist.
    static_assert(requires(net::NetworkDispatcher & hub, net::CommonNetwork & common) {
        hub.CheckGameServerConnect();
        hub.ConnectLoginServer();
        hub.DisconnectLoginServer();
        hub.ConnectGameServer(net::ServerInfo::ServerPtr{}, false);
        hub.SubmitGetBoardCastMsgList(1, false);
        hub.SubmitGetServerListByToken("token");
        hub.SubmitSyncDateTime();
        hub.EnterMap(1001, 0);
        hub.OnConnectLoginServerConfirm;
        hub.OnConnectGameServerConfirm;
        hub.OnConnectGameServerFailed;
        hub.OnGetGameServerList;
        hub.OnCreateAccount;
        hub.OnGetBoardCastMsg;
        hub.OnValidateLoginToken;
        common.LoginAccount();
        common.RegNewAccount(true);
        common.CloseConnecting();
        net::CommonNetwork::ExitSDK();
        net::CommonNetwork::OnLoginSucess();
        net::EnterGame::SubmitCreateTribe(1, "name");
        &net::EnterGame::OnParseValidateLoginToken;
        net::MapRequests::SubmitTiaoZanStart(5001);
        net::MapRequests::SubmitTiaoZanEnd(5001);
        net::MapRequests::SubmitTiaoZanSaoDang(5001, 1);
        net::ArenaRequests::GetPVPBattleListRequest();
        net::ArenaRequests::EndPVPBattleRequest(int64_t{7}, true);
        net::ArenaRequests::GetPVPList();
        net::SmeltRequests::GetRankList();
        net::ItemRequests::SubmitADEnd();
        net::FlushAtt();
        net::ItemRequests::LeaveTime2Reward(2);
        net::EquipRequests::onEquipDressRole(int64_t{1}, 1, 1);
        net::EquipRequests::OnEquipLock(true, int64_t{1});
        net::EquipRequests::OnEquipStorage(false, int64_t{1});
        net::EquipRequests::onEquipSell(int64_t{0}, -1);
        net::EquipRequests::onEquipBagExtend();
        net::EquipRequests::onEquipStorageExtend();
        net::EquipRequests::onEquipEnhance(int64_t{1});
        net::EquipRequests::onEquipXiLianStart(int64_t{1}, 0, -1, false);
        net::EquipRequests::onEquipXiLianSave(int64_t{1});
        net::EquipRequests::OnEquipBaptize(int64_t{1});
        net::EquipRequests::onRefreshfEquipSellRate();
        net::SmeltRequests::SubmitRongLian(std::vector<int64_t>{});
        net::SmeltRequests::onEquipSmeltCreate(1);
        net::SmeltRequests::onEquipSmeltInfo();
        net::SmeltRequests::onEquipSmeltRefresh();
        net::SmeltRequests::OnSkillUp(1002);
        net::ItemRequests::SubmitChangeJob(2);
        net::ItemRequests::SubmiteUseItem(1, 1);
        net::ItemRequests::SubmiteBuyItem(1, 1);
        net::ItemRequests::onGetShopBuyInfo();
        net::ItemRequests::SubmitGetTribeMailList();
        net::ItemRequests::SubmitReadMail(0, false);
        net::ItemRequests::SubmitTribeNameChange("name");
        net::ItemRequests::SubmitTribeUseGiftCard("code");
    });
    // Without a game connection every sender drops its request and says so.
    EXPECT_EQ(net::NetworkDispatcher::Instance(), nullptr);
    EXPECT_FALSE(net::MapRequests::SubmitSpawnMonster(1001, 10001, false));
    EXPECT_FALSE(net::MapRequests::SubmitKillMonster(1001, 10001, 1));
    EXPECT_FALSE(net::ItemRequests::SubmiteAutoUseItem(model::SysBasicCfg::HPAddItem));
    EXPECT_FALSE(net::ArenaRequests::StartPVPBattleRequest(7));
}

}  // namespace
}  // namespace arpg
