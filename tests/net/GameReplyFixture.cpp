/*
 * Gives reply tests a complete client to act on: loaded tables, a known player, one instance of
 * each screen that handlers touch, and a dispatcher. Deliver wraps a payload in a receive event
 * and dispatches it at once, so a test can check the outcome on its next line. The broken-payload
 * helpers repeat that with shortened and lengthened payloads and compare the state before and
 * after. ExpectSent works the other way, through a connection to the test peer. The byte builder
 * at the end lays out expected payloads without using the program's own writers.
 */
#include "GameReplyFixture.h"

#include <fmt/format.h>

#include <bit>
#include <memory>

#include "gamedata/StartupTables.h"
#include "gamedata/format/TableRegistry.h"
#include "model/SysBasicCfg.h"
#include "model/UserData.h"
#include "platform/engine/World.h"
#include "platform/ui/TextField.h"
#include "protocol/Catalogue.h"

namespace arpg::nettest {

namespace {

// The caller has to pair the flag with the list: false for the carried pieces and true for the
// stored ones. Nothing here checks that the two agree.
void AddPiece(std::vector<std::unique_ptr<model::EquipEntity>>& list, int64_t id, int32_t equipId,
              bool inStorage) {
    auto piece = std::make_unique<model::EquipEntity>();
    piece->Id = id;
    piece->equipId = equipId;
    piece->IsInStorage = inStorage;
    piece->secondaryAttrType = {101, 102, 0, 0};
    piece->secondaryAttrValue = {5, 6, 0, 0};
    list.push_back(std::move(piece));
}

// The returned pointer is borrowed. The fixture keeps it for checks and does not delete it.
template <typename Screen>
Screen* Make(const char* name) {
    return &engine::World::Create(name).Add<Screen>();
}

}  // namespace

void GameReplyWorld::SetUp() {
    NetWorld::SetUp();
    // Tables, configuration and user data are static and outlive a test, so they are reset before
    // being filled. Init runs before the tables are loaded and ClientInit after; the item ids used
    // for the player below come from SysBasicCfg, so the player is built last.
    format::TableRegistry::ResetAllForTests();
    model::SysBasicCfg::ResetForTests();
    model::SysBasicCfg::Init();
    (void)gamedata::LoadStartupTables();
    model::SysBasicCfg::ClientInit();
    model::UserData::ResetForTests();
    screens::UIMailListPanel::mails.clear();

    model::GamePlayer& player = model::UserData::CreateInstance().NewGamePlayer();
    model::PlayerData& data = player.getPlayerData();
    data.playerEntity.Id = 42;
    player.setName("无名剑客");
    data.MainRoleEntity.level = 10;
    data.MainRoleEntity.profession = 1;
    AddPiece(data.equipEntities, kWorn, 10101, false);
    AddPiece(data.equipEntities, kLoose, 10201, false);
    AddPiece(data.StoryEntities, kStored, 10102, true);
    // Wearing is a reference by id: the piece stays in equipEntities, and slot 0, which is part 1,
    // names it.
    data.MainRoleEntity.equips[0] = kWorn;
    player.setCoin(1000);
    player.setGold(50);
    data.addItemEntity(std::make_unique<model::ItemEntity>(model::SysBasicCfg::EnHanceItemId, 7));
    data.skillEntities.push_back(std::make_unique<model::SkillEntity>(1001, 1));
    // Runs once level, profession, worn piece and skill are all in place, so the attributes are
    // worked out from the finished player.
    player.refreshAllAttribute();

    toast = Make<framework::UIMessage>("toast");
    bag = Make<screens::UIBag>("bag");
    tip = Make<screens::UITipPanel>("tip");
    battle = Make<battle::GameManage2d>("battle");
    hubScreen = Make<screens::UIMain>("hub screen");
    maps = Make<screens::UIPVE>("maps");
    arena = Make<screens::UIPVPPanel>("arena");
    ranks = Make<screens::UIRankListPanel>("ranks");
    rewards = Make<screens::UIRewardPanel>("rewards");
    shop = Make<screens::UIShopPanel>("shop");
    profile = Make<screens::UIPlayerInfo>("profile");
    xiuXing = Make<screens::UIXiuXing>("xiuxing");
    info = Make<screens::UIEquipInfo>("info");
    baptize = Make<screens::UIEquipBaptize>("baptize");
    sale = Make<screens::UISellMorePanel>("sale");
    pool = Make<screens::UIXiLianPoolPanel>("pool");
    smelt = Make<screens::UIRongLianPanel>("smelt");
    forge = Make<screens::UIEquipSmeltCreatePanel>("forge");
    mailbox = Make<screens::UIMailListPanel>("mailbox");
    hub = Make<net::NetworkDispatcher>("NetworkDispatcher");
}

// Clears the same static state as SetUp, so that nothing leaks into a test that does not use this
// fixture. The base class is taken down last, the reverse of SetUp.
void GameReplyWorld::TearDown() {
    screens::UIMailListPanel::mails.clear();
    model::UserData::ResetForTests();
    format::TableRegistry::ResetAllForTests();
    model::SysBasicCfg::ResetForTests();
    NetWorld::TearDown();
}

model::GamePlayer& GameReplyWorld::Player() const {
    return *model::UserData::Instance()->GamePlayer;
}

// Comparing the serialized form covers every field that WriteData puts out without naming them. A
// change to a field outside that record goes unseen here.
std::vector<uint8_t> GameReplyWorld::PlayerRecord() const {
    transport::QvBuffer out;
    Data().WriteData(out, kVersion);
    const auto bytes = out.Bytes();
    return {bytes.begin(), bytes.end()};
}

// Adds screen, battle and mailbox state to the player record, so a handler that touches only those
// is noticed too. The toast text is part of it, which means that even a message shown for a broken
// payload counts as a change.
std::string GameReplyWorld::Snapshot() const {
    const std::vector<uint8_t> record = PlayerRecord();
    std::string out(record.begin(), record.end());
    auto* user = model::UserData::Instance();
    out += fmt::format(
        "|pvp {}|battle {} {} {} {} {} {}|hub {} {} {}|maps {} {} {}|arena {} {} {}|ranks {} {}",
        fmt::ptr(user->PVPGamePlayer.get()), battle->MapId, battle->NanDu, int32_t(battle->GetBattleType()),
        battle->InitGameCount(), battle->MonsterCacheClears(), battle->isInitPvp, hubScreen->OnlineExp(),
        hubScreen->OfflineExp(), hubScreen->MapTimerStarts(), maps->mapSelectId, maps->IsOpen(),
        maps->ChallengeFlushes(), arena->PVPList.size(), arena->Flushes(), arena->DataFlushes(),
        ranks->PVPList.size(), ranks->Flushes());
    out += fmt::format("|rewards {} {}|mailbox {} {}|toast {}", rewards->Opens(), rewards->Title(),
                       screens::UIMailListPanel::mails.size(), mailbox->Flushes(), ToastText());
    return out;
}

std::vector<uint8_t> Payload(const Fill& fill) {
    transport::QvBuffer out;
    if (fill) fill(out);
    const auto bytes = out.Bytes();
    return {bytes.begin(), bytes.end()};
}

void GameReplyWorld::Deliver(transport::QvNwkPacketType kind, uint32_t id, std::span<const uint8_t> payload,
                             const Fill& request) {
    transport::NetworkEvent evt;
    evt.Type = transport::NetworkEventType::PacketRecieve;
    evt.Packet = transport::QvNwkPacket(kind);
    evt.Packet.SetPacketID(id);
    evt.Packet.WriteData(payload);
    // Puts reading at the first payload byte, where a handler expects to start.
    evt.Packet.SetReadOffset(evt.Packet.GetDataPos());
    // An acknowledgement answers a request, so the event carries one with the same id, and a
    // handler can read from it what the reply leaves out. With an empty Fill that request has no
    // payload.
    if (kind == transport::NPT_ACK) {
        evt.Request = transport::QvNwkPacket(transport::NPT_REQUEST);
        evt.Request->SetPacketID(id);
        if (request) request(*evt.Request);
    }
    hub->PushEvent(std::move(evt));
    hub->DispatchEvent();
}

void GameReplyWorld::Deliver(uint32_t id, const Fill& reply, const Fill& request) {
    Deliver(transport::NPT_ACK, id, Payload(reply), request);
}

void GameReplyWorld::ExpectBrokenRepliesChangeNothing(uint32_t id, const Fill& reply, const Fill& request) {
    const auto before = PlayerRecord();
    const int32_t bagRedraws = bag->FlushCount();
    const size_t parts = bag->FlushedParts().size();
    std::vector<uint8_t> whole = Payload(reply);
    // Each proper prefix is tried, the empty one included: a reply of 3 bytes is delivered with 0,
    // 1 and 2 bytes. Stopping at the first change keeps the reported cut exact, as later cuts
    // would start from an altered player.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        Deliver(transport::NPT_ACK, id, std::span(whole).first(cut), request);
        ASSERT_EQ(PlayerRecord(), before) << "cut at " << cut;
    }
    // One byte too many must be refused as well, so a handler has to check that it used up the
    // payload before it applies anything.
    whole.push_back(0);
    Deliver(transport::NPT_ACK, id, whole, request);
    EXPECT_EQ(PlayerRecord(), before);
    EXPECT_EQ(bag->FlushCount(), bagRedraws);
    EXPECT_EQ(bag->FlushedParts().size(), parts);
}

// Prefixes shorter than from are not delivered, for payloads that may act legitimately on a short
// beginning. This check compares the wider Snapshot, so the toast must stay the same too.
void GameReplyWorld::ExpectCutPayloadsChangeNothing(transport::QvNwkPacketType kind, uint32_t id,
                                                    std::vector<uint8_t> payload, size_t from) {
    const std::string before = Snapshot();
    for (size_t cut = from; cut < payload.size(); ++cut) {
        Deliver(kind, id, std::span(payload).first(cut));
        ASSERT_EQ(Snapshot(), before) << "cut at " << cut;
    }
    payload.push_back(0);
    Deliver(kind, id, payload);
    EXPECT_EQ(Snapshot(), before);
}

std::string GameReplyWorld::ToastText() const {
    return toast->text_message ? toast->text_message->Text() : std::string();
}

void GameReplyWorld::ClearToast() {
    if (toast->text_message) toast->text_message->SetText("");
}

void GameReplyWorld::ConnectPeer() {
    // A second call does nothing, so a test may connect and then use a helper that connects as
    // well. The flag is set after both assertions, so a failed attempt is not remembered as a
    // connection.
    if (connected_) return;
    net::ServerInfo::SetGameServerCurrent(ServerAt(peer.Port()));
    ASSERT_TRUE(hub->ConnectGameServer(net::ServerInfo::GameServerCurrent(), false));
    ASSERT_TRUE(PumpUntil([this] { return hub->HasGameConnection(); }));
    connected_ = true;
}

void GameReplyWorld::ExpectSent(std::span<const SentCase> cases) {
    ConnectPeer();
    for (const SentCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The peer keeps all that it has received, and one table may use an id twice, as the two
        // sales do. The wait is therefore for one more than before.
        const size_t before = peer.CountOf(c.id);
        ASSERT_TRUE(c.send());
        ASSERT_EQ(peer.WaitForCount(c.id, before + 1), before + 1);
        const transport::QvNwkPacket* got = nullptr;
        // The loop runs on to the end so that the last match wins, which is the packet just sent.
        for (const auto& evt : peer.Received())
            if (evt.Packet.GetPacketID() == c.id) got = &evt.Packet;
        ASSERT_NE(got, nullptr);
        const auto bytes = got->Bytes();
        // Cuts off the header: the payload runs from the data position to the packet's full size.
        const std::vector<uint8_t> payload(bytes.begin() + got->GetDataPos(),
                                           bytes.begin() + got->GetAllDataSize());
        EXPECT_EQ(payload, c.payload);
        // The catalogue's one-way messages travel as messages, the rest as requests.
        const protocol::MessageInfo* info = protocol::FindMessage(c.id);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(got->GetPacketType(), info->kind == protocol::MessageKind::Message
                                            ? transport::NPT_MESSAGE
                                            : transport::NPT_REQUEST);
    }
}

// Built value by value and not with the program's own mail writer, so a reader tested against it
// cannot pass just because both sides share a mistake.
std::vector<uint8_t> HandLaidMail() {
    return Bytes()
        .I32(8)
        .I32(3)
        .I32(42)
        .I32(1)
        .I32(1)
        .F64(46000.5)
        .I32(7)
        .Text(u"gm")
        .Text(u"hi")
        .Text(u"")
        .I32(4)
        .I32(10101)
        .I32(2)
        .I32(1002)
        .I32(10102)
        .I32(1)
        .I32(50)
        .Get();
}

// Lowest byte first. The cast to unsigned keeps the shifts well defined for negative values: -2
// becomes FE FF FF FF.
Bytes& Bytes::I32(int32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes_.push_back(uint8_t(uint32_t(v) >> (8 * i)));
    return *this;
}

Bytes& Bytes::I64(int64_t v) {
    for (int i = 0; i < 8; ++i)
        bytes_.push_back(uint8_t(uint64_t(v) >> (8 * i)));
    return *this;
}

// Writes the bit pattern of the double as eight bytes; no numeric conversion takes place.
Bytes& Bytes::F64(double v) {
    return I64(std::bit_cast<int64_t>(v));
}

Bytes& Bytes::U8(uint8_t v) {
    bytes_.push_back(v);
    return *this;
}

// The length counts 16-bit units and includes the closing zero, not bytes. "hi" gives the count 3,
// then 68 00 69 00 00 00, ten bytes in all.
Bytes& Bytes::Text(std::u16string_view text) {
    I32(int32_t(text.size()) + 1);
    for (char16_t unit : text) {
        bytes_.push_back(uint8_t(unit));
        bytes_.push_back(uint8_t(unit >> 8));
    }
    bytes_.push_back(0);
    bytes_.push_back(0);
    return *this;
}

// Adds the bytes as they are, with no length in front.
Bytes& Bytes::Raw(std::span<const uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
}

}  // namespace arpg::nettest
