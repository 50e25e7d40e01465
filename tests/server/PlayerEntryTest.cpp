// Entering the game with a character: creation (0x64000002), the whole player record in
// the token check's reply (10000) as the client reads it, the offline award, and players
// kept across restarts.

#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "model/OfflineAward.h"
#include "model/PlayerBattleModule.h"
#include "model/PlayerData.h"
#include "platform/runtime/OleDate.h"
#include "protocol/GameReplies.h"
#include "protocol/MessageReader.h"
#include "server/AccountStore.h"
#include "server/LeaveGame.h"
#include "server/PlayerStore.h"
#include "server/Protocol.h"
#include "server/Server.h"
#include "support/LoopbackPeer.h"
#include "support/LoopbackServer.h"

namespace arpg::server {
namespace {

using support::TextRequest;
using transport::QvNwkPacket;

constexpr int32_t kNewClient = 20261231;
constexpr int32_t kOldClient = 20240809;  // the last version without the state's last field
constexpr int32_t kPayloadStart = 28;     // the packet header's length
constexpr double kSecondsPerDay = 86400.0;

QvNwkPacket EnterRequest(const std::string& token, int32_t version) {
    QvNwkPacket request = TextRequest(Id(GameProtocol::EVENT_MGS_VALIDATE_LOGIN_TOKEN), {token});
    request.Write(version);
    request.Write(false);  // reconnect
    request.Write(true);   // data
    return request;
}

QvNwkPacket CreateRequest(const std::string& name, int32_t profession) {
    QvNwkPacket request(transport::NPT_REQUEST);
    request.SetPacketID(Id(NetProtocol::EVENT_MGS_CREATE_TRIBE));
    request.Write(int32_t{0});  // the account's role id: none yet
    request.Write(name);
    request.Write(profession);
    return request;
}

// The 10000 reply read the way the client reads it.
struct EnterReply {
    uint32_t result = 0;
    bool ok = false;
    int32_t roleId = 0;
    double advertFreeEnd = 0;
    bool hasRole = false;
    int32_t ban = -1;
    std::string message = "unread";
    model::OfflineAward award;
    std::unique_ptr<model::PlayerData> player;
    std::vector<uint8_t> record;  // the player record's bytes as they came
    bool consumedAll = false;
};

// Through the protocol's one reader of the reply's heads.
EnterReply ReadEnterReply(QvNwkPacket& reply) {
    EnterReply read;
    read.result = reply.GetPacketResult();
    arpg::protocol::MessageReader in(reply);
    const arpg::protocol::TokenCheckHead head = arpg::protocol::ReadTokenCheckHead(in);
    read.ok = head.ok;
    if (!read.ok) return read;
    read.roleId = head.roleId;
    read.advertFreeEnd = head.adVipDate;
    read.hasRole = head.hasRole;
    if (!read.hasRole) {
        read.consumedAll = in.Remaining() == 0;
        return read;
    }
    const arpg::protocol::RoleHead role = arpg::protocol::ReadRoleHead(in);
    read.ban = role.ban;
    read.message = role.message;
    read.award.ReadData(reply);
    const int32_t recordStart = reply.GetReadOffset();
    read.player = std::make_unique<model::PlayerData>();
    read.player->ReadData(reply);
    const auto bytes = reply.Bytes();
    read.record.assign(bytes.begin() + recordStart, bytes.begin() + reply.GetReadOffset());
    read.consumedAll = in.Remaining() == 0;
    return read;
}

// Where the state record ends in a 10000 reply that carries a player record.
int32_t StateRecordEnd(QvNwkPacket reply) {
    EnterReply skipped;
    reply.SetReadOffset(kPayloadStart);
    arpg::protocol::MessageReader in(reply);
    (void)arpg::protocol::ReadTokenCheckHead(in);
    (void)arpg::protocol::ReadRoleHead(in);
    skipped.award.ReadData(reply);
    model::PlayerData data;
    data.playerEntity.ReadData(reply);
    data.MainRoleEntity.ReadData(reply);
    for (int list = 0; list < 2; ++list) {  // bag, storage
        const int32_t pieces = reply.ReadInt32();
        reply.MoveReadOffset(pieces * model::EquipEntity::kRecordSize);
    }
    data.stateEntity.ReadData(reply);
    return reply.GetReadOffset();
}

// One player of the fixture's server: a store user logged in, with a game channel open.
struct Player {
    std::string token;
    int64_t accountId = 0;
    std::unique_ptr<support::LoopbackPeer> game = std::make_unique<support::LoopbackPeer>();
};

class PlayerEntryTest : public ::testing::Test {
protected:
    Player Join(const std::string& storeUser) {
        Player player;
        support::LoopbackPeer login;
        EXPECT_TRUE(login.Connect(loopback.LoginPort(), protocol::kNodeLoginServer));
        auto ack = login.Request(
            TextRequest(Id(NetProtocol::EVENT_MLS_VALIDATE_PHONEIDENTIFIER2), {storeUser, "device-1"}));
        EXPECT_TRUE(ack.has_value());
        if (ack) player.token = ack->ReadString();
        if (auto account = loopback.Accounts().AccountOfToken(player.token)) player.accountId = account->id;
        EXPECT_TRUE(player.game->Connect(loopback.GamePort(), protocol::kNodeGameServer));
        return player;
    }

    QvNwkPacket Ask(Player& player, QvNwkPacket request) {
        auto ack = player.game->Request(std::move(request));
        EXPECT_TRUE(ack.has_value()) << "no acknowledgement";
        return ack ? std::move(*ack) : QvNwkPacket{};
    }

    QvNwkPacket EnterRaw(Player& player, int32_t version = kNewClient) {
        return Ask(player, EnterRequest(player.token, version));
    }
    EnterReply Enter(Player& player, int32_t version = kNewClient) {
        QvNwkPacket reply = EnterRaw(player, version);
        return ReadEnterReply(reply);
    }
    uint32_t Create(Player& player, const std::string& name, int32_t profession) {
        return Ask(player, CreateRequest(name, profession)).GetPacketResult();
    }
    // Enters, creates a character and returns the reply of the entry after creation.
    EnterReply EnterAsNewCharacter(Player& player, const std::string& name, int32_t profession) {
        EXPECT_FALSE(Enter(player).hasRole);
        EXPECT_EQ(Create(player, name, profession), protocol::kResultOk);
        return Enter(player);
    }

    support::LoopbackServer loopback;
};

struct StarterCase {
    int32_t profession;
    std::vector<int32_t> skills;  // from the sample data: the role row's skills of LimitLevel 1
};

TEST_F(PlayerEntryTest, NewCharacterStartsAtTheFirstLevelAndMapOfItsProfession) {
    const StarterCase cases[] = {
        {1, {1001}},  // warrior: normal attack only; 1002.. need level 5
        // hunter: the summon comes at level 1; 2001 is of level 1 but not among the row's skills
        {2, {200, 2004}},
        {3, {3001}},
    };
    for (const StarterCase& c : cases) {
        SCOPED_TRACE(c.profession);
        Player player = Join("starter-" + std::to_string(c.profession));
        const std::string name = "Hero" + std::to_string(c.profession);
        QvNwkPacket first = EnterRaw(player);
        ASSERT_FALSE(ReadEnterReply(first).hasRole);
        QvNwkPacket created = Ask(player, CreateRequest(name, c.profession));
        ASSERT_EQ(created.GetPacketResult(), protocol::kResultOk);
        const int32_t newId = created.ReadInt32();

        EnterReply reply = Enter(player);
        ASSERT_EQ(reply.result, protocol::kResultOk);
        ASSERT_TRUE(reply.ok);
        ASSERT_TRUE(reply.hasRole);
        EXPECT_TRUE(reply.consumedAll);
        EXPECT_EQ(reply.roleId, newId);
        EXPECT_EQ(reply.ban, 0);
        EXPECT_EQ(reply.message, "");
        model::PlayerData& data = *reply.player;
        EXPECT_EQ(data.playerEntity.Id, newId);
        EXPECT_EQ(data.playerEntity.name, name);
        EXPECT_EQ(data.MainRoleEntity.name, name);
        EXPECT_EQ(data.MainRoleEntity.level, 1);
        EXPECT_EQ(data.MainRoleEntity.exp, 0);
        EXPECT_EQ(data.MainRoleEntity.profession, c.profession);
        EXPECT_TRUE(std::all_of(data.MainRoleEntity.equips.begin(), data.MainRoleEntity.equips.end(),
                                [](int64_t id) { return id == 0; }));
        std::vector<int32_t> skills;
        for (const auto& skill : data.skillEntities) {
            skills.push_back(skill->skillId);
            EXPECT_EQ(skill->skillLevel, 1);
        }
        EXPECT_EQ(skills, c.skills);
        ASSERT_NE(data.getItemByItemId(1002), nullptr);
        EXPECT_EQ(data.getItemByItemId(1002)->itemCount, 1000);
        ASSERT_NE(data.getItemByItemId(1001), nullptr);
        EXPECT_EQ(data.getItemByItemId(1001)->itemCount, 100);
        EXPECT_TRUE(data.equipEntities.empty());
        EXPECT_TRUE(data.StoryEntities.empty());
        EXPECT_EQ(data.stateEntity.curBattleMap, 1001);  // the sample data's lowest map
        EXPECT_EQ(data.stateEntity.curBattleMapNadu, 0);
        // The advert-free period ended at creation, on the fixture's stepped clock.
        EXPECT_EQ(reply.advertFreeEnd, runtime::OleFromDateTime(data.stateEntity.AdTime));
        EXPECT_NEAR(reply.advertFreeEnd, support::LoopbackServer::Options{}.clockStartOle, 1e-6);

        // The bytes on the wire are the bytes the database keeps.
        const auto stored = loopback.Players().PlayerOfAccount(player.accountId);
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(stored->id, newId);
        EXPECT_EQ(reply.record, stored->record);
    }
}

TEST_F(PlayerEntryTest, PlayerSurvivesARestartAndEntersWithoutCreation) {
    Player player = Join("restart-user");
    const EnterReply before = EnterAsNewCharacter(player, "长风", 2);
    ASSERT_TRUE(before.hasRole);

    loopback.Restart();
    Player again;
    again.token = player.token;  // tokens are kept across restarts too
    ASSERT_TRUE(again.game->Connect(loopback.GamePort(), protocol::kNodeGameServer));
    const EnterReply after = Enter(again);
    ASSERT_TRUE(after.ok);
    ASSERT_TRUE(after.hasRole);
    EXPECT_EQ(after.roleId, before.roleId);
    EXPECT_EQ(after.player->playerEntity.name, "长风");
    EXPECT_EQ(after.record, before.record);
    // The account still has its one character: a second creation is refused.
    EXPECT_EQ(Create(again, "另一个", 1), protocol::kUserTribeExists);
    EXPECT_EQ(loopback.Players().PlayerCount(), 1u);
}

TEST_F(PlayerEntryTest, BadNamesAndProfessionsAreRefused) {
    Player first = Join("names-1");
    ASSERT_TRUE(EnterAsNewCharacter(first, "Taken", 1).hasRole);
    Player player = Join("names-2");
    ASSERT_FALSE(Enter(player).hasRole);
    struct Case {
        const char* what;
        std::string name;
        int32_t profession;
        uint32_t result;
    };
    const Case cases[] = {
        {"banned word", "我是管理员", 1, protocol::kUserNotExists},
        {"banned word behind symbols and case", "A-d.M i N", 1, protocol::kUserNotExists},
        {"taken", "Taken", 2, protocol::kNameTakenShown},
        {"taken in other letter case", "tAKEN", 3, protocol::kNameTakenShown},
        {"empty", "", 1, protocol::kUserNotExists},
        {"blank at the start", " Hero", 1, protocol::kUserNotExists},
        {"ideographic blank at the end", "Hero\u3000", 1, protocol::kUserNotExists},
        {"control character", "He\tro", 1, protocol::kUserNotExists},
        {"thirteen units", "一二三四五六七八九十一二三", 1, protocol::kUserNotExists},
        {"profession 0", "Hero", 0, protocol::kNotExistsRoleID},
        {"profession 4", "Hero", 4, protocol::kNotExistsRoleID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Create(player, c.name, c.profession), c.result);
    }
    EXPECT_FALSE(Enter(player).hasRole);
    EXPECT_EQ(loopback.Players().PlayerCount(), 1u);
    // Twelve units is the longest name taken.
    EXPECT_EQ(Create(player, "一二三四五六七八九十一二", 1), protocol::kResultOk);
}

TEST_F(PlayerEntryTest, OldClientsGetTheStateRecordWithoutItsLastField) {
    Player player = Join("versions");
    ASSERT_TRUE(EnterAsNewCharacter(player, "Versions", 3).hasRole);
    const QvNwkPacket oldReply = EnterRaw(player, kOldClient);
    const QvNwkPacket newReply = EnterRaw(player, kNewClient);
    ASSERT_EQ(oldReply.GetPacketResult(), protocol::kResultOk);
    ASSERT_EQ(newReply.GetPacketResult(), protocol::kResultOk);
    ASSERT_EQ(newReply.GetAllDataSize() - oldReply.GetAllDataSize(), 4);

    // The newer reply is the older one with 4 bytes (the difficulty, 0) at the state's end.
    const int32_t cut = StateRecordEnd(newReply) - 4;
    const auto oldBytes = oldReply.Bytes();
    const auto newBytes = newReply.Bytes();
    EXPECT_TRUE(std::equal(oldBytes.begin() + kPayloadStart, oldBytes.begin() + cut,
                           newBytes.begin() + kPayloadStart));
    EXPECT_TRUE(
        std::all_of(newBytes.begin() + cut, newBytes.begin() + cut + 4, [](uint8_t b) { return b == 0; }));
    EXPECT_TRUE(std::equal(oldBytes.begin() + cut, oldBytes.end(), newBytes.begin() + cut + 4));
}

TEST_F(PlayerEntryTest, ForgedTokensNeitherCreateNorEnter) {
    Player owner = Join("forge-owner");
    ASSERT_TRUE(EnterAsNewCharacter(owner, "Owner", 1).hasRole);
    Player forger = Join("forge-other");
    forger.token.back() = forger.token.back() == '0' ? '1' : '0';
    QvNwkPacket refused = EnterRaw(forger);
    EXPECT_EQ(refused.GetPacketResult(), protocol::kOnlineUserNotExists);
    EXPECT_FALSE(refused.ReadBoolean());
    EXPECT_EQ(refused.GetReadOffset(), refused.GetAllDataSize());  // nothing of anyone's player
    EXPECT_EQ(Create(forger, "Forged", 1), protocol::kOnlineUserNotExists);
    owner.token.back() = owner.token.back() == '0' ? '1' : '0';
    support::LoopbackPeer other;
    ASSERT_TRUE(other.Connect(loopback.GamePort(), protocol::kNodeGameServer));
    auto stolen = other.Request(EnterRequest(owner.token, kNewClient));
    ASSERT_TRUE(stolen.has_value());
    EXPECT_EQ(stolen->GetPacketResult(), protocol::kOnlineUserNotExists);
    EXPECT_EQ(loopback.Players().PlayerCount(), 1u);
}

TEST_F(PlayerEntryTest, MalformedCreationDropsOnlyThatClient) {
    Player player = Join("malformed");
    ASSERT_FALSE(Enter(player).hasRole);
    QvNwkPacket request(transport::NPT_REQUEST);
    request.SetPacketID(Id(NetProtocol::EVENT_MGS_CREATE_TRIBE));
    request.Write(int32_t{0});
    request.Write(std::string("NoProfession"));  // the profession is missing
    ASSERT_TRUE(player.game->Send(std::move(request)));
    EXPECT_TRUE(player.game->WaitForDisconnect());
    EXPECT_EQ(loopback.Players().PlayerCount(), 0u);
}

TEST_F(PlayerEntryTest, UnreadableStoredRecordIsRefusedAndKept) {
    Player player = Join("corrupt");
    ASSERT_TRUE(EnterAsNewCharacter(player, "Corrupt", 1).hasRole);
    std::vector<uint8_t> cut;
    {
        SQLite::Database raw(loopback.DbPath().string(), SQLite::OPEN_READWRITE);
        SQLite::Statement query(raw, "SELECT record FROM players WHERE account_id > 0");  // not a bot
        ASSERT_TRUE(query.executeStep());
        const auto* bytes = static_cast<const uint8_t*>(query.getColumn(0).getBlob());
        cut.assign(bytes, bytes + query.getColumn(0).getBytes() - 3);  // lose the last skill's tail
        SQLite::Statement update(raw, "UPDATE players SET record = ? WHERE account_id > 0");
        update.bind(1, cut.data(), static_cast<int>(cut.size()));
        update.exec();
    }
    QvNwkPacket refused = EnterRaw(player);
    EXPECT_EQ(refused.GetPacketResult(), protocol::kUserNotExists);
    EXPECT_FALSE(refused.ReadBoolean());
    // Neither replaced by a new character nor rewritten.
    EXPECT_EQ(Create(player, "Fresh", 1), protocol::kUserTribeExists);
    const auto stored = loopback.Players().PlayerOfAccount(player.accountId);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->record, cut);
}

// How the player spends the time before an entry.
enum class Between {
    Away,         // the channel closed, the entry comes on a new one
    InTheGame,    // the earlier channel stays in the game; the entry comes on a new one
    SameChannel,  // the token check is repeated on the same channel, which ends its session
};

// The award an entry reckons: the estimate of the player's current map (map 1001 for the
// starter) over the unclaimed time away, capped at a day. Each case gives the time; its
// experience is the model's estimate over that time (the model's own tests work its
// figures out), its coin every estimated kill at the map's 12 coin.
struct AwardCase {
    const char* what;
    double timeScale;
    std::vector<double> realSecondsBeforeEachEntry;  // after creation
    Between between;
    int32_t time;
    // Recorded from the sample data (943 kills of about 4 s in an hour, 22661 in a day, since
    // the first map's monsters were made for a new hero), to show a change of the estimate or
    // the tables; -1: none.
    int64_t recordedCoin = -1;
    int64_t recordedExp = -1;
};

class OfflineAwardAtEntry : public ::testing::TestWithParam<AwardCase> {};

TEST_P(OfflineAwardAtEntry, PaysTheEstimateOfTheTimeAway) {
    const AwardCase& c = GetParam();
    support::LoopbackServer::Options options;
    options.timeScale = c.timeScale;
    support::LoopbackServer loopback(options);
    support::LoopbackPeer login;
    ASSERT_TRUE(login.Connect(loopback.LoginPort(), protocol::kNodeLoginServer));
    auto ack = login.Request(
        TextRequest(Id(NetProtocol::EVENT_MLS_VALIDATE_PHONEIDENTIFIER2), {"away", "device-1"}));
    ASSERT_TRUE(ack.has_value());
    const std::string token = ack->ReadString();
    std::vector<std::unique_ptr<support::LoopbackPeer>> channels;
    channels.push_back(std::make_unique<support::LoopbackPeer>());
    ASSERT_TRUE(channels.back()->Connect(loopback.GamePort(), protocol::kNodeGameServer));
    ASSERT_TRUE(channels.back()->Request(EnterRequest(token, kNewClient)).has_value());
    auto created = channels.back()->Request(CreateRequest("Away", 1));
    ASSERT_TRUE(created.has_value());
    ASSERT_EQ(created->GetPacketResult(), protocol::kResultOk);
    const int32_t id = created->ReadInt32();

    EnterReply last;
    double realSeconds = 0;
    for (const double seconds : c.realSecondsBeforeEachEntry) {
        if (c.between == Between::Away) {
            ASSERT_TRUE(LeaveGame(loopback, *channels.back(), id));
            realSeconds += 1.0;
        }
        loopback.AdvanceClock(seconds);
        realSeconds += seconds;
        if (c.between != Between::SameChannel) {
            channels.push_back(std::make_unique<support::LoopbackPeer>());
            ASSERT_TRUE(channels.back()->Connect(loopback.GamePort(), protocol::kNodeGameServer));
        }
        auto reply = channels.back()->Request(EnterRequest(token, kNewClient));
        ASSERT_TRUE(reply.has_value());
        last = ReadEnterReply(*reply);
        ASSERT_TRUE(last.hasRole);
    }
    EXPECT_EQ(last.award.time, c.time);
    EXPECT_TRUE(last.award.Items.empty());
    EXPECT_TRUE(last.award.Equips.empty());

    const auto stored = loopback.Players().PlayerById(id);
    ASSERT_TRUE(stored.has_value());
    transport::QvBuffer bytes;
    bytes.WriteData(stored->record);
    const auto player = model::GamePlayer::ReadPlayer(bytes);
    model::OfflineBattleOptions period;
    period.offlineSeconds = c.time;
    const double nowOle = options.clockStartOle + realSeconds * c.timeScale / kSecondsPerDay;
    const model::OfflineBattleEstimate estimate =
        model::PlayerBattleModule::EstimateOffline(*player, period, *runtime::DateTimeFromOle(nowOle));
    EXPECT_EQ(last.award.exp, estimate.exp);
    EXPECT_EQ(last.award.cion, (int64_t{estimate.kills} + estimate.bossKills) * 12);
    // What the entry showed is what a claim pays.
    const PlayerAwards pending = loopback.Players().AwardsOf(id);
    EXPECT_EQ(pending.offlineSeconds, c.time);
    EXPECT_EQ(pending.offlineExp, last.award.exp);
    EXPECT_EQ(pending.offlineCoin, last.award.cion);
    if (c.recordedCoin >= 0) {
        EXPECT_EQ(last.award.cion, c.recordedCoin);
        EXPECT_EQ(last.award.exp, c.recordedExp);
    }
    if (c.time >= 300) {
        EXPECT_GT(last.award.exp, 0);
        EXPECT_GT(last.award.cion, 0);
    } else {
        EXPECT_EQ(last.award.exp, 0);  // too short to earn
        EXPECT_EQ(last.award.cion, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OfflineAwardAtEntry,
    ::testing::Values(
        AwardCase{"straight after creation", 1.0, {0.0}, Between::Away, 0},
        AwardCase{"under the shortest period", 1.0, {299.0}, Between::Away, 299},
        AwardCase{"an hour", 1.0, {3600.0}, Between::Away, 3600, 11316, 14610},
        AwardCase{"an hour at 60 times speed", 60.0, {60.0}, Between::Away, 3600, 11316, 14610},
        AwardCase{"two days, capped at one", 1.0, {2 * kSecondsPerDay}, Between::Away, 86400, 271932, 351782},
        AwardCase{"unclaimed time adds up", 1.0, {3600.0, 1800.0}, Between::Away, 5400},
        AwardCase{"adding up stops at a day", 1.0, {80000.0, 10000.0}, Between::Away, 86400},
        AwardCase{"unclaimed time is kept by a later entry", 1.0, {3600.0, 0.0}, Between::Away, 3600},
        // Those 3600 s were spent in the game, on the creating channel.
        AwardCase{"time in a session is not time away", 1.0, {3600.0}, Between::SameChannel, 0},
        AwardCase{
            "time in the game on another channel is not time away", 1.0, {3600.0}, Between::InTheGame, 0}),
    [](const auto& info) {
        std::string name = info.param.what;
        std::replace_if(
            name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); },
            '_');
        return name;
    });

TEST_F(PlayerEntryTest, StoppingTheServerCountsAsLeaving) {
    Player player = Join("leaver");
    ASSERT_TRUE(EnterAsNewCharacter(player, "Leaver", 1).hasRole);
    loopback.AdvanceClock(600.0);
    loopback.Restart();
    const auto stored = loopback.Players().PlayerOfAccount(player.accountId);
    ASSERT_TRUE(stored.has_value());
    const double start = support::LoopbackServer::Options{}.clockStartOle;
    EXPECT_NEAR((stored->lastSeenOle - start) * kSecondsPerDay, 600.0, 1e-3);
}

}  // namespace
}  // namespace arpg::server
