// The bag screen and the equipment popup against the bundled server in-process on loopback:
// one-key equip wears the best helmet, the popup's lock and storage buttons lock a piece and
// store another, and the server's stored record agrees with the client's model each time.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreenTest.h"
#include "framework/UIMessage.h"
#include "model/EquipEntity.h"
#include "model/GamePlayer.h"
#include "model/PlayerData.h"
#include "model/UserData.h"
#include "platform/engine/World.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Widget.h"
#include "screens/ClientOnServer.h"
#include "screens/UIBag.h"
#include "screens/UIEquipInfo.h"
#include "support/GameTables.h"

namespace arpg::screens {
namespace {

constexpr const char* kAccount = "e2e-bag";
constexpr int32_t kHelmetRow = 10101;
constexpr int32_t kDefence = 106;

class EquipEndToEnd : public ScreenTest {
protected:
    void SetUp() override {
        support::LoadGameTables();
        model::UserData::ResetForTests();
        client = std::make_unique<ClientOnServer>(kAccount, "背包猎手", 2, [this] { app.StepBy(0.02f); });
        ASSERT_TRUE(client->Ok()) << client->error;
        MakeHunter();
        engine::World::Create("UIMessage").Add<framework::UIMessage>();
        engine::World::Create("UITanChuangPanel").Add<UITanChuangPanel>();
        bag = &engine::World::Create("UIBag").Add<UIBag>();  // the game scene is up already
        info = &engine::World::Create("UIEquipInfo").Add<UIEquipInfo>();
        ASSERT_TRUE(bag->IsBound());
        ASSERT_TRUE(info->IsBound());
        Enter();
    }
    void TearDown() override {
        client.reset();
        model::UserData::ResetForTests();
        support::ResetGameTables();
    }

    static std::unique_ptr<model::EquipEntity> Piece(int32_t row, int32_t defence) {
        auto piece = std::make_unique<model::EquipEntity>();
        piece->equipId = row;
        piece->primaryAttrType = {kDefence, 0};
        piece->primaryAttrValue = {defence, 0};
        return piece;
    }

    // A hunter made on a connection of its own, given three helmets (defence 30, 50 and
    // 50) in the bag, nothing worn on the head.
    void MakeHunter() {
        ASSERT_TRUE(client->Change([&](model::GamePlayer& player) {
            model::PlayerData& data = player.getPlayerData();
            data.MainRoleEntity.setPartEquipId(1, 0);
            for (int32_t defence : {30, 50, 50})
                helmets.push_back(data.addEquipEntity(Piece(kHelmetRow, defence), false, player)->Id);
        }));
    }

    void Enter() { ASSERT_TRUE(client->Enter()) << client->error; }

    static model::PlayerData& Client() { return model::UserData::Instance()->GamePlayer->getPlayerData(); }

    std::unique_ptr<ClientOnServer> client;
    UIBag* bag = nullptr;
    UIEquipInfo* info = nullptr;
    std::vector<int64_t> helmets;
};

TEST_F(EquipEndToEnd, OneKeyEquipThenLockAndStoreAreKeptByTheServer) {
    ASSERT_EQ(helmets.size(), 3u);
    bag->OpenPanel();
    EXPECT_TRUE(bag->equip_equips.at(1).redDot->Visible());  // a wearable helmet on an empty head

    // One-key equip: the first of the two best helmets.
    ASSERT_TRUE(Tap("UIBag", "一件装备按钮"));
    ASSERT_TRUE(client->PumpUntil([&] { return Client().getMainRole().getPartEquipId(1) == helmets[1]; }));
    EXPECT_EQ(client->Stored()->getPlayerData().getMainRole().getPartEquipId(1), helmets[1]);
    EXPECT_EQ(bag->equip_equips.at(1).equipUid, helmets[1]);
    EXPECT_FALSE(bag->equip_equips.at(1).redDot->Visible());  // the equal one is no better

    // Lock the worn helmet from its popup: the popup stays and redraws with the new flag.
    info->Show(Client().getEquipById(helmets[1]), true);
    ASSERT_TRUE(Tap("UIEquipInfo", "上锁按钮"));
    ASSERT_TRUE(client->PumpUntil([&] { return Client().getEquipById(helmets[1])->IsILock; }));
    EXPECT_TRUE(info->IsShown());
    EXPECT_EQ(info->EquipLockBtn_Text->Text(), "解锁");
    EXPECT_TRUE(client->Stored()->getPlayerData().getEquipById(helmets[1])->IsILock);

    // Store the weakest helmet: the popup closes, the piece moves on both sides.
    const int64_t spare = helmets[0];
    info->Show(Client().getEquipById(spare), false);
    ASSERT_TRUE(Tap("UIEquipInfo", "仓库按钮"));
    EXPECT_FALSE(info->IsShown());
    ASSERT_TRUE(client->PumpUntil([&] { return Client().getEquipByIdFromStorage(spare) != nullptr; }));
    EXPECT_EQ(Client().getEquipById(spare), nullptr);
    const auto stored = client->Stored();
    EXPECT_NE(stored->getPlayerData().getEquipByIdFromStorage(spare), nullptr);
    EXPECT_EQ(stored->getPlayerData().getEquipById(spare), nullptr);
}

}  // namespace
}  // namespace arpg::screens
