#pragma once
// The cultivation, refining and smelting screens over the shipped tables and layouts: a
// logged-in warrior with coin and stones, the battle manager (which sends the enhance
// pass's later requests), the network hub connected to a scripted game server that
// records what reaches it and answers as a test tells it, and the game scene's screens.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/GameManage2d.h"
#include "battle/SkillHandlerManager.h"
#include "framework/UIMessage.h"
#include "model/EquipEntity.h"
#include "model/GamePlayer.h"
#include "model/SysBasicCfg.h"
#include "model/UserData.h"
#include "net/GameReply.h"
#include "net/NetworkDispatcher.h"
#include "platform/engine/World.h"
#include "platform/ui/Stage.h"
#include "protocol/MessageReader.h"
#include "screens/GameScreens.h"
#include "screens/ScreenTest.h"
#include "screens/StageWidgets.h"
#include "screens/UIXiuXing.h"
#include "support/ClientHub.h"
#include "support/GameTables.h"
#include "support/LoopbackPeer.h"

namespace arpg::screens {

class CultivationTest : public ScreenTest {
protected:
    static constexpr int32_t kWarrior = 1;
    static constexpr int32_t kLevel = 30;

    CultivationTest() : ScreenTest(50) {}

    void SetUp() override {
        support::LoadGameTables();
        if (battle::SkillHandlerManager::getInstance().Count() == 0)
            (void)battle::SkillHandlerManager::getInstance().init();
        model::UserData::ResetForTests();
        player = &model::UserData::CreateInstance().NewGamePlayer();
        model::PlayerData& data = player->getPlayerData();
        data.playerEntity.Id = 42;
        data.MainRoleEntity.level = kLevel;
        data.MainRoleEntity.profession = kWarrior;
        SetStack(model::SysBasicCfg::CoinId, 100000);
        SetStack(model::SysBasicCfg::EnHanceItemId, 50);
        SetStack(model::SysBasicCfg::XiLianShiId, 40);
        engine::World::Create("UIMessage").Add<framework::UIMessage>();
        hub = &engine::World::Create("NetworkDispatcher").Add<net::NetworkDispatcher>();
        ConnectPeer();
        battle = &engine::World::Create("GameManage2d").Add<battle::GameManage2d>();
        AddGameScreens();
        xiuXing = UIXiuXing::Instance();
        ASSERT_NE(xiuXing, nullptr);
        ASSERT_TRUE(xiuXing->IsBound());
    }
    void TearDown() override {
        model::UserData::ResetForTests();
        support::ResetGameTables();
    }

    model::PlayerData& Data() { return player->getPlayerData(); }
    void SetStack(int32_t itemId, int64_t count) { net::SetStack(Data(), itemId, count); }
    // A bag piece of that config, with refine slots filled as given (row id, value).
    model::EquipEntity& AddPiece(int64_t id, int32_t equipId,
                                 std::vector<std::pair<int32_t, int32_t>> refines = {}) {
        auto piece = std::make_unique<model::EquipEntity>();
        piece->Id = id;
        piece->equipId = equipId;
        piece->primaryAttrType = {106, 0};
        piece->primaryAttrValue = {8, 0};
        for (size_t k = 0; k < refines.size() && k < 4; ++k) {
            piece->addAttrType[k] = refines[k].first;
            piece->addAttrValue[k] = refines[k].second;
        }
        Data().equipEntities.push_back(std::move(piece));
        return *Data().equipEntities.back();
    }

    void ConnectPeer() {
        ASSERT_TRUE(support::ConnectHub(*hub, peer.Port(), [this] { Frame(); }));
    }
    // Short frames, waiting on the hub's queue in between, until `done` or the wall bound.
    bool PumpUntil(const std::function<bool()>& done) {
        return support::PumpHub(*hub, done, [this] { Frame(); });
    }
    void Frame() { app.StepBy(0.005f); }

    // The requests of that id that reached the server so far.
    std::vector<transport::QvNwkPacket> Requests(uint32_t id) {
        peer.Collect();
        std::vector<transport::QvNwkPacket> out;
        for (auto& evt : peer.Received()) {
            if (evt.Packet.GetPacketID() != id) continue;
            out.push_back(evt.Packet);
            out.back().SetReadOffset(out.back().GetDataPos());
        }
        return out;
    }
    // Waits for request number `n` (0-based) of that id, answers it with `fill` and pumps
    // until `read` says the reply has been handled.
    transport::QvNwkPacket AnswerNth(uint32_t id, size_t n,
                                     const std::function<void(transport::QvNwkPacket&)>& fill,
                                     const std::function<bool()>& read) {
        // Frames go on meanwhile: the battle sends a pass's later requests after a delay.
        EXPECT_TRUE(PumpUntil([&] { return peer.CountOf(id) > n; })) << "request " << id << " #" << n;
        std::vector<transport::QvNwkPacket> asked = Requests(id);
        if (asked.size() <= n) return transport::QvNwkPacket();
        peer.Answer(asked[n], fill);
        EXPECT_TRUE(PumpUntil(read)) << "reply to request " << id << " #" << n;
        return asked[n];
    }

    static std::string Text(std::string_view screen, std::string_view widget) {
        return TextIn(screen, widget);
    }

    support::LoopbackPeer peer{100};
    model::GamePlayer* player = nullptr;
    net::NetworkDispatcher* hub = nullptr;
    battle::GameManage2d* battle = nullptr;
    UIXiuXing* xiuXing = nullptr;
};

}  // namespace arpg::screens
