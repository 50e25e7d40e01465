// Rewarded adverts (100024) and the offline award's claim (100028) against the bundled
// server, read by the client's own parsers, and the experience buff on a kill (100040).

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/mapDBModel.h"
#include "model/GamePlayer.h"
#include "model/MapRewardNet.h"
#include "model/PlayerBattleModule.h"
#include "model/SysBasicCfg.h"
#include "model/UserData.h"
#include "net/ItemRequests.h"
#include "platform/runtime/OleDate.h"
#include "protocol/ItemMessages.h"
#include "protocol/MapRequests.h"
#include "protocol/MessageReader.h"
#include "protocol/ReplyParts.h"
#include "server/GameSessionFixture.h"
#include "server/LeaveGame.h"
#include "server/PlayerStore.h"
#include "server/Protocol.h"
#include "server/game/AdvertHandlers.h"

namespace arpg::server {
namespace {

using transport::QvNwkPacket;

constexpr uint32_t kClaimId = Id(GameProtocol::LeaveTime2Reward);
constexpr uint32_t kAdvertId = Id(GameProtocol::ADEnd);
constexpr uint32_t kKillId = Id(GameProtocol::KillMonsterMsg);
constexpr double kSecondsPerDay = 86400.0;
constexpr double kHour = 3600.0;
constexpr int32_t kFirstMap = 1001;
constexpr int32_t kMonsterMap = 1;  // the battle type of a monster map

// The claim's and the advert's replies as the client reads them: its parser runs on a copy
// of the stored player taken before the request, which is then compared with the store.
class AdvertHandlersTest : public GameSessionTest {
protected:
    void TearDown() override { model::UserData::ResetForTests(); }

    // Leaves the game, stays away `seconds` (real time of the stepped clock), enters again.
    void AwayFor(double seconds) {
        ASSERT_TRUE(LeaveGame(loopback, game, playerId));
        loopback.AdvanceClock(seconds);
        ASSERT_TRUE(OpenSession(game));
    }

    // The request as the client asks it, answered through the client's parser; the client's
    // player after it stays in UserData.
    QvNwkPacket AskAsClient(uint32_t id, void (*parse)(QvNwkPacket&, QvNwkPacket*),
                            const std::function<void(QvNwkPacket&)>& fill = {}) {
        model::UserData::CreateInstance().SetGamePlayer(StoredPlayer());
        QvNwkPacket reply = AskOk(id, fill);
        QvNwkPacket copy = ReadableCopy(reply);  // at its payload, as the hub hands a reply to its parser
        parse(copy, nullptr);
        return reply;
    }

    bool Claim(int32_t multiplier) {
        QvNwkPacket reply =
            AskAsClient(kClaimId, &net::ItemRequests::OnParseOfflineAward,
                        [&](QvNwkPacket& p) { arpg::protocol::WriteInt32Field(p, multiplier); });
        return reply.ReadBoolean();
    }

    bool Advert() {
        QvNwkPacket reply = AskAsClient(kAdvertId, &net::ItemRequests::OnParseADEnd);
        return reply.ReadBoolean();
    }

    [[nodiscard]] model::GamePlayer& Client() { return *model::UserData::Instance()->GamePlayer; }
    [[nodiscard]] PlayerAwards Pending() { return loopback.Players().AwardsOf(playerId); }

    // The client's player after a reply is the stored one in what the replies carry.
    void ExpectClientMatchesStore() {
        const auto stored = StoredPlayer();
        model::GamePlayer& client = Client();
        EXPECT_EQ(client.getLevel(), stored->getLevel());
        EXPECT_EQ(client.getExp(), stored->getExp());
        EXPECT_EQ(client.getCoin(), stored->getCoin());
        EXPECT_EQ(client.getGold(), stored->getGold());
        const model::StateEntity& a = client.getPlayerData().stateEntity;
        const model::StateEntity& b = stored->getPlayerData().stateEntity;
        EXPECT_EQ(a.AdCount, b.AdCount);
        EXPECT_EQ(a.ADFlushDay, b.ADFlushDay);
    }

    // A refused request leaves the record and the awards as they were.
    void ExpectRefusedUnchanged(const std::function<bool()>& ask) {
        const std::vector<uint8_t> record = RecordBytes();
        const PlayerAwards awards = Pending();
        EXPECT_FALSE(ask());
        EXPECT_EQ(RecordBytes(), record);
        EXPECT_EQ(Pending(), awards);
    }
};

TEST_F(AdvertHandlersTest, ClaimPaysTheAwardShownAtEntryOnce) {
    AwayFor(kHour);
    const PlayerAwards pending = Pending();
    ASSERT_EQ(pending.offlineSeconds, 3600);
    ASSERT_GT(pending.offlineExp, 0);
    ASSERT_GT(pending.offlineCoin, 0);
    const auto before = StoredPlayer();

    ASSERT_TRUE(Claim(1));
    ExpectClientMatchesStore();
    const auto after = StoredPlayer();
    EXPECT_EQ(after->getCoin(), before->getCoin() + pending.offlineCoin);
    EXPECT_TRUE(after->getLevel() > before->getLevel() ||
                after->getExp() == before->getExp() + pending.offlineExp);
    EXPECT_EQ(Pending().offlineSeconds, 0);
    EXPECT_EQ(Pending().offlineExp, 0);

    // Paid: a second claim, plain or doubled, is refused, also after a new entry at once.
    ExpectRefusedUnchanged([&] { return Claim(1); });
    ExpectRefusedUnchanged([&] { return Claim(2); });
    ASSERT_TRUE(OpenSession(game));
    ExpectRefusedUnchanged([&] { return Claim(1); });
}

TEST_F(AdvertHandlersTest, AnAwardIsPaidOnceAcrossTwoConnections) {
    AwayFor(kHour);
    support::LoopbackPeer other;
    ASSERT_TRUE(OpenSession(other));  // the second entry reckons the same award: no time was away
    EXPECT_EQ(Pending().offlineSeconds, 3600);

    QvNwkPacket claim(transport::NPT_REQUEST);
    claim.SetPacketID(kClaimId);
    arpg::protocol::WriteInt32Field(claim, 1);
    auto first = other.Request(claim);
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(first->ReadBoolean());
    ExpectRefusedUnchanged([&] { return Claim(1); });
}

TEST_F(AdvertHandlersTest, AnAwardAndItsAdvertOutliveARestart) {
    AwayFor(kHour);
    ASSERT_TRUE(Advert());
    const PlayerAwards pending = Pending();
    loopback.Restart();  // the stepped clock starts again from the fixture's start
    ASSERT_TRUE(OpenSession(game));
    EXPECT_EQ(Pending().offlineSeconds, pending.offlineSeconds);
    EXPECT_EQ(Pending().offlineExp, pending.offlineExp);
    EXPECT_TRUE(Pending().advertSinceAward);
    const auto before = StoredPlayer();
    ASSERT_TRUE(Claim(2));
    ExpectClientMatchesStore();
    EXPECT_EQ(StoredPlayer()->getCoin(), before->getCoin() + 2 * pending.offlineCoin);
    ExpectRefusedUnchanged([&] { return Claim(1); });
}

TEST_F(AdvertHandlersTest, DoubledClaimNeedsAnAdvertSinceTheAwardOrAdvertFreeTime) {
    struct Case {
        const char* name;
        std::function<void()> before;  // the award pending
        bool doubled;
    };
    const Case cases[] = {
        {"no advert", [] {}, false},
        {"an advert before the award was reckoned",
         [&] {
             ASSERT_TRUE(Claim(1));  // none pending
             ASSERT_TRUE(Advert());
             AwayFor(kHour);
         },
         false},
        {"an advert since the award", [&] { ASSERT_TRUE(Advert()); }, true},
        {"an advert, then the award reckoned again at a new entry",
         [&] {
             ASSERT_TRUE(Advert());
             AwayFor(60.0);
         },
         true},
        {"advert-free time ahead",
         [&] { Edit([](model::PlayerData& d) { d.stateEntity.AdTime.year = 2001; }); }, true},
        {"advert-free time over",
         [&] { Edit([](model::PlayerData& d) { d.stateEntity.AdTime.year = 1999; }); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loopback.AdvanceClock(kAdvertCooldownSeconds);
        AwayFor(kHour);
        c.before();
        const PlayerAwards pending = Pending();
        ASSERT_GT(pending.offlineExp, 0);
        if (!c.doubled) {
            ExpectRefusedUnchanged([&] { return Claim(2); });
            ASSERT_TRUE(Claim(1));  // the plain claim still stands
            continue;
        }
        const auto before = StoredPlayer();
        ASSERT_TRUE(Claim(2));
        ExpectClientMatchesStore();
        EXPECT_EQ(StoredPlayer()->getCoin(), before->getCoin() + 2 * pending.offlineCoin);
        Edit([](model::PlayerData& d) { d.stateEntity.AdTime = model::MinDate(); });
    }
}

TEST_F(AdvertHandlersTest, AdvertsStopAtTheDailyCountAndKeepTheirCooldown) {
    const int64_t gold = StoredPlayer()->getGold();
    for (int32_t n = 1; n <= model::SysBasicCfg::ADCount; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(Advert());
        ExpectClientMatchesStore();
        EXPECT_EQ(Client().getPlayerData().stateEntity.AdCount, n);
        EXPECT_EQ(Client().getGold(), gold + int64_t{n} * model::SysBasicCfg::ADGold);
        // Just inside the cool-down on the server clock, whatever the client waited.
        loopback.AdvanceClock(kAdvertCooldownSeconds - 0.5);
        ExpectRefusedUnchanged([&] { return Advert(); });
        loopback.AdvanceClock(0.5);
    }
    ExpectRefusedUnchanged([&] { return Advert(); });
    loopback.AdvanceClock(kHour);
    ExpectRefusedUnchanged([&] { return Advert(); });
}

TEST_F(AdvertHandlersTest, ANewServerDayStartsTheCountAgain) {
    // The fixture's clock starts on 2000-01-01, day 1 of the year.
    Edit([](model::PlayerData& d) {
        d.stateEntity.pvpDayTimes = 0;
        d.stateEntity.TiaoZhanDayBuyTimes = 3;
    });
    for (int32_t n = 0; n < model::SysBasicCfg::ADCount; ++n) {
        ASSERT_TRUE(Advert());
        loopback.AdvanceClock(kAdvertCooldownSeconds);
    }
    ASSERT_EQ(Stored()->stateEntity.ADFlushDay, 1);
    ExpectRefusedUnchanged([&] { return Advert(); });

    loopback.AdvanceClock(kSecondsPerDay);
    QvNwkPacket reply = AskAsClient(kAdvertId, &net::ItemRequests::OnParseADEnd);
    arpg::protocol::MessageReader in(reply);
    ASSERT_TRUE(in.ReadBoolean());
    const arpg::protocol::AdEndReply settled = arpg::protocol::ReadAdEndReply(in);
    EXPECT_NO_THROW(in.Finish());
    EXPECT_EQ(settled.adCount, 1);
    EXPECT_EQ(settled.flushDay, 2);
    EXPECT_EQ(settled.diamonds, model::SysBasicCfg::ADGold);
    ExpectClientMatchesStore();
    // The day's other counters start again with it, as the client's own reset would.
    const auto stored = Stored();
    const model::StateEntity& state = stored->stateEntity;
    EXPECT_EQ(state.pvpDayTimes, model::SysBasicCfg::pvpFreeCount);
    EXPECT_EQ(state.TiaoZhanDayBuyTimes, 0);
}

// The estimate behind the award runs on the server's clock: the experience buff counts for
// the kills of the time away that fall before its end.
TEST_F(AdvertHandlersTest, TheAwardCountsTheExperienceBuffOfTheTimeAway) {
    AwayFor(kHour);
    ASSERT_TRUE(Claim(1));
    // The buff ends half an hour into the next hour away (the clock started 2000-01-01 00:00).
    const double leftOle = Pending().lastSeenOle;
    Edit([&](model::PlayerData& d) {
        d.stateEntity.expTime = *runtime::DateTimeFromOle(leftOle + (1.0 + kHour / 2) / kSecondsPerDay);
    });
    AwayFor(kHour);
    const PlayerAwards buffed = Pending();
    ASSERT_EQ(buffed.offlineSeconds, 3600);
    const auto player = StoredPlayer();
    model::OfflineBattleOptions period;
    period.offlineSeconds = 3600;
    const model::OfflineBattleEstimate estimate = model::PlayerBattleModule::EstimateOffline(
        *player, period, *runtime::DateTimeFromOle(buffed.lastSeenOle));
    EXPECT_EQ(buffed.offlineExp, estimate.exp);
    // Half the kills at (1 + 0.2) times: about a tenth more than without the buff.
    player->getPlayerData().stateEntity.expTime = model::MinDate();
    const int64_t plain = model::PlayerBattleModule::EstimateOffline(
                              *player, period, *runtime::DateTimeFromOle(buffed.lastSeenOle))
                              .exp;
    EXPECT_GT(buffed.offlineExp, plain + plain / 20);
    EXPECT_LT(buffed.offlineExp, plain + plain / 5);
}

TEST_F(AdvertHandlersTest, OutOfRangeAndMalformedClaimsChangeNothing) {
    AwayFor(kHour);
    for (const int32_t multiplier : {0, 3, -1, 1000}) {
        SCOPED_TRACE(multiplier);
        ExpectRefusedUnchanged([&] { return Claim(multiplier); });
    }
    const std::vector<uint8_t> record = RecordBytes();
    const PlayerAwards awards = Pending();
    QvNwkPacket shortClaim(transport::NPT_REQUEST);
    shortClaim.SetPacketID(kClaimId);
    shortClaim.Write(true);  // one byte of a four-byte multiplier
    EXPECT_TRUE(game.Send(shortClaim));
    EXPECT_TRUE(game.WaitForDisconnect());  // a request that does not read drops the client
    EXPECT_EQ(RecordBytes(), record);
    EXPECT_EQ(Pending(), awards);
}

TEST_F(AdvertHandlersTest, APlayerWhoCannotFightEarnsNoAwardAndNoNumberOutOfNothing) {
    // No skill above level 0: the estimate has no kill time (logged), so nothing is owed.
    Edit([](model::PlayerData& d) {
        for (auto& skill : d.skillEntities)
            skill->skillLevel = 0;
    });
    AwayFor(kHour);
    const PlayerAwards pending = Pending();
    EXPECT_EQ(pending.offlineSeconds, 3600);
    EXPECT_EQ(pending.offlineExp, 0);
    EXPECT_EQ(pending.offlineCoin, 0);
    ExpectRefusedUnchanged([&] { return Claim(1); });
}

// The experience buff on a kill of the first map (24 experience a kill in the sample data):
// (1 + 0.2) × 24 = 28.8, truncated, while the buff lasts.
TEST_F(AdvertHandlersTest, TheExperienceBuffRaisesAKillOnlyBeforeItEnds) {
    const gamedata::mapEntity* map = gamedata::mapDBModel::Instance().Get(kFirstMap);
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->expDrop, 24);
    const int32_t monster = map->getMonsterIdList().at(0);
    // The buff ends ten seconds after the fixture's clock start (2000-01-01 00:00).
    Edit([](model::PlayerData& d) { d.stateEntity.expTime = {2000, 1, 1, 0, 0, 10, 0}; });
    QvNwkPacket enter(transport::NPT_REQUEST);
    enter.SetPacketID(Id(GameProtocol::EnterMap));
    arpg::protocol::WriteEnterMap(enter, {kFirstMap, 0});
    QvNwkPacket entered = Ask(std::move(enter));
    arpg::protocol::MessageReader enterIn(entered);
    ASSERT_TRUE(arpg::protocol::ReadEnterMapReply(enterIn).ok);

    const struct {
        const char* name;
        double realSeconds;  // the clock moves on by this before the kill
        int64_t exp;
    } cases[] = {{"during the buff", 2.0, 28}, {"just before its end", 7.0, 28}, {"after it", 2.0, 24}};
    size_t answers = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loopback.AdvanceClock(c.realSeconds);
        QvNwkPacket spawn(transport::NPT_MESSAGE);
        spawn.SetPacketID(Id(GameProtocol::SpawnMonster));
        arpg::protocol::WriteSpawnMonster(spawn, {kFirstMap, monster, false});
        ASSERT_TRUE(game.SendMsg(spawn));
        QvNwkPacket kill(transport::NPT_MESSAGE);
        kill.SetPacketID(kKillId);
        arpg::protocol::WriteKillMonster(kill, {kFirstMap, monster, kMonsterMap});
        ASSERT_TRUE(game.SendMsg(kill));
        ++answers;
        ASSERT_EQ(game.WaitForCount(kKillId, answers), answers);
        QvNwkPacket* latest = nullptr;
        for (transport::NetworkEvent& event : game.Received()) {
            if (event.Packet.GetPacketID() == kKillId) latest = &event.Packet;
        }
        arpg::protocol::MessageReader in(*latest);
        ASSERT_TRUE(in.ReadBoolean());
        model::MapRewardNet reward;
        reward.ReadData(*latest);
        EXPECT_EQ(reward.addExp, c.exp);
    }
}

}  // namespace
}  // namespace arpg::server
