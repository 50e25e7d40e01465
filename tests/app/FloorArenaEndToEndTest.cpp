// A challenge floor and an arena fight from the client's battle to the bundled server's
// database: the client's own dispatcher, parsers and battle (shipped tables and templates,
// every fighter under its AI) against the server in-process on loopback. The server stores
// the floor passed and the arena's honour; the client gets its replies.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "battle/FighterDeath.h"
#include "battle/GameManage2d.h"
#include "battle/HeadlessBattle.h"
#include "model/GamePlayer.h"
#include "model/UserData.h"
#include "net/AccountInfo.h"
#include "net/ArenaRequests.h"
#include "net/MapRequests.h"
#include "net/NetworkDispatcher.h"
#include "net/ServerInfo.h"
#include "net/transport/QvNetworkManager.h"
#include "platform/engine/Loop.h"
#include "platform/engine/World.h"
#include "protocol/GameRequests.h"
#include "screens/UIPVPPanel.h"
#include "server/PlayerStore.h"
#include "server/Protocol.h"
#include "support/ClientHub.h"
#include "support/LoopbackAccounts.h"
#include "support/LoopbackPeer.h"
#include "support/LoopbackServer.h"

namespace arpg {
namespace {

using namespace std::chrono_literals;
using Kind = model::BattleType::battleType;
using transport::QvNwkPacket;

constexpr const char* kAccount = "e2e-tower";
constexpr int32_t kFirstFloor = 5201;  // floor 1 of the hunters' tower
constexpr int32_t kHeroLevel = 55;
constexpr int32_t kHunterSkills[] = {2002, 2003, 2004, 2005, 2006};
constexpr double kFightLimitSeconds = 300.0;

// The hub's part in an arena fight: a round a second, the limit checked every frame.
class RoundTicker : public engine::Component {
public:
    void OnFrame() override {
        auto* manager = battle::GameManage2d::Instance();
        if (!manager) return;
        if (engine::Clock::FrameCount() % battle::replay::kFrameRate == 0) manager->AddBattleRound(1);
        if (manager->CheckPvpRound()) timedOut = true;
        for (engine::GameObject* o : engine::World::FindAllByTag(battle::GameManage2d::ZhaoHuanPVPTag))
            opponentSummoned = opponentSummoned || !o->IsDestroyPending();
    }
    bool timedOut = false;
    bool opponentSummoned = false;
};

class FloorArenaEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(battle.Ok()) << battle.Error();
        manager = battle.Manager();
        // The server's character replaces the headless hero; its map battle places no extras.
        if (auto* topUp = manager->Object().Get<battle::replay::MonsterTopUp>()) topUp->rotation.clear();
        loopback = std::make_unique<support::LoopbackServer>();
        MakeSeasonedHunter();
        arena = &engine::World::Create("arena screen").Add<screens::UIPVPPanel>();
        ticker = &engine::World::Create("hub").Add<RoundTicker>();
        EnterWithTheClient();
    }
    void TearDown() override {
        if (subscription_) battle::FighterDeath::Unsubscribe(subscription_);
        hub = nullptr;
        loopback.reset();
    }

    // A token of the test's account from the login service.
    std::string Token() { return support::LoginToken(*loopback, kAccount); }

    // Made on a connection of its own, then raised to a level the first floor and the arena
    // take, knowing the hunter's skills (the summon among them).
    void MakeSeasonedHunter() {
        playerId = support::MakeCharacter(*loopback, kAccount, "塔下猎手", 2);
        ASSERT_NE(playerId, 0);
        // The pieces the hunter bot wears, worn on the same parts.
        std::unique_ptr<model::PlayerData> outfit;
        for (const server::StoredPlayer& row : loopback->Players().AllPlayers()) {
            auto data = row.accountId < 1 ? server::PlayerStore::Decode(row.record) : nullptr;
            if (data && data->MainRoleEntity.profession == 2 &&
                (!outfit || data->MainRoleEntity.level > outfit->MainRoleEntity.level))
                outfit = std::move(data);
        }
        ASSERT_TRUE(outfit) << "no hunter among the bots";
        ASSERT_EQ(loopback->Players().Change(playerId,
                                             [&](model::GamePlayer& player) {
                                                 model::PlayerData& data = player.getPlayerData();
                                                 data.MainRoleEntity.level = kHeroLevel;
                                                 for (const int32_t skill : kHunterSkills)
                                                     (void)data.createSkill(data.MainRoleEntity, skill);
                                                 Wear(*outfit, data);
                                                 return true;
                                             }),
                  server::ChangeStatus::Saved);
    }

    // Moves the pieces `from` wears onto the same parts of `to`, with ids of `to`.
    static void Wear(model::PlayerData& from, model::PlayerData& to) {
        for (size_t part = 0; part < from.MainRoleEntity.equips.size(); ++part) {
            const int64_t worn = from.MainRoleEntity.equips[part];
            for (auto& piece : from.equipEntities) {
                if (worn == 0 || !piece || piece->Id != worn) continue;
                piece->Id = to.GetNextItemId();
                to.MainRoleEntity.equips[part] = piece->Id;
                to.equipEntities.push_back(std::move(piece));
            }
        }
    }

    // The client's dispatcher on the game port: the token check reads the player, and the
    // battle enters the player's map as after a reconnection.
    void EnterWithTheClient() {
        hub = &engine::World::Create("NetworkDispatcher").Add<net::NetworkDispatcher>();
        hub->SetVersionText("2026.12.31");
        ASSERT_TRUE(support::ConnectHub(*hub, loopback->GamePort(), [] { engine::Loop::Frame(); }));
        net::AccountInfo::Token = Token();
        ASSERT_TRUE(hub->SubmitValidateLoginToken(net::AccountInfo::Token, false, false));
        ASSERT_TRUE(PumpUntil([] {
            auto* user = model::UserData::Instance();
            return user && user->GamePlayer && user->GamePlayer->getId() != battle::replay::kHeroId;
        }));
        ASSERT_EQ(model::UserData::Instance()->GamePlayer->getId(), playerId);
        const int32_t entered = manager->InitGameCount();
        manager->Login();
        ASSERT_TRUE(PumpUntil([&] { return manager->InitGameCount() > entered; }));
        subscription_ = battle::FighterDeath::Subscribe([this](battle::Status&, battle::FighterSide side) {
            if (side == battle::FighterSide::Opponent) opponentDied = true;
            if (side == battle::FighterSide::Hero) heroDied = true;
        });
    }

    // Frames, each followed by a short wait for the network, until `done` or the wall bound.
    bool PumpUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + support::kWait;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            engine::Loop::Frame();
            hub->EventQueue().WaitForEvents(1ms);
        }
        return true;
    }
    // Fights at full speed while `fighting` holds, up to the simulated limit.
    bool FightWhile(const std::function<bool()>& fighting) {
        for (double t = 0; t < kFightLimitSeconds && fighting(); t += 1.0)
            battle.Run(1.0);
        return !fighting();
    }
    static model::StateEntity& State() {
        return model::UserData::Instance()->GamePlayer->getPlayerData().getStateEntity();
    }
    std::unique_ptr<model::GamePlayer> Stored() {
        const auto stored = loopback->Players().PlayerById(playerId);
        return stored ? server::PlayerStore::DecodePlayer(stored->record) : nullptr;
    }

    battle::replay::HeadlessBattle battle{20261231};  // first: it loads the tables the server reads
    std::unique_ptr<support::LoopbackServer> loopback;
    battle::GameManage2d* manager = nullptr;
    net::NetworkDispatcher* hub = nullptr;
    screens::UIPVPPanel* arena = nullptr;
    RoundTicker* ticker = nullptr;
    int32_t playerId = 0;
    bool opponentDied = false;
    bool heroDied = false;

private:
    uint64_t subscription_ = 0;
};

TEST_F(FloorArenaEndToEnd, AFloorWonAndAnArenaFightAgainstABotAreStoredByTheServer) {
    const int32_t playerMap =
        model::UserData::Instance()->GamePlayer->getPlayerData().getStateEntity().curBattleMap;
    EXPECT_TRUE(manager->IsPve());

    // The floor: started by the server's reply, fought by the AIs, reported won.
    ASSERT_TRUE(net::MapRequests::SubmitTiaoZanStart(kFirstFloor));
    ASSERT_TRUE(PumpUntil([&] { return manager->IsTiaoZhan(); }));
    EXPECT_EQ(manager->MapId, kFirstFloor);
    EXPECT_FALSE(manager->TiaoZanEnemys.empty());
    ASSERT_TRUE(FightWhile([&] { return manager->IsTiaoZhan(); })) << "the floor lasted past the limit";
    ASSERT_FALSE(heroDied) << "the hero lost the floor";
    EXPECT_EQ(manager->MapId, playerMap);
    // The end's reply stores the floor on the client too.
    ASSERT_TRUE(PumpUntil([] { return State().TiaoZanMapId == 1; }));
    {
        const auto stored = Stored();
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->getPlayerData().stateEntity.TiaoZanMapId, 1);  // the floor passed
    }

    // The arena: a bot on offer, its copy placed from the record the server sent, with the
    // skills and pieces the server's bot record carries.
    const int64_t honourBefore = Stored()->GetRongYu();
    ASSERT_TRUE(net::ArenaRequests::GetPVPBattleListRequest());
    ASSERT_TRUE(PumpUntil([&] { return !arena->PVPList.empty(); }));
    // A hunter bot: its copy summons as well.
    int64_t bot = 0;
    for (const model::RankItem& row : arena->PVPList)
        if (row.id != playerId && row.job == 2) bot = row.id;
    ASSERT_NE(bot, 0);
    ASSERT_TRUE(net::ArenaRequests::StartPVPBattleRequest(bot));
    ASSERT_TRUE(PumpUntil([&] { return manager->IsPvp(); }));
    ASSERT_NE(manager->PVP_BattleRole, nullptr);
    EXPECT_TRUE(manager->isInitPvp);
    EXPECT_FALSE(manager->PVP_BattleRole->roleInfo->getSkilsList().empty())
        << "the bot's copy knows no skills";
    ASSERT_TRUE(FightWhile([&] { return manager->IsPvp(); })) << "the arena outlasted its round limit";
    EXPECT_TRUE(ticker->opponentSummoned) << "the bot's copy fought without its summon";
    const bool won = opponentDied && !ticker->timedOut;
    ASSERT_TRUE(
        PumpUntil([&] { return model::UserData::Instance()->GamePlayer->GetRongYu() != honourBefore; }));
    const auto stored = Stored();
    ASSERT_TRUE(stored);
    // The server's honour for a win and for a loss.
    EXPECT_EQ(stored->GetRongYu() - honourBefore, won ? 10 : 2)
        << "opponent died " << opponentDied << ", hero died " << heroDied << ", timed out "
        << ticker->timedOut;
    EXPECT_EQ(model::UserData::Instance()->GamePlayer->GetRongYu(), stored->GetRongYu());
    EXPECT_FALSE(manager->isInitPvp);
    EXPECT_TRUE(manager->IsPve());
}

}  // namespace
}  // namespace arpg
