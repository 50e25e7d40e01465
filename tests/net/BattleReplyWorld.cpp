/*
 * Provides the world that reply tests run in, along with tools to build payloads, deliver them and
 * compare state. SetUp loads the tables, creates a known player and adds the dispatcher, battle
 * and screens that handlers act on. Deliver passes a packet through the dispatcher without a
 * socket, whereas ExpectSent connects to a loopback peer and checks what arrives there. Snapshot
 * condenses the state handlers may touch into one string, so that "nothing changed" is a single
 * comparison. Bytes lays out payloads by hand, lowest byte first.
 */
#include "BattleReplyWorld.h"

#include <fmt/format.h>

#include <bit>
#include <cstring>

#include "battle/GameManage2d.h"
#include "framework/UIMessage.h"
#include "gamedata/StartupTables.h"
#include "gamedata/format/TableRegistry.h"
#include "model/GamePlayer.h"
#include "model/SysBasicCfg.h"
#include "model/UserData.h"
#include "net/NetworkDispatcher.h"
#include "platform/engine/World.h"
#include "platform/ui/TextField.h"
#include "screens/UIMain.h"
#include "screens/UIPVE.h"
#include "screens/UIPVPPanel.h"
#include "screens/UIRankListPanel.h"
#include "screens/UIRewardPanel.h"

namespace arpg::nettest {

void BattleReplyWorld::SetUp() {
    NetWorld::SetUp();
    // Tables, settings and user data outlive a single test, so they are cleared before being
    // filled again. The player is created last, once the tables are loaded.
    format::TableRegistry::ResetAllForTests();
    model::SysBasicCfg::ResetForTests();
    model::SysBasicCfg::Init();
    (void)gamedata::LoadStartupTables();
    model::SysBasicCfg::ClientInit();
    model::UserData::ResetForTests();

    // A level-3 swordsman with 500 coin, four enhance stones and one piece in the bag.
    model::GamePlayer& gp = model::UserData::CreateInstance().NewGamePlayer();
    model::PlayerData& data = gp.getPlayerData();
    data.playerEntity.Id = 42;
    data.MainRoleEntity.level = 3;
    data.MainRoleEntity.profession = 1;
    gp.setCoin(500);
    (void)gp.increaseTools(60001, 4);
    auto piece = std::make_unique<model::EquipEntity>();
    piece->Id = 30000001;
    // The equipment id has to exist in the loaded tables if handlers are to look the piece up.
    piece->equipId = 10101;
    (void)data.addEquipEntity(std::move(piece), false);

    // The world objects are kept as plain pointers for the tests to inspect; this fixture does not
    // delete them itself.
    hub = &engine::World::Create("NetworkDispatcher").Add<net::NetworkDispatcher>();
    battle = &engine::World::Create("battle").Add<battle::GameManage2d>();
    hubScreen = &engine::World::Create("hub screen").Add<screens::UIMain>();
    maps = &engine::World::Create("maps").Add<screens::UIPVE>();
    arena = &engine::World::Create("arena").Add<screens::UIPVPPanel>();
    ranks = &engine::World::Create("ranks").Add<screens::UIRankListPanel>();
    rewards = &engine::World::Create("rewards").Add<screens::UIRewardPanel>();
    toast = &engine::World::Create("toast").Add<framework::UIMessage>();
}

// Clears what SetUp added here first and leaves the base class part for last.
void BattleReplyWorld::TearDown() {
    model::UserData::ResetForTests();
    format::TableRegistry::ResetAllForTests();
    model::SysBasicCfg::ResetForTests();
    NetWorld::TearDown();
}

// Requires the user created in SetUp; there is no null check.
model::GamePlayer& BattleReplyWorld::Player() {
    return *model::UserData::Instance()->GamePlayer;
}

// Copies the bytes out, because the buffer they belong to ends with this function.
std::vector<uint8_t> BattleReplyWorld::Payload(const Fill& fill) {
    transport::QvBuffer out;
    fill(out);
    const auto bytes = out.Bytes();
    return {bytes.begin(), bytes.end()};
}

void BattleReplyWorld::Deliver(transport::QvNwkPacketType kind, uint32_t id,
                               std::span<const uint8_t> payload) {
    transport::NetworkEvent evt;
    evt.Type = transport::NetworkEventType::PacketRecieve;
    evt.Packet = transport::QvNwkPacket(kind);
    evt.Packet.SetPacketID(id);
    evt.Packet.WriteData(payload);
    // Moves the read position to the start of the payload, so the handler does not read the header
    // as data.
    evt.Packet.SetReadOffset(evt.Packet.GetDataPos());
    // An acknowledgement is paired with the request it answers, under the same id. Other packet
    // kinds arrive without one.
    if (kind == transport::NPT_ACK) {
        evt.Request = transport::QvNwkPacket(transport::NPT_REQUEST);
        evt.Request->SetPacketID(id);
    }
    // Queues the event and dispatches it at once, so its effects are visible when Deliver returns.
    hub->PushEvent(std::move(evt));
    hub->DispatchEvent();
}

std::string BattleReplyWorld::ToastText() const {
    return toast->text_message ? toast->text_message->Text() : std::string();
}

// The player part is the raw serialized record, which may contain zero bytes; std::string holds
// them and compares by length. The opponent appears only by address and the lists only by size, so
// a replaced opponent or added row shows up, but an edit inside an existing one does not.
std::string BattleReplyWorld::Snapshot() {
    transport::QvBuffer record;
    Player().getPlayerData().WriteData(record, kVersion);
    const auto bytes = record.Bytes();
    std::string out(bytes.begin(), bytes.end());
    auto* user = model::UserData::Instance();
    out += fmt::format(
        "|pvp {}|battle {} {} {} {} {} {}|hub {} {} {}|maps {} {} {}|arena {} {} {}|ranks {} {}",
        fmt::ptr(user->PVPGamePlayer.get()), battle->MapId, battle->NanDu, int32_t(battle->GetBattleType()),
        battle->InitGameCount(), battle->MonsterCacheClears(), battle->isInitPvp, hubScreen->OnlineExp(),
        hubScreen->OfflineExp(), hubScreen->MapTimerStarts(), maps->mapSelectId, maps->IsOpen(),
        maps->ChallengeFlushes(), arena->PVPList.size(), arena->Flushes(), arena->DataFlushes(),
        ranks->PVPList.size(), ranks->Flushes());
    out += fmt::format("|rewards {} {}|toast {}", rewards->Opens(), rewards->Title(), ToastText());
    return out;
}

void BattleReplyWorld::ClearToast() {
    // The text field may be null, in which case ToastText already reads as empty.
    if (toast->text_message) toast->text_message->SetText("");
}

void BattleReplyWorld::ExpectSent(std::span<const SentCase> cases) {
    support::LoopbackPeer peer(100);
    net::ServerInfo::SetGameServerCurrent(ServerAt(peer.Port()));
    // The asserts return from this helper only, so the calling test continues after a failure.
    // Sending has to wait until the connection is up, hence the pumping.
    ASSERT_TRUE(hub->ConnectGameServer(net::ServerInfo::GameServerCurrent(), false));
    ASSERT_TRUE(PumpUntil([this] { return hub->HasGameConnection(); }));
    for (const SentCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The sender's return value is not used; what counts is the packet that reaches the peer.
        c.send();
        const transport::NetworkEvent* evt = peer.WaitFor(c.id);
        ASSERT_NE(evt, nullptr);
        EXPECT_EQ(evt->Packet.GetPacketType(), c.kind);
        // Skips the header, then compares the rest in full, so extra trailing bytes fail as well.
        const auto bytes = evt->Packet.Bytes().subspan(size_t(evt->Packet.GetDataPos()));
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), c.payload);
    }
}

// The cast to unsigned keeps negative values well defined: -1 becomes four FF bytes, and 5000
// (0x1388) becomes 88 13 00 00.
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

// Writes the bit pattern, not a converted number: 1.0 is 0x3FF0000000000000 and ends in F0 3F.
Bytes& Bytes::F64(double v) {
    return I64(std::bit_cast<int64_t>(v));
}

Bytes& Bytes::U8(uint8_t v) {
    bytes_.push_back(v);
    return *this;
}

// Two bytes per character, preceded by a count that includes the terminator: "ab" gives 3, then 61
// 00 62 00 00 00. The high byte is always zero, so only ASCII text comes out right.
Bytes& Bytes::Ascii(std::string_view text) {
    I32(int32_t(text.size()) + 1);
    for (char c : text) {
        bytes_.push_back(uint8_t(c));
        bytes_.push_back(0);
    }
    bytes_.push_back(0);
    bytes_.push_back(0);
    return *this;
}

}  // namespace arpg::nettest
