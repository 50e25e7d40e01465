// The equipment requests against the bundled server: each reply read by the client's own
// parser on a copy of the player taken before the request, which must then hold what the
// store holds; refusals with their texts, which leave the stored record as it was.

#include "server/game/EquipHandlers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gamedata/EquipTables.h"
#include "model/GamePlayer.h"
#include "model/MapRewardNet.h"
#include "model/SeededRandomSource.h"
#include "model/SysBasicCfg.h"
#include "model/UserData.h"
#include "net/EquipRequests.h"
#include "platform/runtime/DateTime.h"
#include "protocol/EquipMessages.h"
#include "protocol/MessageReader.h"
#include "protocol/ReplyParts.h"
#include "server/GameSessionFixture.h"
#include "server/PlayerStore.h"
#include "server/Protocol.h"
#include "server/game/GameContext.h"
#include "server/game/HandlerTable.h"
#include "support/LoopbackPeer.h"
#include "support/LoopbackServer.h"

namespace arpg::server {
namespace {

namespace p = arpg::protocol;
using model::SysBasicCfg;
using net::EquipRequests;
using transport::QvBuffer;
using transport::QvNwkPacket;
using Fill = std::function<void(QvNwkPacket&)>;

// The same id serves twice in these tests: it is set on the request and it selects, through
// ParserOf, the client parser that reads the reply.
constexpr uint32_t kDress = Id(GameProtocol::onEquipDressRole);
constexpr uint32_t kRefine = Id(GameProtocol::onEquipXiLianStart);
constexpr uint32_t kKeep = Id(GameProtocol::onEquipXiLianSave);
constexpr uint32_t kLock = Id(GameProtocol::OnEquipLock);
constexpr uint32_t kStorage = Id(GameProtocol::OnEquipStorage);
constexpr uint32_t kSell = Id(GameProtocol::onEquipSell);
constexpr uint32_t kBaptize = Id(GameProtocol::OnEquipBaptize);
constexpr uint32_t kEnhance = Id(GameProtocol::onEquipEnhance);
constexpr uint32_t kBagExtend = Id(GameProtocol::onEquipBagExtend);
constexpr uint32_t kStorageExtend = Id(GameProtocol::onEquipStorageExtend);
constexpr uint32_t kSellRate = Id(GameProtocol::RefreshfEquipSellRate);

// Sample rows: 10101 a quality-1 helmet (part 1, any profession, sold for 12, baptized for
// 100 coin, four-stat points 1-3, no refine slot); 10102 quality 2 (one refine slot, sold
// for 14); 10103 quality 3 (two slots, 3 stones and 100 coin a refine, four-stat points
// 3-9); 10521 a hunter's quality-1 weapon (sold for 12); 20101 a level-25 helmet.
constexpr int32_t kHelmet = 10101, kOneSlot = 10102, kTwoSlots = 10103, kHunterWeapon = 10521,
                  kHighHelmet = 20101;

// Gives an unlocked bag piece with its refine slots empty. The secondary values are all 2, which
// lies below the range a baptize of the quality-3 row may roll, so a baptize that left them alone
// would be noticed.
model::EquipEntity Piece(int64_t id, int32_t equipId) {
    model::EquipEntity piece;
    piece.Id = id;
    piece.equipId = equipId;
    piece.primaryAttrType = {106, 0};
    piece.primaryAttrValue = {8, 0};
    piece.secondaryAttrType = {1, 2, 3, 4};
    piece.secondaryAttrValue = {2, 2, 2, 2};
    return piece;
}

// The text that opens a reply, read from a copy.
std::string TextOf(const QvNwkPacket& reply) {
    // Reading moves a packet's read position, so the text is taken from a copy rewound to the
    // start of the body. The caller's reply can then still be read from where it stood.
    QvNwkPacket copy = reply;
    copy.SetReadOffset(QvNwkPacket::_DataPos);
    return copy.ReadString();
}

using Parser = void (*)(QvNwkPacket&, QvNwkPacket*);

// Both extension ids share one parser, which is handed the request as well as the reply. An id
// without a row gives null, and AskAndParse calls the result unchecked, so a newly tested request
// needs a row here first.
Parser ParserOf(uint32_t id) {
    const std::pair<uint32_t, Parser> parsers[] = {
        {kDress, &EquipRequests::OnParseDressRole},   {kRefine, &EquipRequests::OnParseXiLianStart},
        {kKeep, &EquipRequests::OnParseXiLianSave},   {kLock, &EquipRequests::OnParseLock},
        {kStorage, &EquipRequests::OnParseStorage},   {kSell, &EquipRequests::OnParseSell},
        {kBaptize, &EquipRequests::OnParseBaptize},   {kEnhance, &EquipRequests::OnParseEnhance},
        {kBagExtend, &EquipRequests::OnParseExtend},  {kStorageExtend, &EquipRequests::OnParseExtend},
        {kSellRate, &EquipRequests::OnParseSellRate},
    };
    for (const auto& [parserId, parser] : parsers) {
        if (parserId == id) return parser;
    }
    return nullptr;
}

// Plays both sides of a request: the inherited session talks to the server, while model::UserData
// holds the client's copy of the player. UserData is process-wide, so it is reset before and after
// a test to keep one test's player out of the next.
class EquipHandlersTest : public GameSessionTest {
protected:
    void SetUp() override {
        GameSessionTest::SetUp();
        model::UserData::ResetForTests();
        (void)model::UserData::CreateInstance();
    }
    void TearDown() override { model::UserData::ResetForTests(); }

    // Appends through Edit, so the pieces land in the stored record, in the order given.
    // AskAndParse later loads that record into the client's copy.
    void AddToBag(std::initializer_list<model::EquipEntity> pieces) {
        Edit([&](model::PlayerData& data) {
            for (const model::EquipEntity& piece : pieces)
                data.equipEntities.push_back(std::make_unique<model::EquipEntity>(piece));
        });
    }

    // Asks `id` as the client would, its copy of the player being the stored one, and runs
    // the client's parser on the reply: afterwards the copy must equal the stored player.
    // Gives the reply's text; `reply` keeps the whole reply for a closer look.
    // `untold` first sets on the copy what the reply does not carry; `clientFirst` acts on the
    // copy before the request, as the client itself would.
    std::string AskAndParse(
        uint32_t id, const Fill& fill = {},
        const std::function<void(model::GamePlayer& client, const model::GamePlayer& stored)>& untold = {},
        const std::function<void(model::GamePlayer& client)>& clientFirst = {}) {
        // The client starts from the stored player, so any difference found after the parse comes
        // from this one request and its reply.
        model::UserData::Instance()->SetGamePlayer(StoredPlayer());
        if (clientFirst) clientFirst(*model::UserData::Instance()->GamePlayer);
        QvNwkPacket request(transport::NPT_REQUEST);
        request.SetPacketID(id);
        if (fill) fill(request);
        // The request is moved away when it is sent, but the parser also needs it to learn what
        // was asked. This copy is kept for that purpose and rewound below before it is read.
        QvNwkPacket answered = request;
        reply = Ask(std::move(request));
        EXPECT_EQ(reply.GetPacketResult(), protocol::kResultOk) << "request " << id;
        QvNwkPacket forParser = ReadableCopy(reply);
        const std::string text = TextOf(reply);
        answered.SetReadOffset(QvNwkPacket::_DataPos);
        // The parser reads a copy, so that `reply` keeps its own read position for ReadPastText.
        EXPECT_NO_THROW(ParserOf(id)(forParser, &answered)) << text;
        model::GamePlayer& client = *model::UserData::Instance()->GamePlayer;
        // This has to run after the parser and before the comparison: it fills in stored values
        // the reply leaves out, which would otherwise show up as a difference.
        if (untold) untold(client, *StoredPlayer());
        // Comparing the encoded records covers every field the store writes, not only those a test
        // names. It also holds for refusals, where the parser must leave the client's copy equal
        // to the stored player.
        EXPECT_EQ(PlayerStore::Encode(client.getPlayerData()), RecordBytes())
            << "the client's player after \"" << text << "\" differs from the stored one";
        return text;
    }

    // The reply read on past its text.
    p::MessageReader ReadPastText() {
        // The reader works on `reply` itself and moves its read position. A test can therefore
        // read the head through the reader, continue with ReadData(reply), and then call Finish on
        // the reader to prove that nothing is left over.
        p::MessageReader in(reply);
        (void)in.ReadString();
        return in;
    }

    // Looks in the bag first and then in storage, so a test need not know where the piece is. A
    // missing piece is reported with EXPECT, because a gtest ASSERT cannot be used in a function
    // that returns a value, and an empty piece is returned instead.
    model::EquipEntity StoredPiece(int64_t id) {
        const auto data = Stored();
        const model::EquipEntity* piece = data->getEquipById(id);
        if (!piece) piece = data->getEquipByIdFromStorage(id);
        EXPECT_NE(piece, nullptr) << "piece " << id;
        return piece ? *piece : model::EquipEntity{};
    }

    QvNwkPacket reply;
};

// Kind 1 wears the piece and kind 2 takes it off; the last field is the role id, always 1 here.
// These helpers capture by value because the fill runs later, inside AskAndParse.
Fill Dress(int32_t kind, int64_t id) {
    return [=](QvNwkPacket& out) { p::WriteDressRole(out, {kind, id, 1}); };
}
// The locks are refine slot indexes counted from 0, with -1 for no lock. autoBuy lets the server
// buy missing stones with gold.
Fill Refine(int64_t id, int32_t lock1 = -1, int32_t lock2 = -1, bool autoBuy = false) {
    return [=](QvNwkPacket& out) { p::WriteXiLianStart(out, {id, lock1, lock2, autoBuy}); };
}
Fill PieceId(int64_t id) {
    return [=](QvNwkPacket& out) { p::WritePieceId(out, id); };
}
// The flag is the state the client believes the piece to be in, not the state it wants: false asks
// to lock or store, true asks to unlock or take out.
Fill Flag(bool flag, int64_t id) {
    return [=](QvNwkPacket& out) { p::WritePieceFlag(out, {flag, id}); };
}
// A single piece is sold by its id with selector 0. A group is sold with id 0 and a selector: a
// positive number is a quality, -1 everything, and -2 the pieces of other professions.
Fill Sell(int64_t id, int32_t selector) {
    return [=](QvNwkPacket& out) { p::WriteSell(out, {id, selector}); };
}
// Parts are numbered from 1 here, while the stored Enhances array starts at 0, so part 3 is
// Enhances[2].
Fill Enhance(int64_t part) {
    return [=](QvNwkPacket& out) { p::WriteEnhance(out, part); };
}

TEST_F(EquipHandlersTest, WearingAndTakingOffChangeTheWornPart) {
    AddToBag({Piece(7001, kHelmet), Piece(7002, kHelmet)});
    EXPECT_EQ(AskAndParse(kDress, Dress(1, 7001)), "穿戴成功");
    EXPECT_EQ(Stored()->MainRoleEntity.getPartEquipId(1), 7001);
    // Another helmet takes the part; the first stays in the bag.
    EXPECT_EQ(AskAndParse(kDress, Dress(1, 7002)), "穿戴成功");
    EXPECT_EQ(Stored()->MainRoleEntity.getPartEquipId(1), 7002);
    EXPECT_NE(Stored()->getEquipById(7001), nullptr);
    EXPECT_EQ(AskAndParse(kDress, Dress(2, 7002)), "卸下成功");
    EXPECT_EQ(Stored()->MainRoleEntity.getPartEquipId(1), 0);
    // The reply repeats the request's fields after its text; Finish throws if bytes remain, so
    // this checks the layout as well as the values.
    p::MessageReader in = ReadPastText();
    const p::DressRoleReply read = p::ReadDressRoleReply(in);
    EXPECT_NO_THROW(in.Finish());
    EXPECT_EQ(read.dress.kind, 2);
    EXPECT_EQ(read.dress.pieceId, 7002);
    EXPECT_EQ(read.dress.roleId, 1);
}

// A refine takes its stones and coin and counts the stones on the piece at once, but the rolled
// attributes are only shown. The keep request then moves them onto the piece as it is stored at
// that time.
TEST_F(EquipHandlersTest, RefineShowsAPreviewThatOnlyTheKeepRequestPutsOnThePiece) {
    AddToBag({Piece(7001, kTwoSlots)});
    Edit([](model::PlayerData& data) { SetStack(data, SysBasicCfg::XiLianShiId, 10); });
    const int64_t coin = StoredPlayer()->getCoin();

    EXPECT_EQ(AskAndParse(kRefine, Refine(7001)), "洗炼成功");
    p::MessageReader in = ReadPastText();
    const p::XiLianStartHead head = p::ReadXiLianStartHead(in);
    model::EquipEntity preview;
    // The previewed piece follows the head in the same packet, and the reader has already advanced
    // `reply` to it.
    preview.ReadData(reply);
    EXPECT_NO_THROW(in.Finish());
    // One refine of this row costs 100 coin and 3 stones: 10 stones become 7, and the piece's
    // count of stones spent goes from 0 to 3.
    EXPECT_EQ(head.coin, coin - 100);
    EXPECT_EQ(head.stones, 7);
    EXPECT_EQ(head.refineCount, 3);
    EXPECT_EQ(preview.Id, 7001);
    // Two slots from the piece's refine list, each entry once, values in percent.
    const auto& list = gamedata::equipCfgDBModel::Instance().Get(kTwoSlots)->dic.find(1);
    for (size_t slot = 0; slot < 2; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_TRUE(std::any_of(list.begin(), list.end(),
                                [&](const auto* entry) { return entry->Id == preview.addAttrType[slot]; }));
        EXPECT_GE(preview.addAttrValue[slot], 1);
        EXPECT_LE(preview.addAttrValue[slot], 100);
    }
    // The roll draws without repeats, so the two slots hold different attributes. The row has only
    // two slots, so the third stays at 0.
    EXPECT_NE(preview.addAttrType[0], preview.addAttrType[1]);
    EXPECT_EQ(preview.addAttrType[2], 0);
    const model::EquipEntity before = StoredPiece(7001);
    EXPECT_EQ(before.addAttrType, (std::array<int32_t, 4>{}));  // not kept yet
    EXPECT_EQ(before.XiLianItemCount, 3);
    EXPECT_FALSE(before.IsILock);

    // The piece is locked between the refine and its keeping.
    EXPECT_EQ(AskAndParse(kLock, Flag(false, 7001)), "锁定成功");
    EXPECT_EQ(AskAndParse(kKeep, PieceId(7001)), "保存成功");
    const model::EquipEntity kept = StoredPiece(7001);
    // The kept values must be those of the preview rather than a new roll, since the player
    // decided on what was shown.
    EXPECT_EQ(kept.addAttrType, preview.addAttrType);
    EXPECT_EQ(kept.addAttrValue, preview.addAttrValue);
    EXPECT_TRUE(kept.IsILock);                                             // the lock since the refine stays
    EXPECT_EQ(AskAndParse(kKeep, PieceId(7001)), "没有可保存的洗炼属性");  // kept once

    // One slot locked: twice the stones, and the locked slot is the kept one.
    EXPECT_EQ(AskAndParse(kRefine, Refine(7001, 1)), "洗炼成功");
    p::MessageReader second = ReadPastText();
    // The lock doubles the price from 3 stones to 6, so 7 become 1. The lock index 1 means the
    // second slot.
    EXPECT_EQ(p::ReadXiLianStartHead(second).stones, 1);
    preview.ReadData(reply);
    EXPECT_EQ(preview.addAttrType[1], kept.addAttrType[1]);
    EXPECT_EQ(preview.addAttrValue[1], kept.addAttrValue[1]);
    // The count adds up across refines, 3 + 6 = 9, and keeping the first preview did not reset it.
    // A sale may pay this number back.
    EXPECT_EQ(StoredPiece(7001).XiLianItemCount, 9);
}

// Each piece keeps its own last preview: refining another piece in between neither loses
// it nor lets it be kept on the other piece, and a second refine of a piece replaces it.
TEST_F(EquipHandlersTest, EachPieceKeepsItsLastPreviewUntilKept) {
    // Thirty stones are more than the three refines below need, at 3 apiece, so none of them can
    // fail for lack of stones.
    AddToBag({Piece(7001, kTwoSlots), Piece(7002, kTwoSlots)});
    Edit([](model::PlayerData& data) { SetStack(data, SysBasicCfg::XiLianShiId, 30); });
    // Checks that the preview names the piece asked for, then returns it so that a later keep can
    // be compared with exactly what was shown.
    const auto previewOf = [&](int64_t id) {
        EXPECT_EQ(AskAndParse(kRefine, Refine(id)), "洗炼成功");
        p::MessageReader in = ReadPastText();
        (void)p::ReadXiLianStartHead(in);
        model::EquipEntity preview;
        preview.ReadData(reply);
        EXPECT_EQ(preview.Id, id);
        return preview;
    };
    (void)previewOf(7001);
    const model::EquipEntity second = previewOf(7001);  // replaces the first
    const model::EquipEntity other = previewOf(7002);

    EXPECT_EQ(AskAndParse(kKeep, PieceId(7001)), "保存成功");
    EXPECT_EQ(StoredPiece(7001).addAttrType, second.addAttrType);
    EXPECT_EQ(StoredPiece(7001).addAttrValue, second.addAttrValue);
    // Keeping 7001 must not touch 7002, whose preview was rolled last and is still waiting.
    EXPECT_EQ(StoredPiece(7002).addAttrType, (std::array<int32_t, 4>{}));
    EXPECT_EQ(AskAndParse(kKeep, PieceId(7001)), "没有可保存的洗炼属性");
    EXPECT_EQ(AskAndParse(kKeep, PieceId(7002)), "保存成功");
    EXPECT_EQ(StoredPiece(7002).addAttrType, other.addAttrType);
    EXPECT_EQ(StoredPiece(7002).addAttrValue, other.addAttrValue);
}

// The piece needs 3 stones and the player holds 1. Without autoBuy the refine is refused and the
// single stone stays; with it the server uses that stone and buys only the other 2.
TEST_F(EquipHandlersTest, RefineBuysTheMissingStonesWithGoldOnlyWhenAsked) {
    AddToBag({Piece(7001, kTwoSlots)});
    Edit([](model::PlayerData& data) { SetStack(data, SysBasicCfg::XiLianShiId, 1); });
    const auto before = RecordBytes();
    EXPECT_EQ(AskAndParse(kRefine, Refine(7001)), "洗炼石不足");
    EXPECT_EQ(RecordBytes(), before);

    const int64_t gold = StoredPlayer()->getGold();
    EXPECT_EQ(AskAndParse(kRefine, Refine(7001, -1, -1, true)), "洗炼成功");
    const auto after = StoredPlayer();
    EXPECT_EQ(after->getGold(), gold - 2 * SysBasicCfg::XiLianPrice);  // two of the three bought
    EXPECT_EQ(StackOf(after->getPlayerData(), SysBasicCfg::XiLianShiId), 0);
    // Bought stones count as spent like held ones, so the piece records 3 and not 1.
    EXPECT_EQ(StoredPiece(7001).XiLianItemCount, 3);
}

TEST_F(EquipHandlersTest, LockAndStorageTakeTheFlagAsThePiecesStateAndIgnoreAStaleOne) {
    AddToBag({Piece(7001, kHelmet)});
    struct Step {
        const char* name;
        uint32_t id;
        bool flag;  // what the client believes the piece to be (locked / in storage)
        const char* text;
        bool locked;  // the stored piece afterwards
        bool stored;
    };
    // The steps build on one another, each starting from the state the last one left, so their
    // order matters. The stale ones repeat a flag that is no longer true and must not toggle the
    // piece back.
    const Step steps[] = {
        {"lock an unlocked piece", kLock, false, "锁定成功", true, false},
        {"a second lock tap, sent before the first reply", kLock, false, "装备已锁定", true, false},
        {"unlock", kLock, true, "解锁成功", false, false},
        {"a stale unlock", kLock, true, "装备未锁定", false, false},
        {"store", kStorage, false, "存入成功", false, true},
        {"a stale store", kStorage, false, "装备没有找到", false, true},
        {"lock a stored piece", kLock, false, "锁定成功", true, true},
        {"take out", kStorage, true, "取出成功", true, false},
        {"a stale take-out", kStorage, true, "装备没有找到", true, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        const auto before = RecordBytes();
        const std::string text = AskAndParse(s.id, Flag(s.flag, 7001));
        EXPECT_EQ(text, s.text);
        const model::EquipEntity piece = StoredPiece(7001);
        EXPECT_EQ(piece.IsILock, s.locked);
        EXPECT_EQ(piece.IsInStorage, s.stored);
        // A stored piece must also have left the bag list; setting IsInStorage alone would not be
        // enough.
        EXPECT_EQ(Stored()->getEquipById(7001) == nullptr, s.stored);
        // Success is recognised by the text, because refusals also arrive with the result code
        // kResultOk.
        if (text.find("成功") == std::string::npos) {
            EXPECT_EQ(RecordBytes(), before);
        }
    }
}

TEST_F(EquipHandlersTest, SaleSellsTheSelectionAtTheDaysRate) {
    struct Case {
        const char* name;
        int64_t id;
        int32_t selector;
        std::vector<int64_t> sold;
        // The division comes after the prices are added up. For quality 1 that gives 24 × 80 / 100
        // = 19, whereas rounding each 12-coin piece down to 9 first would give 18. For everything
        // it is 30 instead of 29.
        int64_t gain;  // sell prices × 80 / 100
    };
    // 7001 helmet, 7002 quality 2, 7003 hunter's weapon, 7004 locked, 7005 worn.
    const Case cases[] = {
        {"one piece", 7002, 0, {7002}, 14 * 80 / 100},
        {"a quality", 0, 1, {7001, 7003}, 24 * 80 / 100},
        {"all", 0, -1, {7001, 7002, 7003}, 38 * 80 / 100},
        {"other professions", 0, -2, {7003}, 12 * 80 / 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Edit([](model::PlayerData& data) {
            data.equipEntities.clear();
            // The bag is rebuilt for each case, since the sale before it removed pieces. The order
            // counts: index 3 below is 7004.
            for (const auto& [id, row] : {std::pair{7001, kHelmet},
                                          {7002, kOneSlot},
                                          {7003, kHunterWeapon},
                                          {7004, kHelmet},
                                          {7005, kHelmet}})
                data.equipEntities.push_back(std::make_unique<model::EquipEntity>(Piece(id, row)));
            // Pieces 7004 and 7005 are quality 1 too, yet a group sale passes over them silently
            // because one is locked and the other worn. Asked for singly, such pieces are refused
            // with a text.
            data.equipEntities[3]->IsILock = true;
            data.MainRoleEntity.setPartEquipId(1, 7005);
            data.stateEntity.RefreshfEquipSellRate = 80;
            // An expiry far beyond the loopback clock keeps the rate of 80 valid during the sale.
            data.stateEntity.NextRefreshfEquipSellRateTime = 1e6;
        });
        const int64_t coin = StoredPlayer()->getCoin();
        EXPECT_EQ(AskAndParse(kSell, Sell(c.id, c.selector)), "出售成功");
        p::MessageReader in = ReadPastText();
        EXPECT_EQ(in.ReadInt64(), coin + c.gain);
        model::MapRewardNet sold;
        sold.ReadData(reply);
        EXPECT_NO_THROW(in.Finish());
        EXPECT_EQ(sold.addCoin, c.gain);
        // The reply lists the pieces sold; comparing ids in order checks the selection and shows
        // that the bag's order is kept.
        std::vector<int64_t> soldIds;
        for (const auto& piece : sold.EquipEntitys)
            soldIds.push_back(piece->Id);
        EXPECT_EQ(soldIds, c.sold);
        const auto after = Stored();
        // The size check catches a sale that removes the locked or the worn piece without listing
        // it.
        EXPECT_EQ(after->equipEntities.size(), 5 - c.sold.size());
        for (int64_t id : c.sold)
            EXPECT_EQ(after->getEquipById(id), nullptr);
    }
}

TEST_F(EquipHandlersTest, SaleReturnsTheStonesOfAPieceWithThreeRedRefines) {
    // The values 90, 95 and 100 all count as red, 90 being the lowest that does, so the 12 stones
    // spent on this piece come back.
    model::EquipEntity red = Piece(7001, kTwoSlots);
    red.addAttrType = {1, 2, 5, 0};
    red.addAttrValue = {90, 95, 100, 0};
    red.XiLianItemCount = 12;
    model::EquipEntity short2 = Piece(7002, kTwoSlots);
    short2.addAttrType = {1, 2, 5, 0};
    // The value 89 is one below red. With only two red refines this piece returns nothing of its
    // 30 stones.
    short2.addAttrValue = {90, 89, 100, 0};
    short2.XiLianItemCount = 30;
    AddToBag({red, short2});
    Edit([](model::PlayerData& data) { SetStack(data, SysBasicCfg::XiLianShiId, 1); });
    EXPECT_EQ(AskAndParse(kSell, Sell(0, -1)), "出售成功");
    // The 1 stone held plus the 12 returned make 13; had the second piece paid back as well, there
    // would be 43.
    EXPECT_EQ(StackOf(*Stored(), SysBasicCfg::XiLianShiId), 13);
    EXPECT_TRUE(Stored()->equipEntities.empty());
}

TEST_F(EquipHandlersTest, SalePaysTheRateTheClientShowsEvenPastItsDay) {
    AddToBag({Piece(7001, kHelmet)});
    // The rate's time is set to 0, long past, but the player still sees 80. The sale must neither
    // draw a new rate nor refuse: 12 × 80 / 100 gives 9 coin.
    Edit([](model::PlayerData& data) {
        data.stateEntity.RefreshfEquipSellRate = 80;
        data.stateEntity.NextRefreshfEquipSellRateTime = 0;
    });
    const int64_t coin = StoredPlayer()->getCoin();
    EXPECT_EQ(AskAndParse(kSell, Sell(7001, 0)), "出售成功");
    const auto after = StoredPlayer();
    EXPECT_EQ(after->getPlayerData().stateEntity.RefreshfEquipSellRate, 80);
    EXPECT_EQ(after->getCoin(), coin + 12 * 80 / 100);
}

TEST_F(EquipHandlersTest, BaptizeRollsTheSecondaryValuesForItsCoin) {
    AddToBag({Piece(7001, kTwoSlots)});
    const int64_t coin = StoredPlayer()->getCoin();
    // The reply carries no balance.
    const auto coinOnly = [](model::GamePlayer& client, const model::GamePlayer& stored) {
        // Only the coin is copied from the stored player. The rolled values must reach the client
        // through the reply, or the comparison in AskAndParse fails.
        client.setCoin(stored.getCoin());
    };
    EXPECT_EQ(AskAndParse(kBaptize, PieceId(7001), coinOnly), "洗礼成功");
    p::MessageReader in = ReadPastText();
    const p::BaptizeReply read = p::ReadBaptizeReply(in);
    EXPECT_NO_THROW(in.Finish());
    EXPECT_EQ(read.pieceId, 7001);
    ASSERT_EQ(read.attributes.size(), 4u);
    const model::EquipEntity piece = StoredPiece(7001);
    for (size_t slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(read.attributes[slot].first, piece.secondaryAttrType[slot]);
        EXPECT_EQ(read.attributes[slot].second, piece.secondaryAttrValue[slot]);
        // The row's points are 3-9, but the highest accepted roll is 8, so the upper number is
        // exclusive. The starting value of 2 would fail the lower check if nothing were rolled.
        EXPECT_GE(piece.secondaryAttrValue[slot], 3);
        EXPECT_LE(piece.secondaryAttrValue[slot], 8);
    }
    EXPECT_EQ(StoredPlayer()->getCoin(), coin - 100);
}

TEST_F(EquipHandlersTest, EnhanceAtACertainChancePaysAndRaisesThePart) {
    // Level 1 succeeds always (10000); level 15 at 3000 + 14 failures × 500 does too.
    Edit([](model::PlayerData& data) {
        // Both chances reach 10000 of 10000, so the test does not depend on the service's random
        // source. Index 6 is part 7, at level 14 with 14 failures behind it.
        SetStack(data, SysBasicCfg::CoinId, 20000);
        SetStack(data, SysBasicCfg::EnHanceItemId, 20);
        data.MainRoleEntity.Enhances[6] = 14;
        data.MainRoleEntity.EnhanceFails[6] = 14;
    });
    EXPECT_EQ(AskAndParse(kEnhance, Enhance(3)), "强化成功");
    EXPECT_EQ(AskAndParse(kEnhance, Enhance(7)), "强化成功");
    p::MessageReader in = ReadPastText();
    const p::EnhanceReply read = p::ReadEnhanceReply(in);
    EXPECT_NO_THROW(in.Finish());
    ASSERT_EQ(read.levels.size(), 11u);
    // Each pair is a level and its failure count. Part 7 shows 0 failures after its success, so
    // the raised chance is not carried over to a later attempt.
    EXPECT_EQ(read.levels[2], (std::pair{1, 0}));
    EXPECT_EQ(read.levels[6], (std::pair{15, 0}));
    // The price follows the level being reached: 1000 coin and 1 stone for level 1, 15000 coin and
    // 15 stones for level 15. That leaves 4000 coin and 4 stones.
    EXPECT_EQ(read.coin, 20000 - 1000 - 15000);
    EXPECT_EQ(read.stones, 20 - 1 - 15);
    const auto after = Stored();
    EXPECT_EQ(after->MainRoleEntity.Enhances[2], 1);
    EXPECT_EQ(after->MainRoleEntity.Enhances[6], 15);
    EXPECT_EQ(after->MainRoleEntity.EnhanceFails[6], 0);
}

// The service's own source is seeded afresh at each start, so a failed enhance runs the
// handler on a context of the test's with a source whose first draw misses a 30 % chance.
TEST_F(EquipHandlersTest, AFailedEnhanceIsPaidAndRaisesTheNextChance) {
    // Searches for a seed whose first draw from 0 to 10000 is 3000 or more, which misses a chance
    // of 3000. The probe is a temporary, so the source made below from the same seed starts at
    // that same draw.
    uint64_t seed = 1;
    while (model::SeededRandomSource(seed).RandomNumber(0, 10000) < 3000)
        ++seed;
    model::SeededRandomSource random(seed);
    // The context works on the loopback server's own stores, so what the handler saves is visible
    // to StoredPlayer and RecordBytes. Only the random source and the session list belong to the
    // test.
    GameContext context{loopback.Accounts(),
                        loopback.Players(),
                        loopback.Server().Clock(),
                        1,
                        random,
                        {},
                        loopback.Server().Mails(),
                        {},
                        {}};
    constexpr int32_t kChannel = 77;
    // The handler finds its player through the session under the request's channel, so this number
    // must match the one set on the request below.
    context.sessions[kChannel] = Session{.accountId = 1, .playerId = playerId, .visit = {}};
    HandlerTable table;
    AddEquipHandlers(table);
    Edit([](model::PlayerData& data) {
        // Exactly the price of level 15 is held. Both balances must therefore end at 0, which
        // shows that a failed attempt is paid in full.
        SetStack(data, SysBasicCfg::CoinId, 15000);
        SetStack(data, SysBasicCfg::EnHanceItemId, 15);
        data.MainRoleEntity.Enhances[0] = 14;
    });
    model::UserData::Instance()->SetGamePlayer(StoredPlayer());

    QvNwkPacket request(transport::NPT_REQUEST);
    request.SetPacketID(kEnhance);
    request.SetPacketChannelID(kChannel);
    p::WriteEnhance(request, 1);
    QvNwkPacket answered = request;
    // The handler is called directly and not through a connection, so the test itself rewinds the
    // request to its body, and later the answer too.
    request.SetReadOffset(QvNwkPacket::_DataPos);
    std::optional<QvNwkPacket> answer =
        table.Find(transport::NPT_REQUEST, kEnhance)->handle(context, request);
    ASSERT_TRUE(answer.has_value());
    answer->SetReadOffset(QvNwkPacket::_DataPos);
    EXPECT_EQ(TextOf(*answer), p::kEnhanceFailedText);
    answered.SetReadOffset(QvNwkPacket::_DataPos);
    // The client's parser must also take the payment and the new failure count from a failed
    // reply, so the two records are compared here as AskAndParse does.
    EquipRequests::OnParseEnhance(*answer, &answered);
    EXPECT_EQ(PlayerStore::Encode(model::UserData::Instance()->GamePlayer->getPlayerData()), RecordBytes());
    const auto after = StoredPlayer();
    // The level stays at 14 while the failure count rises from 0 to 1, which adds 500 to the next
    // chance: 3000 becomes 3500.
    EXPECT_EQ(after->getPlayerData().MainRoleEntity.Enhances[0], 14);
    EXPECT_EQ(after->getPlayerData().MainRoleEntity.EnhanceFails[0], 1);
    EXPECT_EQ(after->getCoin(), 0);
    EXPECT_EQ(StackOf(after->getPlayerData(), SysBasicCfg::EnHanceItemId), 0);
}

TEST_F(EquipHandlersTest, ExtensionsCostMoreEachTimeUpToTheLimit) {
    for (const uint32_t id : {kBagExtend, kStorageExtend}) {
        SCOPED_TRACE(id);
        Edit([](model::PlayerData& data) {
            // The first two extensions cost 100 and 200, leaving 299, one short of the 300 the
            // third costs. The refusal is thus tested at its edge.
            SetStack(data, SysBasicCfg::GoldId, 100 + 200 + 299);
            data.stateEntity.equipBagExtendTimes = 0;
            data.stateEntity.equipStorageExtendTimes = 0;
        });
        EXPECT_EQ(AskAndParse(id), "扩展成功");
        EXPECT_EQ(AskAndParse(id), "扩展成功");
        const auto before = RecordBytes();
        EXPECT_EQ(AskAndParse(id), "仙石不足");  // the third costs 300
        EXPECT_EQ(RecordBytes(), before);
        const auto after = StoredPlayer();
        EXPECT_EQ(after->getGold(), 299);
        const model::StateEntity& state = after->getPlayerData().stateEntity;
        EXPECT_EQ(id == kBagExtend ? state.equipBagExtendTimes : state.equipStorageExtendTimes, 2);
        // Two extensions add 24 places to the initial 48, which is 12 for each.
        EXPECT_EQ(id == kBagExtend ? state.getEquipBagSize() : state.getEquipStorageSize(), 48 + 24);

        Edit([](model::PlayerData& data) {
            // With 20 extensions bought, the next is the last one allowed and costs 21 × 100.
            // Plenty of gold remains after it, so the refusal that follows can only come from the
            // limit.
            SetStack(data, SysBasicCfg::GoldId, 1'000'000);
            data.stateEntity.equipBagExtendTimes = 20;
            data.stateEntity.equipStorageExtendTimes = 20;
        });
        EXPECT_EQ(AskAndParse(id), "扩展成功");  // the 21st, for 2100
        EXPECT_EQ(StoredPlayer()->getGold(), 1'000'000 - 2100);
        const auto full = RecordBytes();
        EXPECT_EQ(AskAndParse(id), "扩展次数已用完");
        EXPECT_EQ(RecordBytes(), full);
    }
}

// An extension's reply ends with the state record, as the asking client's version lays it
// out: an older client's lacks the map difficulty (4 bytes).
TEST_F(EquipHandlersTest, ExtensionRepliesWriteTheStateForTheAskingClientsVersion) {
    // At the limit the request is refused and changes nothing, so both versions get the same text
    // and the same state. The sizes then differ only by the layout.
    Edit([](model::PlayerData& data) { data.stateEntity.equipStorageExtendTimes = 21; });
    EXPECT_EQ(AskAndParse(kStorageExtend), "扩展次数已用完");
    const int32_t current = reply.GetRealDataSize();
    const QvNwkPacket older = AskAsVersion(model::StateEntity::kVersionWithMapDifficulty, kStorageExtend);
    EXPECT_EQ(TextOf(older), "扩展次数已用完");
    EXPECT_EQ(older.GetRealDataSize(), current - 4);
}

TEST_F(EquipHandlersTest, SaleRateRefreshesAreFreeThriceADayThenCostGold) {
    Edit([](model::PlayerData& data) {
        // Three refreshes are free and the fourth costs 50, so 60 gold leaves 10, too little for
        // the fifth.
        SetStack(data, SysBasicCfg::GoldId, 60);
        data.stateEntity.RefreshfEquipSellRateCount = 0;
        data.stateEntity.NextRefreshfEquipSellRateTime = 1e6;
    });
    for (int32_t i = 1; i <= 3; ++i)
        EXPECT_EQ(AskAndParse(kSellRate), "刷新成功");
    EXPECT_EQ(StoredPlayer()->getGold(), 60);
    EXPECT_EQ(AskAndParse(kSellRate), "刷新成功");
    p::MessageReader in = ReadPastText();
    const p::SellRateReply read = p::ReadSellRateReply(in);
    EXPECT_NO_THROW(in.Finish());
    EXPECT_EQ(read.gold, 10);
    EXPECT_EQ(read.refreshCount, 4);
    EXPECT_DOUBLE_EQ(read.nextRefresh, 1e6);  // a refresh does not move the day's end
    // The new rate is random, so only its range can be checked: a percentage from 50 to 149.
    EXPECT_GE(read.rate, 50);
    EXPECT_LE(read.rate, 149);
    const auto before = RecordBytes();
    EXPECT_EQ(AskAndParse(kSellRate), "仙石不足,无法刷新");
    EXPECT_EQ(RecordBytes(), before);

    // A rate that ran out is replaced for free, but the refreshes are counted by the day, so
    // they stay used until it ends, however long the rate runs.
    Edit([](model::PlayerData& data) { data.stateEntity.NextRefreshfEquipSellRateTime = 0; });
    // The gold is down to 10, so this succeeds only because replacing an expired rate costs
    // nothing. The count stays at 4 and the next refresh must be paid for again.
    EXPECT_EQ(AskAndParse(kSellRate), "刷新成功");
    EXPECT_EQ(Stored()->stateEntity.RefreshfEquipSellRateCount, 4);
    EXPECT_GT(Stored()->stateEntity.NextRefreshfEquipSellRateTime, loopback.Server().Clock().NowOle());
    EXPECT_EQ(AskAndParse(kSellRate), "仙石不足,无法刷新");

    // The next server day (the loopback clock starts at midnight) frees them again, while
    // the rate drawn yesterday still runs.
    Edit([](model::PlayerData& data) { data.stateEntity.NextRefreshfEquipSellRateTime = 1e6; });
    loopback.AdvanceClock(86400.0);
    // The reply carries the sale rate only: the client starts the rest of the day itself.
    const auto clientResets = [](model::GamePlayer& client) {
        // The client's copy is reset under a clock showing the same new day as the server's.
        // Without this its other day counters would still be yesterday's and the records would
        // differ.
        const ClientClockAt clock({2000, 1, 2, 0, 0, 0, 0});
        client.getPlayerData().stateEntity.Flush();
        (void)client.getPlayerData().stateEntity.getEquipSmeltRefesh();
    };
    EXPECT_EQ(AskAndParse(kSellRate, {}, {}, clientResets), "刷新成功");
    const auto data = Stored();
    // The count went back to 0 before this refresh was counted, and the 10 gold are untouched. The
    // 2 is the day of the year the server has now started.
    EXPECT_EQ(data->stateEntity.RefreshfEquipSellRateCount, 1);
    EXPECT_EQ(data->stateEntity.ADFlushDay, 2);
    EXPECT_EQ(StackOf(*data, SysBasicCfg::GoldId), 10);
}

TEST_F(EquipHandlersTest, RefusalsSayWhyAndChangeNothing) {
    struct Case {
        const char* name;
        std::function<void(model::PlayerData&)> setUp;
        uint32_t id;
        Fill request;
        const char* text;
    };
    const auto none = [](model::PlayerData&) {};
    const auto broke = [](model::PlayerData& data) {
        SetStack(data, SysBasicCfg::CoinId, 0);
        SetStack(data, SysBasicCfg::GoldId, 0);
    };
    // Where two things are missing, the text shows which check comes first: a refine without coin
    // or gold reports the coin, and only with coin held does it report the gold. A sale must name
    // either a piece or a group, so giving both an id and a selector is an error.
    const Case cases[] = {
        {"wear an unknown piece", none, kDress, Dress(1, 9999), "装备没有找到"},
        {"wear a storage piece", none, kDress, Dress(1, 8001), "装备没有找到"},
        {"wear for another role", none, kDress,
         [](QvNwkPacket& o) {
             p::WriteDressRole(o, {1, 7001, 2});
         },
         "角色数据错误"},
        {"wear of an unknown kind", none, kDress, Dress(4, 7001), "数据错误"},
        {"wear another profession's piece", none, kDress, Dress(1, 7003), "职业不符,无法装备"},
        {"wear above the role's level", none, kDress, Dress(1, 7004), "无法装备比角色等级高的装备"},
        {"take off a piece not worn", none, kDress, Dress(2, 7001), "装备已卸载过了"},
        {"refine an unknown piece", none, kRefine, Refine(0), "装备没有找到"},
        {"refine a piece without refine slots", none, kRefine, Refine(7001), "该装备无法洗炼"},
        {"refine locking an empty slot", none, kRefine, Refine(7002, 0), "数据错误"},
        {"refine without coin",
         [&](model::PlayerData& data) {
             // The stones are supplied after the purse is emptied, so coin is the only thing
             // missing and the text cannot come from the stone check.
             broke(data);
             SetStack(data, SysBasicCfg::XiLianShiId, 10);
         },
         kRefine, Refine(7002), "金币不足"},
        {"refine buying stones without coin or gold", broke, kRefine, Refine(7002, -1, -1, true), "金币不足"},
        {"refine buying stones without gold, coin held",
         [](model::PlayerData& data) { SetStack(data, SysBasicCfg::GoldId, 0); }, kRefine,
         Refine(7002, -1, -1, true), "仙石不足"},
        {"keep without a refine", none, kKeep, PieceId(7002), "没有可保存的洗炼属性"},
        {"lock an unknown piece", none, kLock, Flag(true, 9999), "装备没有找到"},
        {"store a worn piece", none, kStorage, Flag(false, 7005), "穿戴中的装备无法存入仓库"},
        {"store into a full storage",
         [](model::PlayerData& data) {
             // These 48 pieces join 8001, so the storage, which has no extensions in this set-up,
             // has no room left for 7001.
             for (int64_t id = 9000; id < 9048; ++id)
                 data.StoryEntities.push_back(std::make_unique<model::EquipEntity>(Piece(id, kHelmet)));
         },
         kStorage, Flag(false, 7001), "仓库已满"},
        {"take out a bag piece", none, kStorage, Flag(true, 7001), "装备没有找到"},
        {"sell a locked piece", none, kSell, Sell(7006, 0), "装备已锁定,无法出售"},
        {"sell a worn piece", none, kSell, Sell(7005, 0), "穿戴中的装备无法出售"},
        {"sell a storage piece", none, kSell, Sell(8001, 0), "装备没有找到"},
        {"sell with an unknown selector", none, kSell, Sell(0, 6), "数据错误"},
        {"sell a piece with a selector", none, kSell, Sell(7001, 3), "数据错误"},
        {"sell an empty quality", none, kSell, Sell(0, 5), "没有可出售的装备"},
        {"baptize without coin", broke, kBaptize, PieceId(7001), "金币不足"},
        {"baptize an unknown piece", none, kBaptize, PieceId(-3), "装备没有找到"},
        {"enhance part 0", none, kEnhance, Enhance(0), "数据错误"},
        {"enhance part 11", none, kEnhance, Enhance(11), "数据错误"},
        {"enhance without stones", none, kEnhance, Enhance(1), "强化石不足"},
        {"enhance without coin",
         [&](model::PlayerData& data) {
             broke(data);
             SetStack(data, SysBasicCfg::EnHanceItemId, 5);
         },
         kEnhance, Enhance(1), "金币不足"},
        {"enhance past the top level", [](model::PlayerData& data) { data.MainRoleEntity.Enhances[0] = 15; },
         kEnhance, Enhance(1), "已达到最高强化等级"},
        {"extend the bag without gold", broke, kBagExtend, {}, "仙石不足"},
        {"extend the storage past the limit",
         [](model::PlayerData& data) { data.stateEntity.equipStorageExtendTimes = 21; },
         kStorageExtend,
         {},
         "扩展次数已用完"},
        {"a paid sale-rate refresh without gold",
         [&](model::PlayerData& data) {
             // Three refreshes used up the free ones and the rate has not expired, so only the
             // paid path is left, and there is no gold for it.
             broke(data);
             data.stateEntity.RefreshfEquipSellRateCount = 3;
             data.stateEntity.NextRefreshfEquipSellRateTime = 1e6;
         },
         kSellRate,
         {},
         "仙石不足,无法刷新"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 7001 helmet, 7002 two refine slots, 7003 hunter's weapon, 7004 level 25, 7005 worn,
        // 7006 locked, 8001 in storage.
        Edit([&](model::PlayerData& data) {
            // Everything a case may have changed is set afresh, because all cases share one stored
            // player. The lists, the worn parts, the enhance levels, the state and the four
            // balances all belong to this.
            data.equipEntities.clear();
            data.StoryEntities.clear();
            for (const auto& [id, row] : {std::pair{7001, kHelmet},
                                          {7002, kTwoSlots},
                                          {7003, kHunterWeapon},
                                          {7004, kHighHelmet},
                                          {7005, kHelmet},
                                          {7006, kHelmet}})
                data.equipEntities.push_back(std::make_unique<model::EquipEntity>(Piece(id, row)));
            // Index 5 is piece 7006, the last one in the list above.
            data.equipEntities[5]->IsILock = true;
            data.StoryEntities.push_back(std::make_unique<model::EquipEntity>(Piece(8001, kHelmet)));
            data.StoryEntities.back()->IsInStorage = true;
            data.MainRoleEntity.equips = {};
            data.MainRoleEntity.setPartEquipId(1, 7005);
            data.MainRoleEntity.Enhances = {};
            data.stateEntity = model::StateEntity(runtime::DateTime{2000, 1, 1, 0, 0, 0, 0});
            // Both counters must already show the server's current day. Otherwise the server would
            // start the day while answering, and the record would change although the request was
            // refused.
            data.stateEntity.ADFlushDay = data.stateEntity.equipSmeltRefeshDay = 1;  // the loopback's day
            data.stateEntity.NextRefreshfEquipSellRateTime = 1e6;
            SetStack(data, SysBasicCfg::CoinId, 1000);
            SetStack(data, SysBasicCfg::GoldId, 100);
            SetStack(data, SysBasicCfg::XiLianShiId, 0);
            SetStack(data, SysBasicCfg::EnHanceItemId, 0);
            // The case's own edit comes last so that it overrides the common values.
            c.setUp(data);
        });
        const auto before = RecordBytes();
        const std::string text = AskAndParse(c.id, c.request);
        EXPECT_EQ(text, c.text);
        // The client decides by the text whether a request worked, so a refusal must not read as a
        // success to it.
        EXPECT_FALSE(p::Succeeded(text));
        EXPECT_EQ(RecordBytes(), before);
    }
}

// Proves a token of a new account `user` on `peer`; the account has no character yet.
bool OpenOtherAccount(support::LoopbackServer& loopback, support::LoopbackPeer& peer,
                      const std::string& user) {
    // The token comes from the login server and is then proved to the game server over `peer`. The
    // login connection closes when the function returns, while the game connection stays open for
    // the caller. The first step that fails gives false.
    support::LoopbackPeer login;
    if (!login.Connect(loopback.LoginPort(), protocol::kNodeLoginServer)) return false;
    auto token = login.Request(
        support::TextRequest(Id(NetProtocol::EVENT_MLS_VALIDATE_PHONEIDENTIFIER2), {user, "device-2"}));
    if (!token || !peer.Connect(loopback.GamePort(), protocol::kNodeGameServer)) return false;
    QvNwkPacket enter =
        support::TextRequest(Id(GameProtocol::EVENT_MGS_VALIDATE_LOGIN_TOKEN), {token->ReadString()});
    // The fields must follow the token in this order: the client's version, then the two flags.
    enter.Write(int32_t{20261231});
    enter.Write(false);  // reconnect
    enter.Write(false);  // data
    auto ack = peer.Request(std::move(enter));
    return ack && ack->GetPacketResult() == protocol::kResultOk;
}

TEST_F(EquipHandlersTest, RequestsBeforeACharacterAreAnsweredWithAFailureCode) {
    support::LoopbackPeer fresh;
    ASSERT_TRUE(OpenOtherAccount(loopback, fresh, "no-role"));
    // The account is logged in but has no player to change, so these requests get a failure code
    // rather than a text. An enhance is treated differently, as the next test shows.
    for (const uint32_t id : {kBagExtend, kSellRate}) {
        QvNwkPacket request(transport::NPT_REQUEST);
        request.SetPacketID(id);
        auto answer = fresh.Request(std::move(request));
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->GetPacketResult(), protocol::kUserNotExists) << id;
    }
}

// The enhance-all pass goes on with every reply its parser reads, so an enhance is refused
// with a text even then.
TEST_F(EquipHandlersTest, AnEnhanceBeforeACharacterIsRefusedWithAText) {
    support::LoopbackPeer fresh;
    ASSERT_TRUE(OpenOtherAccount(loopback, fresh, "no-role"));
    QvNwkPacket request(transport::NPT_REQUEST);
    request.SetPacketID(kEnhance);
    p::WriteEnhance(request, 1);
    auto answer = fresh.Request(std::move(request));
    ASSERT_TRUE(answer.has_value());
    // The code is a success, unlike the extension's above, so that the client's parser runs and
    // finds the reason in the text.
    EXPECT_EQ(answer->GetPacketResult(), protocol::kResultOk);
    p::MessageReader in(*answer);
    EXPECT_EQ(in.ReadString(), "角色数据错误");
    EXPECT_NO_THROW(in.Finish());
}

TEST_F(EquipHandlersTest, AnotherPlayersPieceIsNotFound) {
    support::LoopbackPeer other;
    ASSERT_TRUE(OpenOtherAccount(loopback, other, "other-user"));
    QvNwkPacket create(transport::NPT_REQUEST);
    create.SetPacketID(Id(NetProtocol::EVENT_MGS_CREATE_TRIBE));
    // The creation request carries a role id of 0, the name and the profession, in that order.
    create.Write(int32_t{0});
    create.Write(std::string("剑客"));
    create.Write(int32_t{1});
    auto made = other.Request(std::move(create));
    ASSERT_TRUE(made.has_value());
    ASSERT_EQ(made->GetPacketResult(), protocol::kResultOk);
    const int32_t otherId = made->ReadInt32();
    // The piece is put straight into the other player's stored record. It is of the row with two
    // refine slots, so its owner could refine it, and a refusal can only come from who is asking.
    ASSERT_EQ(loopback.Players().Change(otherId,
                                        [](model::GamePlayer& player) {
                                            player.getPlayerData().equipEntities.push_back(
                                                std::make_unique<model::EquipEntity>(Piece(9500, kTwoSlots)));
                                            return true;
                                        }),
              ChangeStatus::Saved);
    const auto theirs = loopback.Players().PlayerById(otherId)->record;
    const auto mine = RecordBytes();
    // These requests go out on the fixture's own session with the other player's piece id. The
    // answer must be the same as for an id that does not exist, and neither player's record may
    // change.
    const std::pair<uint32_t, Fill> asks[] = {{kDress, Dress(1, 9500)},   {kRefine, Refine(9500)},
                                              {kLock, Flag(false, 9500)}, {kSell, Sell(9500, 0)},
                                              {kBaptize, PieceId(9500)},  {kStorage, Flag(false, 9500)}};
    for (const auto& [id, fill] : asks) {
        SCOPED_TRACE(id);
        EXPECT_EQ(AskAndParse(id, fill), "装备没有找到");
    }
    EXPECT_EQ(loopback.Players().PlayerById(otherId)->record, theirs);
    EXPECT_EQ(RecordBytes(), mine);
}

TEST_F(EquipHandlersTest, MalformedRequestsDropTheClient) {
    AddToBag({Piece(7001, kHelmet)});
    const auto before = RecordBytes();
    // The bodies are wrong in both directions: the dress, enhance and sell requests end too early,
    // while the refine and the extension carry four bytes too many. Leftover bytes count as
    // malformed just as missing ones do.
    const std::pair<uint32_t, Fill> cases[] = {
        {kDress, [](QvNwkPacket& o) { o.Write(int32_t{1}); }},
        {kRefine,
         [](QvNwkPacket& o) {
             p::WriteXiLianStart(o, {7001, -1, -1, false});
             o.Write(int32_t{0});
         }},
        {kEnhance, [](QvNwkPacket& o) { o.Write(int32_t{1}); }},
        {kBagExtend, [](QvNwkPacket& o) { o.Write(int32_t{1}); }},
        {kSell, [](QvNwkPacket& o) { o.Write(int64_t{7001}); }},
    };
    for (const auto& [id, fill] : cases) {
        SCOPED_TRACE(id);
        // Each case needs a connection of its own, because the server closes it on the bad
        // request. The fixture's own session is not used for sending here.
        support::LoopbackPeer bad;
        ASSERT_TRUE(OpenSession(bad));
        QvNwkPacket packet(transport::NPT_REQUEST);
        packet.SetPacketID(id);
        fill(packet);
        ASSERT_TRUE(bad.Send(std::move(packet)));
        EXPECT_TRUE(bad.WaitForDisconnect());
    }
    EXPECT_EQ(RecordBytes(), before);
}

}  // namespace
}  // namespace arpg::server
