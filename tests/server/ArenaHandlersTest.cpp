// The rank lists (80001, 80004) and the arena (91001 opponents, 91002 start, 91003 end)
// against the bundled server, with the bot players a fresh database starts with.

#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/GamePlayer.h"
#include "model/PlayerData.h"
#include "model/RankItem.h"
#include "model/StateEntity.h"
#include "model/SysBasicCfg.h"
#include "protocol/ArenaRequests.h"
#include "protocol/MessageReader.h"
#include "protocol/SmeltMessages.h"
#include "server/AccountStore.h"
#include "server/BotPlayers.h"
#include "server/GameSessionFixture.h"
#include "server/PlayerStore.h"
#include "server/Protocol.h"
#include "server/StarterPlayer.h"
#include "support/LoopbackPeer.h"

namespace arpg::server {
namespace {

using transport::QvNwkPacket;
using PlayerRow = server::StoredPlayer;  // the fixture's StoredPlayer() hides the type

// The lowest level the server lets into the arena: a start at this level is accepted, and the
// refusal test shows one at kArenaLevel - 1 turned away.
constexpr int32_t kArenaLevel = model::SysBasicCfg::pvpLimit;
constexpr int32_t kFreeFights = model::SysBasicCfg::pvpFreeCount;

// Tells bots from characters with a login by the account id alone: a row with an id above 0
// belongs to an account and is dropped. The rows keep the order AllPlayers gives them, which the
// restart test relies on when it compares them by index.
std::vector<PlayerRow> Bots(PlayerStore& players) {
    std::vector<PlayerRow> bots = players.AllPlayers();
    std::erase_if(bots, [](const PlayerRow& p) { return p.accountId > 0; });
    return bots;
}

// Builds a request without sending it, so that a test can put it on a connection of its choice. An
// empty fill is allowed and leaves the request without a body, as for the opponent list.
QvNwkPacket ArenaRequest(uint32_t id, const std::function<void(QvNwkPacket&)>& fill) {
    QvNwkPacket request(transport::NPT_REQUEST);
    request.SetPacketID(id);
    if (fill) fill(request);
    return request;
}

struct OpponentList {
    int32_t fightsLeft = 0;
    std::vector<model::RankItem> rows;
};

// Works on the fixture's one character, raised to the arena's level before each test. The helpers
// read replies with the client's own parsers and finish the reader, so a reply whose layout drifts
// from the client's fails in the helper, before a test looks at the values.
class ArenaHandlersTest : public GameSessionTest {
protected:
    void SetUp() override {
        GameSessionTest::SetUp();
        Edit([](model::PlayerData& data) { data.MainRoleEntity.level = kArenaLevel; });
    }

    // The rows as the client's parsers read them: i32 n, n rank rows.
    static std::vector<model::RankItem> ReadRows(arpg::protocol::MessageReader& in) {
        const int32_t n = in.ReadCount(arpg::protocol::kRankItemMinSize, "rank row");
        // The rows are read from the reader's own buffer, so both move through the same packet:
        // the count has to be read first, and whatever follows the rows is read from the reader
        // afterwards.
        std::vector<model::RankItem> rows(static_cast<size_t>(n));
        for (auto& row : rows)
            row.ReadData(in.Buffer());
        return rows;
    }

    std::vector<model::RankItem> RankList(uint32_t id) {
        QvNwkPacket reply = AskOk(id);
        arpg::protocol::MessageReader in(reply);
        std::vector<model::RankItem> rows = ReadRows(in);
        EXPECT_NO_THROW(in.Finish());
        return rows;
    }

    // The fights left come before the rows. A start is accepted only against a player this list
    // offered, so the tests ask for it before they call Start.
    OpponentList Opponents() {
        QvNwkPacket reply = AskOk(Id(GameProtocol::GetPVPBattleListRequest));
        arpg::protocol::MessageReader in(reply);
        OpponentList list;
        list.fightsLeft = in.ReadInt32();
        list.rows = ReadRows(in);
        EXPECT_NO_THROW(in.Finish());
        return list;
    }

    // The head and, when accepted, the opponent as the client reads it into a new player.
    struct StartReply {
        arpg::protocol::StartPvpHead head;
        std::unique_ptr<model::GamePlayer> opponent;
    };
    // A refused start is still an ok packet, hence AskOk: the refusal is in head.ok, with its
    // reason in head.text. End differs, its refusal being the packet's result code.
    StartReply Start(int64_t opponent) {
        QvNwkPacket reply = AskOk(Id(GameProtocol::StartPVPBattleRequest),
                                  [&](QvNwkPacket& out) { arpg::protocol::WriteStartPvp(out, {opponent}); });
        arpg::protocol::MessageReader in(reply);
        StartReply got;
        got.head = arpg::protocol::ReadStartPvpHead(in);
        // The opponent's record follows the head only when the start was accepted. It is read from
        // the packet itself, at the position where the head's reader stopped, so the head must be
        // read first. On a refusal the opponent stays null.
        if (got.head.ok) got.opponent = model::GamePlayer::ReadPlayer(reply);
        EXPECT_NO_THROW(in.Finish());
        return got;
    }

    // The result code and the honour gained.
    std::pair<uint32_t, int32_t> End(int64_t opponent, bool won) {
        QvNwkPacket request(transport::NPT_REQUEST);
        request.SetPacketID(Id(GameProtocol::EndPVPBattleRequest));
        arpg::protocol::WriteEndPvp(request, {opponent, won});
        // Ask and not AskOk, since the tests expect refusals here and compare the result code
        // themselves. The honour is read whatever the code is, so a refusal must carry a readable
        // body too.
        QvNwkPacket reply = Ask(std::move(request));
        arpg::protocol::MessageReader in(reply);
        const int32_t honour = arpg::protocol::ReadEndPvpReply(in).honour;
        EXPECT_NO_THROW(in.Finish());
        return {reply.GetPacketResult(), honour};
    }
};

TEST_F(ArenaHandlersTest, AFreshDatabaseHasBotsThatCanFight) {
    const std::vector<PlayerRow> bots = Bots(loopback.Players());
    ASSERT_EQ(bots.size(), kBotCount);
    EXPECT_EQ(loopback.Players().PlayerCount(), 1u);  // only the fixture's character logs in
    std::vector<int32_t> professions;
    for (const PlayerRow& bot : bots) {
        SCOPED_TRACE(bot.name);
        EXPECT_LT(bot.accountId, 1);
        const auto data = PlayerStore::Decode(bot.record);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->playerEntity.Id, bot.id);
        EXPECT_FALSE(data->skillEntities.empty());
        // A piece worn on every part, each one in the bag.
        for (int32_t part = 0; part < 10; ++part) {
            // The slots are indexed from 0 while the failure message counts parts from 1. A slot
            // holds the id of a piece, with 0 for nothing worn, so an id that is not 0 must also
            // be found among the bot's equipment.
            const int64_t worn = data->MainRoleEntity.equips[static_cast<size_t>(part)];
            ASSERT_NE(worn, 0) << "part " << part + 1;
            EXPECT_NE(data->getEquipById(worn), nullptr);
        }
        // The same bytes decoded a second time, now as a whole player, whose data the fight value
        // is worked out from. A value of 0 would make a bot that cannot fight.
        const auto player = PlayerStore::DecodePlayer(bot.record);
        ASSERT_NE(player, nullptr);
        EXPECT_GT(model::GamePlayer::getFightValue(player->getPlayerData()), 0);
        professions.push_back(bot.profession);
    }
    for (const int32_t profession : {1, 2, 3})
        EXPECT_NE(std::find(professions.begin(), professions.end(), profession), professions.end());
}

TEST_F(ArenaHandlersTest, BotsAreSeededOnceAndNeverIntoAReopenedDatabase) {
    const std::vector<PlayerRow> before = Bots(loopback.Players());
    loopback.Restart();
    std::vector<PlayerRow> after = Bots(loopback.Players());
    // Asserted and not just expected, because the loop below indexes both lists by the same i.
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i].record, before[i].record);

    // Someone logged in here: a bot taken away stays away.
    {
        // Opened past the store, in a block of its own, so that the statement and the connection
        // are closed before the server restarts on the same database file.
        SQLite::Database raw(loopback.DbPath().string(), SQLite::OPEN_READWRITE);
        SQLite::Statement drop(raw, "DELETE FROM players WHERE id = ?");
        drop.bind(1, before.front().id);
        ASSERT_EQ(drop.exec(), 1);
    }
    loopback.Restart();
    EXPECT_EQ(Bots(loopback.Players()).size(), before.size() - 1);
}

TEST_F(ArenaHandlersTest, RankListsAreOrderedAndEndWithTheAsker) {
    // The level list counts places from 0 (the screen adds 1 to the asker's), by level.
    const std::vector<model::RankItem> byLevel = RankList(Id(GameProtocol::EVENT_MGS_RANK_LIST));
    ASSERT_EQ(byLevel.size(), kBotCount + 2);  // every player, then the asker again
    // Stops before the last row, which is the asker's repeated one: its rank is the asker's own
    // place and would break the sequence. With six bots there are eight rows, and i runs from 0 to
    // 6.
    for (size_t i = 0; i + 1 < byLevel.size(); ++i) {
        EXPECT_EQ(byLevel[i].rank, static_cast<int32_t>(i));
        if (i > 0) {
            EXPECT_GE(byLevel[i - 1].lv, byLevel[i].lv);
        }
    }
    EXPECT_EQ(byLevel.front().lv, 55);  // the highest bot
    EXPECT_EQ(byLevel.back().id, playerId);
    EXPECT_EQ(byLevel.back().lv, kArenaLevel);

    // The arena list counts from 1, by honour: with the most honour the asker leads.
    Edit([](model::PlayerData& data) {
        // Honour is held as an item, its amount being the honour. 5000 is more than any seeded bot
        // has, so the asker takes place 1, both in its sorted row and in the repeated one at the
        // end.
        data.itemEntities.push_back(std::make_unique<model::ItemEntity>(model::SysBasicCfg::RongYuId, 5000));
    });
    const std::vector<model::RankItem> byHonour = RankList(Id(GameProtocol::EVENT_MGS_PVP_LIST));
    ASSERT_EQ(byHonour.size(), kBotCount + 2);
    EXPECT_EQ(byHonour.front().id, playerId);
    EXPECT_EQ(byHonour.front().rank, 1);
    EXPECT_EQ(byHonour.back().id, playerId);
    EXPECT_EQ(byHonour.back().rank, 1);
    // The bots follow by their honour, the highest level's first in the sample.
    EXPECT_EQ(byHonour[1].lv, 55);
    // Index 0 is the asker and 1 to kBotCount are the bots, so this is the last bot, just before
    // the asker's repeated row.
    EXPECT_EQ(byHonour[kBotCount].lv, 20);
}

TEST_F(ArenaHandlersTest, RankListsShowAtMostFiftyRowsAndTheAsker) {
    // Sixty more players, every one above the asker's level and honour.
    for (int32_t i = 0; i < 60; ++i) {
        const std::string name = "rank-" + std::to_string(i);
        const auto account = loopback.Accounts().LoginByStoreUser(name, "device-1");
        ASSERT_TRUE(account.has_value());
        // The record is made in a callback because the player's id is known only once the store
        // hands it out, and the id has to be inside the record as well.
        const CreatePlayerResult made =
            loopback.Players().Create(account->id, name, 1, 36526.0, [&](int32_t id) {
                auto data = MakeStarterPlayer(id, name, 1, 36526.0);
                // One level above the asker, and 1000 to 1059 honour below, so that the same sixty
                // players push the asker out of the first fifty in both lists.
                data->MainRoleEntity.level = kArenaLevel + 1;
                data->itemEntities.push_back(
                    std::make_unique<model::ItemEntity>(model::SysBasicCfg::RongYuId, 1000 + i));
                return data;
            });
        ASSERT_EQ(made.status, CreatePlayerStatus::Ok);
    }
    for (const uint32_t id : {Id(GameProtocol::EVENT_MGS_RANK_LIST), Id(GameProtocol::EVENT_MGS_PVP_LIST)}) {
        SCOPED_TRACE(id);
        const std::vector<model::RankItem> rows = RankList(id);
        // There are 67 players in all: the sixty, six bots and the asker. Fifty rows are shown and
        // the asker's own makes 51. With sixty players ahead its place is at least 60 counted from
        // 0, or 61 counted from 1, so the check against 50 holds for both lists.
        ASSERT_EQ(rows.size(), 51u);
        EXPECT_EQ(rows.back().id, playerId);
        // The asker's own place is below the fifty shown.
        EXPECT_GT(rows.back().rank, 50);
        for (size_t i = 0; i + 1 < rows.size(); ++i)
            EXPECT_NE(rows[i].id, playerId);
    }
}

TEST_F(ArenaHandlersTest, APlayerWhoseRecordDoesNotReadIsLeftOutOfTheLists) {
    const std::vector<PlayerRow> bots = Bots(loopback.Players());
    {
        SQLite::Database raw(loopback.DbPath().string(), SQLite::OPEN_READWRITE);
        // Two bytes are far too few for a player record, so decoding fails for this one row while
        // its other columns stay intact. One such row must not cost the asker the whole list.
        SQLite::Statement cut(raw, "UPDATE players SET record = x'0102' WHERE id = ?");
        cut.bind(1, bots.front().id);
        ASSERT_EQ(cut.exec(), 1);
    }
    const std::vector<model::RankItem> rows = RankList(Id(GameProtocol::EVENT_MGS_RANK_LIST));
    EXPECT_EQ(rows.size(), kBotCount + 1);  // the other bots, the asker and the asker again
    for (const model::RankItem& row : rows)
        EXPECT_NE(row.id, bots.front().id);
    // The loop binds to a member of the returned list, which keeps that temporary alive until the
    // loop ends.
    for (const model::RankItem& row : Opponents().rows)
        EXPECT_NE(row.id, bots.front().id);
}

TEST_F(ArenaHandlersTest, AFightAgainstAnOfferedOpponentStartsOnceAndPaysHonourOnce) {
    const OpponentList list = Opponents();
    EXPECT_EQ(list.fightsLeft, kFreeFights);
    ASSERT_FALSE(list.rows.empty());
    for (const model::RankItem& row : list.rows)
        EXPECT_NE(row.id, playerId);
    const model::RankItem& pick = list.rows.front();
    const auto stored = loopback.Players().PlayerById(pick.id);
    ASSERT_TRUE(stored.has_value());

    const StartReply started = Start(pick.id);
    ASSERT_TRUE(started.head.ok) << started.head.text;
    // pvpDayTimes counts down the fights left, and a fight is spent at the start, not at the end.
    // The reply and the stored record must agree on it.
    EXPECT_EQ(started.head.pvpDayTimes, kFreeFights - 1);
    ASSERT_NE(started.opponent, nullptr);
    EXPECT_EQ(started.opponent->getName(), stored->name);
    // The power shown in the list has to be what the client works out itself from the opponent it
    // receives.
    EXPECT_EQ(model::GamePlayer::getFightValue(started.opponent->getPlayerData()), pick.power);
    EXPECT_EQ(Stored()->stateEntity.pvpDayTimes, kFreeFights - 1);

    // Read after the start, so that the difference below is what the end alone paid.
    const int64_t honourBefore = StoredPlayer()->GetRongYu();
    const auto [code, honour] = End(pick.id, true);
    EXPECT_EQ(code, protocol::kResultOk);
    EXPECT_GT(honour, 0);
    EXPECT_EQ(StoredPlayer()->GetRongYu(), honourBefore + honour);

    // Ended once; a second end is refused and changes nothing.
    const std::vector<uint8_t> bytes = RecordBytes();
    EXPECT_NE(End(pick.id, true).first, protocol::kResultOk);
    EXPECT_EQ(RecordBytes(), bytes);
    // A lost fight pays less than a won one.
    ASSERT_TRUE(Start(pick.id).head.ok);
    // The second start needed no new list: an opponent once offered can be fought again. A loss
    // may pay nothing at all, as only being less than the win is checked.
    const auto [lostCode, lost] = End(pick.id, false);
    EXPECT_EQ(lostCode, protocol::kResultOk);
    EXPECT_LT(lost, honour);
}

TEST_F(ArenaHandlersTest, TheOpponentIsWrittenForTheAskersClientVersion) {
    // The same account on a second connection, from a client that predates the state
    // record's last field (4 bytes).
    support::LoopbackPeer old;
    ASSERT_TRUE(OpenSession(old, model::StateEntity::kVersionWithMapDifficulty));
    // Lists and starts on the given connection and returns the size of the start's reply. Any
    // failure gives 0, which the checks below turn into a failed test.
    const auto start = [&](support::LoopbackPeer& peer) -> int32_t {
        std::optional<QvNwkPacket> list =
            peer.Request(ArenaRequest(Id(GameProtocol::GetPVPBattleListRequest), {}));
        if (!list) return 0;
        arpg::protocol::MessageReader in(*list);
        (void)in.ReadInt32();
        const std::vector<model::RankItem> rows = ReadRows(in);
        if (rows.empty()) return 0;
        std::optional<QvNwkPacket> started =
            peer.Request(ArenaRequest(Id(GameProtocol::StartPVPBattleRequest), [&](QvNwkPacket& out) {
                arpg::protocol::WriteStartPvp(out, {rows.front().id});
            }));
        return started && started->GetPacketResult() == protocol::kResultOk ? started->GetAllDataSize() : 0;
    };
    // The first connection is used after the older client has entered on the same account, so the
    // version must be kept for each connection and not for the account. The sizes compare only
    // because both start the first opponent of their list, whose record is otherwise equally long.
    const int32_t newer = start(game);
    const int32_t older = start(old);
    ASSERT_GT(older, 0);
    EXPECT_EQ(newer - older, 4);
}

TEST_F(ArenaHandlersTest, StartsAndEndsThatMayNotBeAreRefusedAndChangeNothing) {
    const OpponentList list = Opponents();
    ASSERT_FALSE(list.rows.empty());
    const int32_t offered = list.rows.front().id;
    // The six bots and the asker: one bot is never offered (five are).
    int32_t notOffered = 0;
    // With six bots and five offered, exactly one is left over. It is a real player with a
    // readable record, so its refusal can come only from not having been offered.
    for (const PlayerRow& bot : Bots(loopback.Players())) {
        const bool shown = std::any_of(list.rows.begin(), list.rows.end(),
                                       [&](const model::RankItem& row) { return row.id == bot.id; });
        if (!shown) notOffered = bot.id;
    }
    ASSERT_NE(notOffered, 0);
    struct Case {
        const char* name;
        int32_t level;
        int32_t fightsLeft;
        int64_t opponent;
    };
    // Each case breaks one condition and sets the others to values that would pass. The id beyond
    // 32 bits has the offered id in its low half: for an offered 5 it is 4294967301, which cut to
    // 32 bits would be 5 again and be accepted.
    const Case cases[] = {
        {"no such player", kArenaLevel, kFreeFights, 999999},
        {"an id beyond 32 bits", kArenaLevel, kFreeFights, int64_t{offered} + (int64_t{1} << 32)},
        {"a player not offered", kArenaLevel, kFreeFights, notOffered},
        {"the asker itself", kArenaLevel, kFreeFights, playerId},
        {"no fights left today", kArenaLevel, 0, offered},
        {"below the arena's level", kArenaLevel - 1, kFreeFights, offered},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Level and fights are both set every time, so nothing carries over from the case before.
        // The bytes are taken after this edit, so the comparison covers just the refused start and
        // end.
        Edit([&](model::PlayerData& data) {
            data.MainRoleEntity.level = c.level;
            data.stateEntity.pvpDayTimes = c.fightsLeft;
        });
        const std::vector<uint8_t> bytes = RecordBytes();
        const StartReply refused = Start(c.opponent);
        EXPECT_FALSE(refused.head.ok);
        EXPECT_FALSE(refused.head.text.empty());
        // Nothing started, so nothing ends.
        EXPECT_NE(End(c.opponent, true).first, protocol::kResultOk);
        EXPECT_EQ(RecordBytes(), bytes);
    }
}

TEST_F(ArenaHandlersTest, AnEndAgainstAnotherOpponentThanTheStartedOneIsRefused) {
    const OpponentList list = Opponents();
    ASSERT_GE(list.rows.size(), 2u);
    ASSERT_TRUE(Start(list.rows[0].id).head.ok);
    // Taken after the start, which has itself changed the record by spending a fight.
    const std::vector<uint8_t> bytes = RecordBytes();
    EXPECT_NE(End(list.rows[1].id, true).first, protocol::kResultOk);
    EXPECT_EQ(RecordBytes(), bytes);
    // The refused end leaves the started fight open, so the right opponent can still be ended and
    // paid.
    EXPECT_EQ(End(list.rows[0].id, true).first, protocol::kResultOk);
}

}  // namespace
}  // namespace arpg::server
