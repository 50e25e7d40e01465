// The cultivation, refining, smelting and forging screens from a tap to the bundled
// server's database: the client's own screens, dispatcher and parsers (shipped tables and
// layouts) against the server in-process on loopback. Each step ends when its reply has
// been read, and the client's player then matches what the server stored.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/GameManage2d.h"
#include "battle/HeadlessBattle.h"
#include "model/ItemEntity.h"
#include "model/SkillEntity.h"
#include "model/SysBasicCfg.h"
#include "net/GameReply.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "screens/ClientOnServer.h"
#include "screens/GameScreens.h"
#include "screens/StageWidgets.h"
#include "screens/UIEquipSmeltCreatePanel.h"
#include "screens/UIRongLianPanel.h"
#include "screens/UIXiuXing.h"

namespace arpg {
namespace {

using model::SysBasicCfg;

constexpr int32_t kWarrior = 1;
constexpr int32_t kSmeltPieces = 10;

// A missing stack counts as 0, so a side that dropped an empty stack still equals one that keeps
// it at zero.
int64_t Held(const model::GamePlayer& player, int32_t itemId) {
    const model::ItemEntity* stack = player.getPlayerData().getItemByItemId(itemId);
    return stack ? stack->itemCount : 0;
}

using screens::Tap;

// Prepares one account with everything the test spends. The order in SetUp matters: tables,
// session, changes to the stored player, entry into the game, and only then the screens.
class CultivationEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(battle.Ok()) << battle.Error();
        session = std::make_unique<screens::ClientOnServer>("e2e-xiuxing", "修行剑客", kWarrior);
        ASSERT_TRUE(session->Ok()) << session->error;
        // The player is changed before Enter, so the client gets these stacks and pieces as part
        // of entering and needs no later update.
        ASSERT_TRUE(session->Change([&](model::GamePlayer& player) {
            model::PlayerData& data = player.getPlayerData();
            data.MainRoleEntity.level = 30;
            const std::pair<int32_t, int64_t> stacks[] = {{SysBasicCfg::CoinId, 10'000'000},
                                                          {SysBasicCfg::EnHanceItemId, 500},
                                                          {SysBasicCfg::XiLianShiId, 200},
                                                          {SysBasicCfg::RongLianId, 10'000},
                                                          {500003, 50}};
            for (const auto& [item, count] : stacks)
                net::SetStack(data, item, count);
            // The skill step reads skill 1001 without a null check, so the skill is created when
            // the new character lacks it.
            if (!data.getSkillById(1001)) (void)data.createSkill(data.MainRoleEntity, 1001);
            // Kept by id, because the client and the server each hold their own object for this
            // piece. Its equipId differs from that of the ten pieces meant for smelting.
            refinedId = AddPiece(data, 10103);
            for (int i = 0; i < kSmeltPieces; ++i)
                (void)AddPiece(data, 10101);
        })) << session->error;
        ASSERT_TRUE(session->Enter()) << session->error;
        screens::AddGameScreens();
        xiuXing = screens::UIXiuXing::Instance();
        ASSERT_TRUE(xiuXing && xiuXing->IsBound());
    }
    // Ends the session while battle, whose tables the server reads, is still alive.
    void TearDown() override { session.reset(); }

    // Puts a piece straight into the player data. The type and value arrays run in parallel:
    // attribute 106 has the value 8 and the second slot is empty. The id is copied out before the
    // move, after which piece is null.
    static int64_t AddPiece(model::PlayerData& data, int32_t equipId) {
        auto piece = std::make_unique<model::EquipEntity>();
        piece->Id = data.GetNextItemId();
        piece->equipId = equipId;
        piece->primaryAttrType = {106, 0};
        piece->primaryAttrValue = {8, 0};
        const int64_t id = piece->Id;
        data.equipEntities.push_back(std::move(piece));
        return id;
    }
    bool PumpUntil(const std::function<bool()>& done) { return session->PumpUntil(done); }
    model::GamePlayer& Client() { return screens::ClientOnServer::Client(); }

    battle::replay::HeadlessBattle battle{20261231};  // first: it loads the tables the server reads
    std::unique_ptr<screens::ClientOnServer> session;
    screens::UIXiuXing* xiuXing = nullptr;
    int64_t refinedId = 0;
};

// One long test because each stage builds on the last: refining locks its piece, that lock leaves
// ten pieces to smelt, and forging then starts from a bag of one. Replies arrive only while the
// session is pumped, so each tap is followed by a wait on the state its reply changes.
TEST_F(CultivationEndToEnd, EnhanceARoundUpgradeASkillRefineSmeltAndForge) {
    // An all-parts pass: every part at level 0 reaches level 1 for sure.
    xiuXing->OpenPanel();
    ASSERT_TRUE(Tap("UIXiuXing", "一轮按钮"));
    ASSERT_TRUE(PumpUntil([&] { return !xiuXing->Is_Enhance_AllPart; }));
    const model::RoleEntity& role = Client().getPlayerData().getMainRole();
    auto stored = session->Stored();
    ASSERT_TRUE(stored);
    // Parts count from 1 and Enhances from 0. Client and stored record are checked separately, so
    // a failure shows which side is wrong.
    for (int32_t part = 1; part <= 10; ++part) {
        EXPECT_EQ(role.Enhances[size_t(part - 1)], 1) << part;
        EXPECT_EQ(stored->getPlayerData().getMainRole().Enhances[size_t(part - 1)], 1) << part;
    }
    EXPECT_EQ(Client().getCoin(), stored->getCoin());

    // The basic attack, level 1 to 2, for one skill book.
    ASSERT_TRUE(Tap("UIXiuXing", "技能按钮"));
    ASSERT_TRUE((*xiuXing->skill_listObj.At(0))->btnObj->Tap());
    // The skill is looked up again on each pass, so no pointer is held while replies change the
    // player.
    ASSERT_TRUE(PumpUntil([&] { return Client().getPlayerData().getSkillById(1001)->skillLevel == 2; }));
    EXPECT_EQ(session->Stored()->getPlayerData().getSkillById(1001)->skillLevel, 2);
    // Compares the two sides with each other and not with a fixed number, so the price of the
    // upgrade is not spelled out here.
    EXPECT_EQ(Held(Client(), 500003), Held(*session->Stored(), 500003));

    // Refine the piece and keep the preview.
    xiuXing->OpenXiLianPanel(Client().getPlayerData().getEquipById(refinedId));
    // OpenXiLianPanel discards the result of XiLianSelect, so this is what shows that the piece
    // was accepted before the refine button is tapped.
    ASSERT_EQ(xiuXing->XiLian_EquipId, refinedId);
    ASSERT_TRUE(Tap("UIXiuXing", "n15/洗练按钮"));
    ASSERT_TRUE(PumpUntil([&] { return xiuXing->SelectedPreview() != nullptr; }));
    // Copied, not referenced, because the preview is gone once the save has been answered and the
    // rolled types are still needed for comparison.
    const auto rolled = xiuXing->SelectedPreview()->addAttrType;
    // The first refine locks the piece, so it is not smelted below.
    ASSERT_TRUE(PumpUntil([&] { return Client().getPlayerData().getEquipById(refinedId)->IsILock; }));
    ASSERT_TRUE(Tap("UIXiuXing", "n15/保存按钮"));
    // OnXiLianSave does not clear the preview itself, so its disappearance marks the end of the
    // save.
    ASSERT_TRUE(PumpUntil([&] { return xiuXing->XiLian_Aft_Equip == nullptr; }));
    EXPECT_EQ(Client().getPlayerData().getEquipById(refinedId)->addAttrType, rolled);
    EXPECT_EQ(session->Stored()->getPlayerData().getEquipById(refinedId)->addAttrType, rolled);
    xiuXing->ClosePanel();

    // Smelt the ten helmets.
    auto* smelt = screens::UIRongLianPanel::Instance();
    smelt->OpenPanel();
    ASSERT_TRUE(Tap("UIRongLianPanel", "添加按钮"));
    // The bag holds eleven pieces at this point, and the add button must leave out the locked one.
    ASSERT_EQ(smelt->SelectEquipEntitys.size(), size_t(kSmeltPieces));
    const int64_t smeltValue = Client().getSmeltValue();
    ASSERT_TRUE(Tap("UIRongLianPanel", "熔炼按钮"));
    // Eleven pieces less the ten smelted leaves the refined one.
    ASSERT_TRUE(PumpUntil([&] { return Client().getPlayerData().equipEntities.size() == 1; }));
    // Each of these pieces is worth 1 smelt value, so ten raise it by 10.
    EXPECT_EQ(Client().getSmeltValue(), smeltValue + kSmeltPieces);
    EXPECT_EQ(session->Stored()->getSmeltValue(), Client().getSmeltValue());
    EXPECT_TRUE(smelt->EquipEntitys.empty());
    smelt->ClosePanel();

    // Forge the piece on offer once.
    auto* forge = screens::UIEquipSmeltCreatePanel::Instance();
    forge->OpenPanel();
    // The offer has to reach the client before it can be forged. The second wait makes sure that
    // the panel has drawn it as well.
    ASSERT_TRUE(
        PumpUntil([&] { return Client().getPlayerData().getStateEntity().getEquipSmeltCreateEntity(); }));
    ASSERT_TRUE(PumpUntil([&] { return forge->score_Text->Text() == "装备评分:?"; }));
    ASSERT_TRUE(Tap("UIEquipSmeltCreatePanel", "打造按钮"));
    // The refined piece and the forged one make two.
    ASSERT_TRUE(PumpUntil([&] { return Client().getPlayerData().equipEntities.size() == 2; }));
    EXPECT_EQ(session->Stored()->getPlayerData().equipEntities.size(), 2u);
    EXPECT_EQ(session->Stored()->getSmeltValue(), Client().getSmeltValue());
}

}  // namespace
}  // namespace arpg
