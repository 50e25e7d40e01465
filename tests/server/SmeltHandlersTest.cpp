// Smelting, forging and skill upgrades against the bundled server: each reply as the
// client's own parser applies it to the client's copy of the player, which must then equal
// what the store keeps; each refusal with its text and an unchanged stored record.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gamedata/EquipTables.h"
#include "model/EquipEntity.h"
#include "model/MapRewardNet.h"
#include "model/PlayerData.h"
#include "model/StateEntity.h"
#include "model/SysBasicCfg.h"
#include "model/UserData.h"
#include "net/SmeltRequests.h"
#include "protocol/MessageReader.h"
#include "protocol/ReplyParts.h"
#include "protocol/SmeltMessages.h"
#include "server/GameSessionFixture.h"
#include "server/PlayerStore.h"
#include "server/Protocol.h"
#include "server/StarterPlayer.h"
#include "support/LoopbackPeer.h"

namespace arpg::server {
namespace {

using model::SysBasicCfg;
using transport::QvNwkPacket;

// These have to be compile-time constants because AskAsClient uses them as case labels.
constexpr uint32_t kSmeltId = Id(GameProtocol::RongLian);
constexpr uint32_t kForgeId = Id(GameProtocol::RongLianCreate);
constexpr uint32_t kForgeInfoId = Id(GameProtocol::RongLianInfo);
constexpr uint32_t kRefreshId = Id(GameProtocol::RongLianRefresh);
constexpr uint32_t kSkillUpId = Id(GameProtocol::SkillUp);
constexpr int32_t kBookId = 500003;      // the skill book of the SkillLevelUpCfg rows
constexpr int32_t kStarterSkill = 1001;  // the warrior's normal attack, learned at level 1

// Sample equipment rows and their smeltGain / forgeSmeltNeed in the equipment table.
constexpr int32_t kHelm1 = 10101;  // gain 1, need 10
constexpr int32_t kHelm3 = 10103;  // gain 3
constexpr int32_t kHelm4 = 10104;  // gain 4
constexpr int32_t kHelm2 = 10102;  // need 20

// The vector owns the piece through a pointer, so the returned reference stays valid when later
// calls make the vector grow. Neither the id nor equipId is checked here, which lets a test plant
// a piece whose equipment row does not exist.
model::EquipEntity& AddPiece(model::PlayerData& data, int64_t id, int32_t equipId) {
    auto piece = std::make_unique<model::EquipEntity>();
    piece->Id = id;
    piece->equipId = equipId;
    data.equipEntities.push_back(std::move(piece));
    return *data.equipEntities.back();
}

// A smelt reply as laid out: text, coin, change record, pieces removed, gains.
struct SmeltAnswer {
    std::string text;
    int64_t coin = 0;
    model::MapRewardNet reward;
    std::vector<int64_t> consumed;
    arpg::protocol::IdValues gained;
};

// The reader and the change record both read from the one local copy, so the calls must follow the
// wire order exactly: the record starts where the coin ends, and the id list starts where the
// record ends. Swapping two of them would misread everything after.
SmeltAnswer ReadSmelt(const QvNwkPacket& got) {
    // Reading needs a packet it may change, and the argument is const, so the work is done on a
    // copy and the caller can still parse the same reply again.
    QvNwkPacket reply = ReadableCopy(got);
    arpg::protocol::MessageReader in(reply);
    SmeltAnswer answer;
    answer.text = in.ReadString();
    answer.coin = in.ReadInt64();
    answer.reward.ReadData(reply);
    answer.consumed = arpg::protocol::ReadIds(in, "piece");
    answer.gained = arpg::protocol::ReadIdValues(in, "gain");
    EXPECT_NO_THROW(in.Finish());
    return answer;
}

// A forge reply: text, change record, day state, and the gold for the offer replies.
struct ForgeAnswer {
    std::string text;
    model::MapRewardNet reward;
    model::StateEntity state;
    // Stays -1 when the reply was read without gold, which no real balance in these tests equals.
    int64_t gold = -1;
};

// Pass withGold as true for the info and refresh replies and false for the forge reply, which ends
// after the day state. The wrong flag would leave the gold unread or ask for bytes that are not
// there.
ForgeAnswer ReadForge(const QvNwkPacket& got, bool withGold) {
    QvNwkPacket reply = ReadableCopy(got);
    arpg::protocol::MessageReader in(reply);
    ForgeAnswer answer;
    answer.text = in.ReadString();
    answer.reward.ReadData(reply);
    answer.state.ReadData(reply);
    if (withGold) answer.gold = in.ReadInt64();
    EXPECT_NO_THROW(in.Finish());
    return answer;
}

class SmeltHandlersTest : public GameSessionTest {
protected:
    // AskAsClient fills the process-wide UserData, so it is reset here to keep one test's player
    // from reaching the next.
    void TearDown() override { model::UserData::ResetForTests(); }

    // Asks with the client's copy of the player loaded as the store holds it, and runs the
    // client's parser for the id on the reply; the copy must then equal the stored player.
    QvNwkPacket AskAsClient(uint32_t id, const std::function<void(QvNwkPacket&)>& fill = {}) {
        // The copy must be taken before the request goes out. Taken afterwards it would already
        // hold the server's change, and the comparison below would no longer show that the reply
        // alone carries enough to bring the client up to date.
        model::UserData::CreateInstance().SetGamePlayer(StoredPlayer());
        QvNwkPacket reply = AskOk(id, fill);
        // The parser gets its own copy, so the reply handed back can still be read from its start
        // by ReadSmelt, ReadForge or ReadSkillUp.
        QvNwkPacket parsed = ReadableCopy(reply);
        switch (id) {
            case kSmeltId:
                net::SmeltRequests::OnParseRongLian(parsed, nullptr);
                break;
            case kForgeId:
                net::SmeltRequests::OnParseSmeltCreate(parsed, nullptr);
                break;
            case kSkillUpId:
                net::SmeltRequests::OnParseSkillUp(parsed, nullptr);
                break;
            // Forge info and refresh both land here, since their replies share one layout: text,
            // change record, day state, gold. A new request id with another layout needs its own
            // case.
            default:
                net::SmeltRequests::OnParseSmeltInfo(parsed, nullptr);
                break;
        }
        model::PlayerData& client = model::UserData::Instance()->GamePlayer->getPlayerData();
        // Comparing the encoded records covers every field the store writes, not just those a test
        // names. It runs for refusals too, where the parser must leave the client's copy equal to
        // the unchanged record.
        EXPECT_EQ(PlayerStore::Encode(client), RecordBytes()) << "the client's copy differs from the store";
        return reply;
    }

    QvNwkPacket AskSmelt(const std::vector<int64_t>& ids) {
        return AskAsClient(kSmeltId, [&](QvNwkPacket& p) { arpg::protocol::WriteIds(p, ids); });
    }
    QvNwkPacket AskForge(int32_t count) {
        return AskAsClient(kForgeId, [&](QvNwkPacket& p) { arpg::protocol::WriteInt32Field(p, count); });
    }
    QvNwkPacket AskSkillUp(int32_t skillId) {
        return AskAsClient(kSkillUpId, [&](QvNwkPacket& p) { arpg::protocol::WriteInt32Field(p, skillId); });
    }

    // The learned starter skill at `level`, with that many books and coin.
    void SetSkillAndPurse(int32_t level, int64_t books, int64_t coin) {
        // The stacks are set to these amounts, not added to, so each table case starts afresh
        // whatever the one before it spent. The starter skill must already be learned, because the
        // looked-up pointer is used directly.
        Edit([&](model::PlayerData& data) {
            data.getSkillById(kStarterSkill)->skillLevel = level;
            SetStack(data, kBookId, books);
            SetStack(data, SysBasicCfg::CoinId, coin);
        });
    }

    void OfferForge(int32_t equipId) {
        // Only equipId is filled in, since an offer is a kind to be made and not yet a piece with
        // an id of its own. An equipId of 0 stands for nothing on offer, and the refusal cases use
        // that.
        Edit([&](model::PlayerData& data) {
            auto offer = std::make_unique<model::EquipEntity>();
            offer->equipId = equipId;
            data.stateEntity.setEquipSmeltCreateEntity(std::move(offer));
        });
    }
};

TEST_F(SmeltHandlersTest, SmeltTakesThePiecesAndPaysTheirGainAndReturnedStones) {
    Edit([](model::PlayerData& data) {
        SetStack(data, SysBasicCfg::RongLianId, 5);
        AddPiece(data, 701, kHelm1);
        // Three refine slots at 90 or more: the 30 stones spent come back.
        model::EquipEntity& refined = AddPiece(data, 702, kHelm3);
        // Exactly three slots reach the mark, one of them with 90 itself, so this also pins the
        // limit as inclusive. The fourth slot is empty.
        refined.addAttrType = {1, 1, 1, 0};
        refined.addAttrValue = {90, 95, 100, 0};
        refined.XiLianItemCount = 30;
        // Two slots only: its 7 stones are lost.
        model::EquipEntity& lost = AddPiece(data, 703, kHelm4);
        // Both values are the full 100, which shows that high values do not make up for a missing
        // third slot.
        lost.addAttrType = {1, 1, 0, 0};
        lost.addAttrValue = {100, 100, 0, 0};
        lost.XiLianItemCount = 7;
        AddPiece(data, 704, kHelm1);  // kept
    });
    // The ids are sent in another order than the bag holds them, so the expected consumed list
    // shows that the reply keeps the order of the request.
    const SmeltAnswer answer = ReadSmelt(AskSmelt({703, 701, 702}));
    EXPECT_EQ(answer.text, "熔炼成功");
    EXPECT_EQ(answer.coin, kStarterCoin);
    EXPECT_EQ(answer.consumed, (std::vector<int64_t>{703, 701, 702}));
    // Gains 4 + 1 + 3 on top of the 5 held, and only the refined piece's stones.
    EXPECT_EQ(answer.gained,
              (arpg::protocol::IdValues{{SysBasicCfg::RongLianId, 8}, {SysBasicCfg::XiLianShiId, 30}}));
    const auto after = Stored();
    // The reply carries the amount gained and the store the total: 5 held + 8 gained = 13.
    EXPECT_EQ(StackOf(*after, SysBasicCfg::RongLianId), 13);
    EXPECT_EQ(StackOf(*after, SysBasicCfg::XiLianShiId), 30);
    // A fatal check, because the next line indexes the first element.
    ASSERT_EQ(after->equipEntities.size(), 1u);
    EXPECT_EQ(after->equipEntities[0]->Id, 704);
}

TEST_F(SmeltHandlersTest, SmeltRefusalsNameTheirReasonAndChangeNothing) {
    constexpr int64_t kWorn = 801, kLocked = 802, kStoredPiece = 803, kNoRow = 804, kFirstLoose = 810;
    Edit([&](model::PlayerData& data) {
        AddPiece(data, kWorn, kHelm1);
        // Being worn is recorded on the role, as the piece's id in an equip slot. The piece itself
        // stays in equipEntities like a loose one.
        data.MainRoleEntity.equips[0] = kWorn;
        AddPiece(data, kLocked, kHelm1).IsILock = true;
        auto stored = std::make_unique<model::EquipEntity>();
        stored->Id = kStoredPiece;
        stored->equipId = kHelm1;
        stored->IsInStorage = true;
        // A stored piece lives in this separate list and not in equipEntities, which is why
        // smelting it is refused with the same text as an id the player does not own.
        data.StoryEntities.push_back(std::move(stored));
        AddPiece(data, kNoRow, 99999);
        // Eleven loose pieces are one more than a smelt may take, so the same set serves the
        // refusal and, less its last id, the success at the end.
        for (int64_t k = 0; k < 11; ++k)
            AddPiece(data, kFirstLoose + k, kHelm1);
    });
    std::vector<int64_t> eleven;
    for (int64_t k = 0; k < 11; ++k)
        eleven.push_back(kFirstLoose + k);
    struct Case {
        const char* name;
        std::vector<int64_t> ids;
        const char* text;
    };
    // Where a bad id is mixed with good ones, a good one comes first. A handler that removed
    // pieces while still checking would then change the record and fail the comparison. The eleven
    // ids are all different, so only their number can be the reason for that refusal.
    const Case cases[] = {
        {"nothing chosen", {}, "请选择要熔炼的装备"},
        {"a piece not owned", {kFirstLoose, 999}, "装备没有找到"},
        {"a stored piece", {kStoredPiece}, "装备没有找到"},
        {"a worn piece", {kFirstLoose, kWorn}, "穿戴中的装备无法熔炼"},
        {"a locked piece", {kLocked}, "锁定的装备无法熔炼"},
        {"a piece without its row", {kNoRow}, "装备配置数据没有找到"},
        {"a repeated piece", {kFirstLoose, kFirstLoose + 1, kFirstLoose}, "熔炼装备重复"},
        {"eleven pieces", eleven, "单次最多熔炼10件装备"},
    };
    // The cases share one prepared player without setting it up again, which works only because
    // each refusal must leave the record as it was.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = RecordBytes();
        const SmeltAnswer answer = ReadSmelt(AskSmelt(c.ids));
        EXPECT_EQ(answer.text, c.text);
        EXPECT_EQ(answer.coin, kStarterCoin);  // the client overwrites its coin with this
        EXPECT_TRUE(answer.consumed.empty());
        EXPECT_TRUE(answer.gained.empty());
        EXPECT_EQ(RecordBytes(), before);
    }
    // Ten distinct pieces are a whole smelt.
    eleven.pop_back();
    // Ten is the largest count accepted. Each piece gains 1 and the player held no smelt value
    // before, hence the total of 10 below.
    const SmeltAnswer ten = ReadSmelt(AskSmelt(eleven));
    EXPECT_EQ(ten.text, "熔炼成功");
    EXPECT_EQ(ten.consumed.size(), 10u);
    EXPECT_EQ(StackOf(*Stored(), SysBasicCfg::RongLianId), 10);
}

TEST_F(SmeltHandlersTest, ForgeInfoOffersAWearableKindOnceAndKeepsIt) {
    // No offer is prepared here, so this first request has to pick one and store it.
    const ForgeAnswer first = ReadForge(AskAsClient(kForgeInfoId), true);
    EXPECT_EQ(first.gold, kStarterGold);
    const int32_t offered = first.state.equipSmeltCreateEntity->equipId;
    const gamedata::equipCfgEntity* row = gamedata::equipCfgDBModel::Instance().Get(offered);
    // Fatal, because the row is dereferenced in the checks that follow.
    ASSERT_NE(row, nullptr);
    EXPECT_GT(row->forgeSmeltNeed, 0);
    EXPECT_LE(row->level, kStarterLevel);
    // Together with the level limit above, this is what makes the kind wearable for the starter
    // character.
    EXPECT_TRUE(row->profession == 0 || row->profession == 1);
    EXPECT_EQ(Stored()->stateEntity.equipSmeltCreateEntity->equipId, offered);
    // Asking again must return the standing offer. If info picked a new kind each time, a player
    // could change the offer without using up a refresh.
    const ForgeAnswer again = ReadForge(AskAsClient(kForgeInfoId), true);
    EXPECT_EQ(again.state.equipSmeltCreateEntity->equipId, offered);
}

// Takes only the data part, leaving out the packet header, so that two replies can be compared by
// content. The bytes are copied out because the span only points into the reply, which is often a
// temporary at the call.
std::vector<uint8_t> PayloadOf(const QvNwkPacket& reply) {
    const auto bytes = reply.Bytes().subspan(size_t(reply.GetDataPos()), size_t(reply.GetRealDataSize()));
    return {bytes.begin(), bytes.end()};
}

// A client that logged in with an older version gets the state record as that version lays
// it out: without the map difficulty, the last field (4 bytes) before the gold balance.
TEST_F(SmeltHandlersTest, ForgeRepliesWriteTheStateForTheAskingClientsVersion) {
    (void)AskAsClient(kForgeInfoId);  // the offer stands from now on
    // Asked a second time so that both payloads describe the same standing offer and can differ
    // only by the version's layout.
    const std::vector<uint8_t> current = PayloadOf(AskAsClient(kForgeInfoId));
    // Asking as exactly this version already gives the reply without the field, so the constant
    // itself still counts as older.
    const QvNwkPacket older = AskAsVersion(model::StateEntity::kVersionWithMapDifficulty, kForgeInfoId);
    ASSERT_EQ(older.GetPacketResult(), protocol::kResultOk);
    // The iterator arithmetic below steps back 12 bytes from the end, so a shorter payload has to
    // stop the test first.
    ASSERT_GT(current.size(), 12u);
    // Drops the 4 bytes of difficulty by cutting off 12 and putting the last 8, the gold, back.
    // For a payload of 100 bytes this keeps bytes 0 to 87, skips 88 to 91 and appends 92 to 99,
    // giving 96.
    std::vector<uint8_t> expected(current.begin(), current.end() - 12);
    expected.insert(expected.end(), current.end() - 8, current.end());
    EXPECT_EQ(PayloadOf(older), expected);
}

TEST_F(SmeltHandlersTest, ForgeMakesPiecesOfTheOfferForItsSmeltValueAndOffersAnew) {
    OfferForge(kHelm2);
    // 38 of the bag's 48 places taken: the ten pieces fill it.
    constexpr size_t kTaken = 38;
    Edit([](model::PlayerData& data) {
        // Ten pieces at 20 each cost 200, so 250 is enough and leaves a remainder that shows the
        // exact price.
        SetStack(data, SysBasicCfg::RongLianId, 250);
        for (size_t k = 0; k < kTaken; ++k)
            AddPiece(data, int64_t(900 + k), kHelm1);
    });
    const ForgeAnswer answer = ReadForge(AskForge(10), false);
    EXPECT_EQ(answer.text, "打造成功");
    ASSERT_EQ(answer.reward.EquipEntitys.size(), 10u);
    const auto after = Stored();
    EXPECT_EQ(StackOf(*after, SysBasicCfg::RongLianId), 50);  // 250 - 10 × 20
    ASSERT_EQ(after->equipEntities.size(), kTaken + 10);
    std::set<int64_t> ids;
    // New pieces are appended behind the ones already held, so those made by this request start at
    // index kTaken.
    for (size_t k = kTaken; k < after->equipEntities.size(); ++k) {
        const model::EquipEntity& piece = *after->equipEntities[k];
        EXPECT_EQ(piece.equipId, kHelm2);
        EXPECT_GT(piece.Id, 0);
        ids.insert(piece.Id);
    }
    // Adding the ids of the older pieces to the set makes its size reveal a clash with them as
    // well as one among the new pieces.
    for (size_t k = 0; k < kTaken; ++k)
        ids.insert(after->equipEntities[k]->Id);
    EXPECT_EQ(ids.size(), kTaken + 10);  // every piece its own id
    const int32_t next = after->stateEntity.equipSmeltCreateEntity->equipId;
    // The forged kind is used up as an offer, and the one that replaces it must be a different
    // kind with a row of its own.
    EXPECT_NE(next, kHelm2);
    EXPECT_NE(gamedata::equipCfgDBModel::Instance().Get(next), nullptr);
    // The day state in the reply is the one after forging, so it already shows the new offer.
    EXPECT_EQ(answer.state.equipSmeltCreateEntity->equipId, next);
}

TEST_F(SmeltHandlersTest, ForgeRefusalsNameTheirReasonAndChangeNothing) {
    struct Case {
        const char* name;
        int32_t offer;
        int64_t smeltValue;
        int32_t count;
        const char* text;
    };
    // Each case leaves a single thing wrong. The large smelt value keeps price out of the way: 100
    // pieces at 10 each cost 1000 of 10,000, so only bag space can refuse them. The short case has
    // 199 where 10 × 20 = 200 is needed.
    const Case cases[] = {
        {"a count of 0", kHelm1, 10'000, 0, "打造次数错误"},
        {"a count of 5", kHelm1, 10'000, 5, "打造次数错误"},
        {"a negative count", kHelm1, 10'000, -10, "打造次数错误"},
        {"nothing on offer", 0, 10'000, 1, "没有可打造的装备"},
        {"an offer without its row", 99999, 10'000, 1, "没有可打造的装备"},
        {"one smelt value short", kHelm2, 199, 10, "熔炼值不足"},
        {"more pieces than the bag's 48 places", kHelm1, 10'000, 100, "背包空间不足"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OfferForge(c.offer);
        Edit([&](model::PlayerData& data) { SetStack(data, SysBasicCfg::RongLianId, c.smeltValue); });
        // Taken after both edits, so that the comparison sees only what the request itself did.
        const auto before = RecordBytes();
        const ForgeAnswer answer = ReadForge(AskForge(c.count), false);
        EXPECT_EQ(answer.text, c.text);
        EXPECT_TRUE(answer.reward.EquipEntitys.empty());
        // A refusal still carries the day state with the standing offer. With nothing on offer the
        // entity is present and its equipId is 0.
        EXPECT_EQ(answer.state.equipSmeltCreateEntity->equipId, c.offer);
        EXPECT_EQ(RecordBytes(), before);
    }
}

TEST_F(SmeltHandlersTest, RefreshIsFreeTwiceADayThenCostsFiftyGold) {
    // A known first offer gives the first step something its new kind must differ from.
    OfferForge(kHelm1);
    Edit([](model::PlayerData& data) { SetStack(data, SysBasicCfg::GoldId, 100); });
    struct Step {
        const char* text;
        int32_t freeLeft;
        int64_t gold;
    };
    // freeLeft and gold are the values after each request. The two free refreshes leave the 100
    // gold alone, the next two take it to 50 and then 0, and the fifth can no longer pay.
    const Step steps[] = {
        {"刷新成功", 1, 100}, {"刷新成功", 0, 100}, {"刷新成功", 0, 50},
        {"刷新成功", 0, 0},   {"钻石不足", 0, 0},
    };
    int32_t offer = kHelm1;
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.text) + " with gold " + std::to_string(step.gold));
        const auto before = RecordBytes();
        const ForgeAnswer answer = ReadForge(AskAsClient(kRefreshId), true);
        EXPECT_EQ(answer.text, step.text);
        EXPECT_EQ(answer.gold, step.gold);
        EXPECT_EQ(answer.state.equipSmeltRefesh, step.freeLeft);
        const auto after = Stored();
        EXPECT_EQ(after->GetGold(), step.gold);
        const int32_t now = after->stateEntity.equipSmeltCreateEntity->equipId;
        if (std::string(step.text) == "刷新成功") {
            EXPECT_NE(now, offer);  // a refresh always changes the kind
        } else {
            EXPECT_EQ(RecordBytes(), before);
        }
        // Each step is compared with the offer left by the one before it, not with the first
        // offer.
        offer = now;
    }
    // A new day of the year gives the free refreshes again.
    Edit([](model::PlayerData& data) { data.stateEntity.equipSmeltRefeshDay = 0; });
    // The gold is at 0 since the steps above, so this can succeed only if the refresh is free
    // again.
    const ForgeAnswer newDay = ReadForge(AskAsClient(kRefreshId), true);
    EXPECT_EQ(newDay.text, "刷新成功");
    // The new day restores the full allowance and this refresh uses one of it, so with two a day 1
    // is left.
    EXPECT_EQ(newDay.state.equipSmeltRefesh, SysBasicCfg::INIT_EQUIP_SMELT_REFRESH - 1);
    EXPECT_EQ(newDay.gold, 0);
}

// A skill-up reply: bool ok; when ok, skill id, new level, coin, change record.
struct SkillAnswer {
    // When false, nothing follows in the reply, and head and reward keep their defaults.
    bool ok = false;
    arpg::protocol::SkillUpHead head;
    model::MapRewardNet reward;
};

SkillAnswer ReadSkillUp(const QvNwkPacket& got) {
    QvNwkPacket reply = ReadableCopy(got);
    arpg::protocol::MessageReader in(reply);
    SkillAnswer answer;
    answer.ok = in.ReadBoolean();
    // A refusal consists of the bool alone, so reading on regardless would run past the end of the
    // reply.
    if (answer.ok) {
        answer.head = arpg::protocol::ReadSkillUpHead(in);
        answer.reward.ReadData(reply);
    }
    EXPECT_NO_THROW(in.Finish());
    return answer;
}

TEST_F(SmeltHandlersTest, SkillUpTakesItsRowsItemsAndRaisesTheLearnedSkill) {
    // Rows of the sample table: level 1 takes one book; level 10 takes ten books and 5000 coin.
    struct Case {
        const char* name;
        int32_t level;
        int64_t books, coin;
        int64_t booksAfter, coinAfter;
    };
    // The price comes from the row of the level the skill has now, not the one it rises to. At
    // level 1 that leaves 3 - 1 = 2 books and the coin untouched; at level 10 both stacks go to
    // exactly 0, so having just enough is accepted.
    const Case cases[] = {
        {"one book", 1, 3, 1000, 2, 1000},
        {"books and coin, exactly enough", 10, 10, 5000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetSkillAndPurse(c.level, c.books, c.coin);
        const SkillAnswer answer = ReadSkillUp(AskSkillUp(kStarterSkill));
        ASSERT_TRUE(answer.ok);
        EXPECT_EQ(answer.head.skillId, kStarterSkill);
        EXPECT_EQ(answer.head.level, c.level + 1);
        // The head carries the coin balance after payment, not the price.
        EXPECT_EQ(answer.head.coin, c.coinAfter);
        const auto after = Stored();
        EXPECT_EQ(after->getSkillById(kStarterSkill)->skillLevel, c.level + 1);
        EXPECT_EQ(StackOf(*after, kBookId), c.booksAfter);
        EXPECT_EQ(StackOf(*after, SysBasicCfg::CoinId), c.coinAfter);
    }
}

TEST_F(SmeltHandlersTest, SkillUpRefusalsAnswerFalseAndChangeNothing) {
    struct Case {
        const char* name;
        int32_t skill;
        int32_t level;  // of the learned skill
        int64_t books, coin;
    };
    // The first three cases have plenty of books and coin, so only the skill or its level can be
    // the reason. The last has enough books but 4999 of the 5000 coin, and the unchanged record
    // shows that no books are taken before the coin is found short.
    const Case cases[] = {
        {"an unknown skill", 424242, 1, 100, 100'000},
        {"a skill of the profession not learned", 1002, 1, 100, 100'000},
        {"past the table's last level", kStarterSkill, 21, 100, 100'000},
        {"no book", kStarterSkill, 1, 0, 100'000},
        {"one coin short", kStarterSkill, 10, 100, 4999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The level always goes to the starter skill, even in the cases that then ask about
        // another one.
        SetSkillAndPurse(c.level, c.books, c.coin);
        const auto before = RecordBytes();
        EXPECT_FALSE(ReadSkillUp(AskSkillUp(c.skill)).ok);
        EXPECT_EQ(RecordBytes(), before);
    }
}

TEST_F(SmeltHandlersTest, WithoutACharacterEachRequestIsAnsweredWithANonZeroResult) {
    // A second account, proven on its own connection, that has made no character.
    support::LoopbackPeer login;
    ASSERT_TRUE(login.Connect(loopback.LoginPort(), protocol::kNodeLoginServer));
    auto token = login.Request(support::TextRequest(Id(NetProtocol::EVENT_MLS_VALIDATE_PHONEIDENTIFIER2),
                                                    {"smelt-newcomer", "device-2"}));
    ASSERT_TRUE(token.has_value());
    support::LoopbackPeer newcomer;
    ASSERT_TRUE(newcomer.Connect(loopback.GamePort(), protocol::kNodeGameServer));
    // The token from the login reply is what ties this second connection to the new account. It is
    // written first, and the version and the two flags must follow in this order.
    QvNwkPacket enter =
        support::TextRequest(Id(GameProtocol::EVENT_MGS_VALIDATE_LOGIN_TOKEN), {token->ReadString()});
    enter.Write(int32_t{20261231});
    enter.Write(false);  // reconnect
    enter.Write(false);  // data
    ASSERT_TRUE(newcomer.Request(std::move(enter)).has_value());

    struct Case {
        uint32_t id;
        std::function<void(QvNwkPacket&)> fill;
    };
    // Every body is well formed for its id, so the absent character is the only reason left for
    // turning the request away.
    const Case cases[] = {
        {kSmeltId, [](QvNwkPacket& p) { arpg::protocol::WriteIds(p, {1}); }},
        {kForgeId, [](QvNwkPacket& p) { arpg::protocol::WriteInt32Field(p, 1); }},
        {kForgeInfoId, [](QvNwkPacket&) {}},
        {kRefreshId, [](QvNwkPacket&) {}},
        {kSkillUpId, [](QvNwkPacket& p) { arpg::protocol::WriteInt32Field(p, kStarterSkill); }},
    };
    // This is the fixture player's record. Requests from another account must not touch it.
    const auto before = RecordBytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        QvNwkPacket request(transport::NPT_REQUEST);
        request.SetPacketID(c.id);
        c.fill(request);
        const auto reply = newcomer.Request(std::move(request));
        ASSERT_TRUE(reply.has_value());
        // Unlike the refusals above, which answer in the reply's own layout, this one shows only
        // in the packet result and has an empty body.
        EXPECT_EQ(reply->GetPacketResult(), protocol::kUserNotExists);
        EXPECT_EQ(reply->GetRealDataSize(), 0);
    }
    EXPECT_EQ(RecordBytes(), before);
}

}  // namespace
}  // namespace arpg::server
