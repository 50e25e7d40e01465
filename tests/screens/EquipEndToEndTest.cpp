// The bag screen and the equipment popup against the bundled server in-process on loopback:
// one-key equip wears the best helmet, the popup's lock and storage buttons lock a piece and
// store another, and the server's stored record agrees with the client's model each time.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ScreenTest.h"
#include "framework/UIMessage.h"
#include "model/EquipEntity.h"
#include "model/GamePlayer.h"
#include "model/PlayerData.h"
#include "model/UserData.h"
#include "net/AccountInfo.h"
#include "net/NetworkDispatcher.h"
#include "net/ServerInfo.h"
#include "platform/engine/World.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Widget.h"
#include "screens/UIBag.h"
#include "screens/UIEquipInfo.h"
#include "server/PlayerStore.h"
#include "support/ClientHub.h"
#include "support/GameTables.h"
#include "support/LoopbackAccounts.h"
#include "support/LoopbackPeer.h"
#include "support/LoopbackServer.h"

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
        loopback = std::make_unique<support::LoopbackServer>();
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
        hub = nullptr;
        loopback.reset();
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
        playerId = support::MakeCharacter(*loopback, kAccount, "背包猎手", 2);
        ASSERT_NE(playerId, 0);
        ASSERT_EQ(
            loopback->Players().Change(
                playerId,
                [&](model::GamePlayer& player) {
                    model::PlayerData& data = player.getPlayerData();
                    data.MainRoleEntity.setPartEquipId(1, 0);
                    for (int32_t defence : {30, 50, 50})
                        helmets.push_back(data.addEquipEntity(Piece(kHelmetRow, defence), false, player)->Id);
                    return true;
                }),
            server::ChangeStatus::Saved);
    }

    void Enter() {
        hub = &engine::World::Create("NetworkDispatcher").Add<net::NetworkDispatcher>();
        hub->SetVersionText("2026.12.31");
        ASSERT_TRUE(support::ConnectHub(*hub, loopback->GamePort(), [this] { app.StepBy(0.02f); }));
        ASSERT_TRUE(support::EnterWithToken(*hub, support::LoginToken(*loopback, kAccount), playerId,
                                            [this] { app.StepBy(0.02f); }));
    }

    bool PumpUntil(const std::function<bool()>& done) {
        return support::PumpHub(*hub, done, [this] { app.StepBy(0.02f); });
    }

    static model::PlayerData& Client() { return model::UserData::Instance()->GamePlayer->getPlayerData(); }
    std::unique_ptr<model::GamePlayer> Stored() {
        const auto stored = loopback->Players().PlayerById(playerId);
        return stored ? server::PlayerStore::DecodePlayer(stored->record) : nullptr;
    }

    std::unique_ptr<support::LoopbackServer> loopback;
    net::NetworkDispatcher* hub = nullptr;
    UIBag* bag = nullptr;
    UIEquipInfo* info = nullptr;
    int32_t playerId = 0;
    std::vector<int64_t> helmets;
};

TEST_F(EquipEndToEnd, OneKeyEquipThenLockAndStoreAreKeptByTheServer) {
    ASSERT_EQ(helmets.size(), 3u);
    bag->OpenPanel();
    EXPECT_TRUE(bag->equip_equips.at(1).redDot->Visible());  // a wearable helmet on an empty head

    // One-key equip: the first of the two best helmets.
    ASSERT_TRUE(Tap("UIBag", "一件装备按钮"));
    ASSERT_TRUE(PumpUntil([&] { return Client().getMainRole().getPartEquipId(1) == helmets[1]; }));
    EXPECT_EQ(Stored()->getPlayerData().getMainRole().getPartEquipId(1), helmets[1]);
    EXPECT_EQ(bag->equip_equips.at(1).equipUid, helmets[1]);
    EXPECT_FALSE(bag->equip_equips.at(1).redDot->Visible());  // the equal one is no better

    // Lock the worn helmet from its popup: the popup stays and redraws with the new flag.
    info->Show(Client().getEquipById(helmets[1]), true);
    ASSERT_TRUE(Tap("UIEquipInfo", "上锁按钮"));
    ASSERT_TRUE(PumpUntil([&] { return Client().getEquipById(helmets[1])->IsILock; }));
    EXPECT_TRUE(info->IsShown());
    EXPECT_EQ(info->EquipLockBtn_Text->Text(), "解锁");
    EXPECT_TRUE(Stored()->getPlayerData().getEquipById(helmets[1])->IsILock);

    // Store the weakest helmet: the popup closes, the piece moves on both sides.
    const int64_t spare = helmets[0];
    info->Show(Client().getEquipById(spare), false);
    ASSERT_TRUE(Tap("UIEquipInfo", "仓库按钮"));
    EXPECT_FALSE(info->IsShown());
    ASSERT_TRUE(PumpUntil([&] { return Client().getEquipByIdFromStorage(spare) != nullptr; }));
    EXPECT_EQ(Client().getEquipById(spare), nullptr);
    const auto stored = Stored();
    EXPECT_NE(stored->getPlayerData().getEquipByIdFromStorage(spare), nullptr);
    EXPECT_EQ(stored->getPlayerData().getEquipById(spare), nullptr);
}

}  // namespace
}  // namespace arpg::screens
