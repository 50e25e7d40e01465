#include "GameReplyFixture.h"

#include <chrono>

#include "framework/IllegalWordsDetection.h"
#include "gamedata/StartupTables.h"
#include "gamedata/format/TableRegistry.h"
#include "model/SysBasicCfg.h"
#include "model/UserData.h"
#include "platform/engine/World.h"
#include "platform/ui/TextField.h"
#include "protocol/Catalogue.h"

namespace arpg::nettest {

namespace {

constexpr int32_t kRecordVersion = 20261231;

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

transport::QvNwkPacket Packet(transport::QvNwkPacketType kind, uint32_t id, const Fill& fill) {
    transport::QvNwkPacket packet(kind);
    packet.SetPacketID(id);
    if (fill) fill(packet);
    return packet;
}

}  // namespace

void GameReplyWorld::SetUp() {
    NetWorld::SetUp();
    format::TableRegistry::ResetAllForTests();
    model::SysBasicCfg::ResetForTests();
    model::SysBasicCfg::Init();
    (void)gamedata::LoadStartupTables();
    model::SysBasicCfg::ClientInit();
    model::UserData::ResetForTests();

    model::GamePlayer& player = model::UserData::CreateInstance().NewGamePlayer();
    model::PlayerData& data = player.getPlayerData();
    data.playerEntity.Id = 42;
    player.setName("无名剑客");
    data.MainRoleEntity.level = 10;
    data.MainRoleEntity.profession = 1;
    AddPiece(data.equipEntities, kWorn, 10101, false);
    AddPiece(data.equipEntities, kLoose, 10201, false);
    AddPiece(data.StoryEntities, kStored, 10102, true);
    data.MainRoleEntity.equips[0] = kWorn;
    player.setCoin(1000);
    player.setGold(50);
    data.addItemEntity(std::make_unique<model::ItemEntity>(model::SysBasicCfg::EnHanceItemId, 7));
    data.skillEntities.push_back(std::make_unique<model::SkillEntity>(1001, 1));
    player.refreshAllAttribute();

    toast = &engine::World::Create("toast").Add<framework::UIMessage>();
    bag = &engine::World::Create("bag").Add<screens::UIBag>();
    tip = &engine::World::Create("tip").Add<screens::UITipPanel>();
    battle = &engine::World::Create("battle").Add<battle::GameManage2d>();
    hub = &engine::World::Create("NetworkDispatcher").Add<net::NetworkDispatcher>();
}

void GameReplyWorld::TearDown() {
    model::UserData::ResetForTests();
    format::TableRegistry::ResetAllForTests();
    model::SysBasicCfg::ResetForTests();
    NetWorld::TearDown();
}

model::GamePlayer& GameReplyWorld::Player() const {
    return *model::UserData::Instance()->GamePlayer;
}

std::vector<uint8_t> GameReplyWorld::Snapshot() const {
    transport::QvBuffer out;
    Data().WriteData(out, kRecordVersion);
    const auto bytes = out.Bytes();
    return {bytes.begin(), bytes.end()};
}

void GameReplyWorld::Deliver(uint32_t id, const Fill& reply, const Fill& request) {
    transport::NetworkEvent evt;
    evt.Type = transport::NetworkEventType::PacketRecieve;
    evt.Packet = Packet(transport::NPT_ACK, id, reply);
    evt.Packet.SetReadOffset(transport::QvNwkPacket::_DataPos);
    evt.Request = Packet(transport::NPT_REQUEST, id, request);
    hub->PushEvent(std::move(evt));
    hub->DispatchEvent();
}

void GameReplyWorld::DeliverCut(uint32_t id, const Fill& reply, const Fill& request, size_t payloadBytes) {
    const transport::QvNwkPacket whole = Packet(transport::NPT_ACK, id, reply);
    Deliver(
        id,
        [&](transport::QvBuffer& out) {
            out.WriteData(whole.Bytes().subspan(size_t(transport::QvNwkPacket::_DataPos), payloadBytes));
        },
        request);
}

void GameReplyWorld::ExpectBrokenRepliesChangeNothing(uint32_t id, const Fill& reply, const Fill& request) {
    const auto before = Snapshot();
    const int32_t bagRedraws = bag->FlushCount();
    const size_t parts = bag->FlushedParts().size();
    for (size_t cut = 0; cut < PayloadSize(reply); ++cut) {
        DeliverCut(id, reply, request, cut);
        ASSERT_EQ(Snapshot(), before) << "cut at " << cut;
    }
    Deliver(
        id,
        [&](transport::QvBuffer& out) {
            reply(out);
            out.Write(uint8_t{0});
        },
        request);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(bag->FlushCount(), bagRedraws);
    EXPECT_EQ(bag->FlushedParts().size(), parts);
}

size_t GameReplyWorld::PayloadSize(const Fill& reply) {
    return size_t(Packet(transport::NPT_ACK, 0, reply).GetAllDataSize() - transport::QvNwkPacket::_DataPos);
}

std::string GameReplyWorld::ToastText() const {
    return toast->text_message ? toast->text_message->Text() : std::string("(no toast widget)");
}

void GameReplyWorld::ConnectPeer() {
    if (connected_) return;
    net::ServerInfo::SetGameServerCurrent(ServerAt(peer.Port()));
    ASSERT_TRUE(hub->ConnectGameServer(net::ServerInfo::GameServerCurrent(), false));
    ASSERT_TRUE(PumpUntil([this] { return hub->HasGameConnection(); }));
    connected_ = true;
}

void GameReplyWorld::ExpectSent(const std::vector<SentCase>& cases) {
    ConnectPeer();
    for (const SentCase& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = peer.CountOf(c.id);
        ASSERT_TRUE(c.send());
        ASSERT_EQ(peer.WaitForCount(c.id, before + 1), before + 1);
        const transport::QvNwkPacket* got = nullptr;
        for (const auto& evt : peer.Received())
            if (evt.Packet.GetPacketID() == c.id) got = &evt.Packet;
        ASSERT_NE(got, nullptr);
        const auto bytes = got->Bytes();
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

std::vector<uint8_t> I32(int32_t v) {
    const auto u = uint32_t(v);
    return {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
}

std::vector<uint8_t> I64(int64_t v) {
    std::vector<uint8_t> out = I32(int32_t(uint64_t(v) & 0xFFFFFFFFu));
    const auto high = I32(int32_t(uint64_t(v) >> 32));
    out.insert(out.end(), high.begin(), high.end());
    return out;
}

std::vector<uint8_t> Bool(bool v) {
    return {uint8_t(v ? 1 : 0)};
}

std::vector<uint8_t> Text(std::u16string_view v) {
    std::vector<uint8_t> out = I32(int32_t(v.size()) + 1);
    for (char16_t unit : v) {
        out.push_back(uint8_t(unit));
        out.push_back(uint8_t(unit >> 8));
    }
    out.push_back(0);
    out.push_back(0);
    return out;
}

std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

}  // namespace arpg::nettest
