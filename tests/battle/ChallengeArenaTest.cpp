// Challenge floors and arena fights on the battle manager's field: how each starts, what ends
// it, what reaches the server, and where the battle goes afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleFlowFixture.h"
#include "battle/HeadlessArena.h"
#include "battle/PlayerAi.h"
#include "framework/UIMessage.h"
#include "gamedata/SkillTables.h"
#include "model/BattleType.h"
#include "net/ArenaRequests.h"
#include "platform/ui/TextField.h"
#include "protocol/ArenaRequests.h"
#include "screens/UITipPanel.h"
#include "support/BuildPaths.h"

namespace arpg::battle {
namespace {

using Kind = model::BattleType::battleType;

// Floors of this test besides the fixture's: three bosses, none, and one without a map row.
constexpr int32_t kThreeBossFloor = 3002;
constexpr int32_t kEmptyFloor = 3003;
constexpr int32_t kMissingFloor = 3999;
constexpr int32_t kRounds = 90;  // the arena's shipped limit

class ChallengeArenaTest : public flow::BattleFlowTest {
protected:
    void SetUp() override {
        BattleFlowTest::SetUp();
        assets_.WriteTable("map", std::string(flow::kMapHeader) +
                                      flow::MapRow(flow::kMap, 3, "30_1,31_1,32_1", 0) +
                                      flow::MapRow(flow::kSlowBossMap, 8, "30_1,31_1,32_1", 0) +
                                      flow::MapRow(flow::kFloor, 3, "40_1,41_1", 1) +
                                      flow::MapRow(kThreeBossFloor, 3, "40_1,41_1,40_1", 1) +
                                      flow::MapRow(kEmptyFloor, 3, "", 1));
        gamedata::mapDBModel::Instance().UnLoadData();
        gamedata::mapDBModel::Instance().LoadData();
        // The toast's and the tip dialog's shipped layouts.
        std::filesystem::create_directories(assets_.Root() / "ui");
        std::filesystem::copy(support::AssetsDir() / "ui/Common", assets_.Root() / "ui/Common",
                              std::filesystem::copy_options::recursive);
        toast = &engine::World::Create("toast").Add<framework::UIMessage>();
        tip = &engine::World::Create("tip").Add<screens::UITipPanel>();
        // Every map already passed: no first boss comes to the map battle.
        State().PassMapId = 9999;
    }

    void StartFloor(int32_t floor) {
        manager->MapId = floor;
        manager->SetBattleType(Kind::BATTLE_PVE_ELITE_BOSS);
        manager->InitGame();
    }
    void StartArena() {
        manager->SetBattleType(Kind::BATTLE_PVP_ARENA);
        manager->InitGame();
    }
    // The hub's once-a-second tick, then its per-frame check of the limit.
    void HubSecond() {
        manager->AddBattleRound(1);
        (void)manager->CheckPvpRound();
        app_.Step();
    }
    [[nodiscard]] std::string ToastText() const {
        return toast->text_message ? toast->text_message->Text() : std::string();
    }
    // A stand-in for a summon of `tag`: a body with the tag only.
    static void PlaceSummon(std::string_view tag) {
        engine::World::Create("summon").SetTag(std::string(tag));
    }

    framework::UIMessage* toast = nullptr;
    screens::UITipPanel* tip = nullptr;
};

TEST_F(ChallengeArenaTest, AFloorIsWonAtItsLastBossAndTheBattleReturnsToThePlayersMap) {
    // Started from another map than the player's own: the win still returns to the player's.
    manager->MapId = flow::kSlowBossMap;
    manager->InitGame();
    StartFloor(kThreeBossFloor);
    ASSERT_EQ(Bosses().size(), 3u);
    EXPECT_EQ(manager->TiaoZanEnemys.size(), 3u);
    EXPECT_EQ(Count(Sent(), "spawn 3002"), 0u);  // a floor's bosses are not reported
    PlaceSummon(GameManage2d::ZhaoHuanTag);

    Kill(*Bosses()[0]);
    Kill(*Bosses()[0]);
    EXPECT_TRUE(manager->IsTiaoZhan());
    EXPECT_EQ(Count(Sent(), "floor"), 0u);
    EXPECT_EQ(replay::HeadlessBattle::Count(GameManage2d::ZhaoHuanTag), 1u);

    Kill(*Bosses()[0]);
    const std::vector<std::string> sent = Sent();
    EXPECT_EQ(Count(sent, "floor 3002"), 1u);
    EXPECT_TRUE(manager->IsPve());
    EXPECT_EQ(manager->MapId, flow::kMap);
    EXPECT_EQ(replay::HeadlessBattle::Count(GameManage2d::ZhaoHuanTag), 0u);
    EXPECT_TRUE(manager->TiaoZanEnemys.empty());
    EXPECT_FALSE(tip->IsShowing());
    // The map battle of the player's map runs again.
    ASSERT_EQ(Monsters().size(), 1u);
    EXPECT_EQ(sent.back(), "spawn 2001 30 false");
}

TEST_F(ChallengeArenaTest, DyingOnAFloorLosesItFirstThenTheNextFloorCountsOnlyItsOwnBosses) {
    StartFloor(kThreeBossFloor);
    Kill(*Bosses()[0]);
    Kill(*Bosses()[0]);
    Kill(*Hero());
    // Lost before the overlay: the tip, mode 1 on the player's map, nothing reported; then the
    // overlay cleared the field and counts down.
    EXPECT_TRUE(tip->IsShowing());
    EXPECT_EQ(tip->TitleText(), "挑战");
    EXPECT_EQ(tip->ContentText(), "很遗憾本次挑战失败");
    EXPECT_EQ(tip->Mode(), screens::TianChuangEnumType::Tips);
    EXPECT_TRUE(manager->IsPve());
    EXPECT_EQ(manager->MapId, flow::kMap);
    EXPECT_TRUE(manager->IsGameEnd);
    EXPECT_TRUE(Monsters().empty());
    EXPECT_EQ(Count(Sent(), "floor"), 0u);
    app_.StepSeconds(3.1);
    EXPECT_FALSE(manager->IsGameEnd);
    ASSERT_NE(Hero(), nullptr);
    EXPECT_EQ(Hero()->battleRole->hp, 1000);

    // The one living boss of the lost floor went with it: two deaths win the next floor.
    StartFloor(flow::kFloor);
    ASSERT_EQ(Bosses().size(), 2u);
    Kill(*Bosses()[0]);
    EXPECT_TRUE(manager->IsTiaoZhan());
    Kill(*Bosses()[0]);
    EXPECT_EQ(Count(Sent(), "floor 3001"), 1u);
    EXPECT_TRUE(manager->IsPve());
}

TEST_F(ChallengeArenaTest, AFloorWithoutMonstersEndsOnlyByTheHerosDeath) {
    StartFloor(kEmptyFloor);
    EXPECT_TRUE(Monsters().empty());
    app_.StepSeconds(30.0);
    EXPECT_TRUE(manager->IsTiaoZhan());
    EXPECT_TRUE(Monsters().empty());
    EXPECT_EQ(Count(Sent(), "floor"), 0u);
    Kill(*Hero());
    EXPECT_TRUE(manager->IsPve());
    EXPECT_EQ(tip->ContentText(), "很遗憾本次挑战失败");
    EXPECT_EQ(Count(Sent(), "floor"), 0u);
}

TEST_F(ChallengeArenaTest, AFloorWithoutAMapRowIsLoggedAndNotStarted) {
    StartFloor(kMissingFloor);
    EXPECT_NE(LogLines().find("floor map 3999 has no map row; the floor is not started"), std::string::npos)
        << LogLines();
    EXPECT_TRUE(manager->IsPve());
    EXPECT_EQ(manager->MapId, flow::kMap);
    ASSERT_NE(Hero(), nullptr);
    // The player's map battle instead, with nothing of a floor reported.
    ASSERT_EQ(Monsters().size(), 1u);
    EXPECT_TRUE(Bosses().empty());
    const std::vector<std::string> sent = Sent();
    EXPECT_EQ(Count(sent, "floor"), 0u);
    EXPECT_EQ(sent.back(), "spawn 2001 30 false");
}

TEST_F(ChallengeArenaTest, TheArenaIsLostAtTheNinetyFirstTickOfTheHub) {
    SetOpponent(2, 1);
    StartArena();
    ASSERT_NE(replay::HeadlessArena::Opponent(), nullptr);
    EXPECT_TRUE(manager->isInitPvp);
    EXPECT_EQ(manager->PvpRound, kRounds);
    EXPECT_EQ(manager->PvpRoundsLeft(), kRounds);
    for (int tick = 1; tick <= kRounds; ++tick)
        HubSecond();
    EXPECT_TRUE(manager->IsPvp());
    EXPECT_EQ(manager->PvpRoundsLeft(), 0);
    EXPECT_EQ(Count(Sent(), "arena"), 0u);

    PlaceSummon(GameManage2d::ZhaoHuanPVPTag);
    HubSecond();  // the 91st
    const std::vector<std::string> sent = Sent();
    EXPECT_EQ(Count(sent, "arena"), 1u);
    EXPECT_EQ(Count(sent, "arena 77 false"), 1u);
    EXPECT_TRUE(manager->IsPve());
    EXPECT_FALSE(manager->isInitPvp);
    EXPECT_EQ(replay::HeadlessArena::Opponent(), nullptr);
    EXPECT_EQ(replay::HeadlessBattle::Count(GameManage2d::ZhaoHuanPVPTag), 0u);
    EXPECT_EQ(manager->GetBattleRound(), 0);
    // Outside the arena the check does nothing, however many rounds pass.
    for (int tick = 0; tick <= kRounds + 5; ++tick)
        HubSecond();
    EXPECT_EQ(Count(Sent(), "arena"), 1u);
}

TEST_F(ChallengeArenaTest, RoundsStandStillWhileTheHeroIsDead) {
    SetOpponent(2, 1);
    StartArena();
    manager->IsGameEnd = true;
    manager->AddBattleRound(1);
    EXPECT_EQ(manager->GetBattleRound(), 0);
    manager->IsGameEnd = false;
    manager->AddBattleRound(1);
    EXPECT_EQ(manager->GetBattleRound(), 1);
}

TEST_F(ChallengeArenaTest, TheOpponentsDeathWinsTheFightAndItsSummonsGoWithIt) {
    SetOpponent(2, 1);
    StartArena();
    Status* opponent = replay::HeadlessArena::Opponent();
    ASSERT_NE(opponent, nullptr);
    EXPECT_EQ(opponent->UID, uint64_t{flow::kOpponentId});
    ASSERT_NE(manager->PVP_BattleRole, nullptr);
    EXPECT_EQ(manager->PVP_BattleRole->BattleRoleName, "对手");
    EXPECT_TRUE(manager->PVP_BattleRole->IsPlayer);
    // The hunter's role row: approach distance 6.
    EXPECT_FLOAT_EQ(opponent->Object().Get<flow::ApproachProbe>()->approach, 6.0f);
    PlaceSummon(GameManage2d::ZhaoHuanTag);
    PlaceSummon(GameManage2d::ZhaoHuanPVPTag);
    for (int tick = 0; tick < 10; ++tick)
        HubSecond();
    Kill(*opponent);
    const std::vector<std::string> sent = Sent();
    EXPECT_EQ(Count(sent, "arena"), 1u);
    EXPECT_EQ(Count(sent, "arena 77 true"), 1u);
    EXPECT_TRUE(manager->IsPve());
    EXPECT_FALSE(manager->isInitPvp);
    EXPECT_EQ(replay::HeadlessBattle::Count(GameManage2d::ZhaoHuanTag), 0u);
    EXPECT_EQ(replay::HeadlessBattle::Count(GameManage2d::ZhaoHuanPVPTag), 0u);
    EXPECT_EQ(sent.back(), "spawn 2001 30 false");
}

TEST_F(ChallengeArenaTest, TheHerosDeathInTheArenaIsReportedLostBeforeTheOverlay) {
    SetOpponent(2, 1);
    StartArena();
    Kill(*Hero());
    EXPECT_EQ(Count(Sent(), "arena 77 false"), 1u);
    EXPECT_TRUE(manager->IsPve());
    EXPECT_TRUE(manager->IsGameEnd);
    EXPECT_EQ(replay::HeadlessArena::Opponent(), nullptr);
    EXPECT_TRUE(Monsters().empty());
    app_.StepSeconds(3.1);
    EXPECT_FALSE(manager->IsGameEnd);
    EXPECT_EQ(Monsters().size(), 1u);
    EXPECT_EQ(Count(Sent(), "arena"), 1u);
}

TEST_F(ChallengeArenaTest, TheOpponentIsPlacedInsideTheBoxItsUpperEdgesLeftOut) {
    // Each start draws anew, in single precision, inside [start, end) / 10000.
    SetOpponent(2, 1);
    for (int start = 0; start < 20; ++start) {
        StartArena();
        ASSERT_NE(replay::HeadlessArena::Opponent(), nullptr);
        const engine::Vec3 at = replay::HeadlessArena::Opponent()->GetTransform().Position();
        EXPECT_TRUE(at.x >= -8.41f && at.x < 8.24f && at.y >= -8.02f && at.y < 7.76f) << at.x << " " << at.y;
        EXPECT_EQ(at.z, 0.0f);
    }
    // A box one unit wide: the lower edge is the only draw, never the upper one.
    manager->startX = 82399;
    manager->startY = -80200;
    manager->endY = -80199;
    for (int start = 0; start < 5; ++start) {
        StartArena();
        const engine::Vec3 at = replay::HeadlessArena::Opponent()->GetTransform().Position();
        EXPECT_EQ(at.x, 8.2399f);
        EXPECT_EQ(at.y, -8.02f);
    }
}

TEST_F(ChallengeArenaTest, ARestartInTheMiddleOfAFightTakesTheCopyAndItsSummonAway) {
    // As an enter-map reply after a reconnection does: mode 1, InitGame, no result sent.
    SetOpponent(2, 1);
    StartArena();
    PlaceSummon(GameManage2d::ZhaoHuanPVPTag);
    manager->SetBattleType(Kind::BATTLE_PVE_MONSTER);
    manager->InitGame();
    EXPECT_EQ(replay::HeadlessArena::Opponent(), nullptr);
    EXPECT_EQ(replay::HeadlessBattle::Count(GameManage2d::ZhaoHuanPVPTag), 0u);
    EXPECT_EQ(Count(Sent(), "arena"), 0u);
}

TEST_F(ChallengeArenaTest, AnOpponentRecordWithoutARoleIsRefusedWithAToast) {
    struct Case {
        const char* name;
        int32_t profession;
        int32_t level;
    };
    const Case cases[] = {{"no profession", 0, 1}, {"no level", 2, 0}, {"a profession without a row", 7, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->InitGame();
        SetOpponent(c.profession, c.level);
        manager->isInitPvp = true;
        StartArena();
        EXPECT_EQ(ToastText(), GameManage2d::kNoOpponentRoleText);
        EXPECT_TRUE(manager->IsPve());
        EXPECT_FALSE(manager->isInitPvp);
        EXPECT_EQ(replay::HeadlessArena::Opponent(), nullptr);
        EXPECT_EQ(manager->PVP_BattleRole, nullptr);
        ASSERT_NE(Hero(), nullptr);
        EXPECT_EQ(Monsters().size(), 1u);  // the map battle goes on
        EXPECT_EQ(Count(Sent(), "arena"), 0u);
        toast->text_message->SetText("");
    }
}

TEST_F(ChallengeArenaTest, TheArenaReadyFlagIsClearedBeforeTheStartIsSentAndWhenItIsRefused) {
    manager->isInitPvp = true;
    (void)net::ArenaRequests::StartPVPBattleRequest(flow::kOpponentId);
    EXPECT_FALSE(manager->isInitPvp);

    // A refusal: the server's text as a toast, the flag down, the battle unchanged.
    manager->InitGame();
    manager->isInitPvp = true;
    transport::QvNwkPacket reply;
    protocol::WriteStartPvpHead(reply, {.ok = false, .text = "今日斗法次数已用完", .pvpDayTimes = 0});
    reply.SetReadOffset(reply.GetDataPos());
    net::ArenaRequests::OnParseStartBattle(reply, nullptr);
    EXPECT_FALSE(manager->isInitPvp);
    EXPECT_EQ(ToastText(), "今日斗法次数已用完");
    EXPECT_TRUE(manager->IsPve());
    EXPECT_EQ(replay::HeadlessArena::Opponent(), nullptr);
}

TEST_F(ChallengeArenaTest, EndingTheArenaWithoutARecordSendsNothing) {
    SetOpponent(2, 1);
    StartArena();
    model::UserData::Instance()->PVPGamePlayer.reset();
    manager->EndPVP(true);
    EXPECT_TRUE(manager->IsPve());
    EXPECT_EQ(Count(Sent(), "arena"), 0u);
    // Outside its mode each end does nothing.
    manager->EndPVP(false);
    manager->EndTiaoZan(true);
    manager->EndTiaoZan(false);
    EXPECT_FALSE(tip->IsShowing());
    EXPECT_EQ(Count(Sent(), "floor"), 0u);
}

// The shipped templates: the copy fights under the arena hero AI with its own skills and
// summon, on the arena's tags, against the hero and the hero's summon.
TEST(ShippedArena, TheCopyFightsWithItsSkillsAndSummonOnTheArenaTags) {
    replay::HeadlessArena arena(20261231, 1);
    ASSERT_TRUE(arena.Ok()) << arena.Error();
    Status* copy = replay::HeadlessArena::Opponent();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->Object().Get<PlayerAiPVP>(), nullptr);
    EXPECT_EQ(copy->UID, uint64_t{replay::kOpponentId});
    std::vector<int32_t> skills;
    for (const AttackSkillSetting& skill : copy->Skills)
        if (skill.Skill_Cfg) skills.push_back(skill.Skill_Cfg->Id);
    EXPECT_NE(std::ranges::find(skills, replay::kSummonSkill), skills.end());
    arena.Run(60.0);
    const replay::ArenaTally& tally = arena.Tally();
    EXPECT_GE(tally.opponentSummons, 1u);
    EXPECT_GE(tally.heroSummons, 1u);
    // A summon never stands on the other side's tag: each side keeps one at most.
    EXPECT_LE(tally.opponentSummons, 1u);
    EXPECT_LE(tally.heroSummons, 1u);
}

TEST(ShippedArena, AFightNeitherSideCanWinEndsAtTheRoundLimit) {
    replay::HeadlessArena arena(7, 1000);
    ASSERT_TRUE(arena.Ok()) << arena.Error();
    const int64_t start = engine::Clock::FrameCount();
    arena.Run(95.0);
    const replay::ArenaTally& tally = arena.Tally();
    EXPECT_EQ(tally.won + tally.lost, 0);
    ASSERT_EQ(tally.timedOut, 1);
    // The 91st round comes 91 seconds of frames after the start (30 a second).
    EXPECT_NEAR(double(tally.lastEndFrame - start) / replay::kFrameRate, 91.0, 1.0);
    EXPECT_EQ(tally.started, 2);  // and the next fight began
}

}  // namespace
}  // namespace arpg::battle
