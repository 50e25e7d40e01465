// Every login-server reply parser, the time-sync reply and the reply codecs over raw
// bytes: the bytes are the payload of an acknowledgement and also of the request it
// answers. A reply may be refused as malformed; anything else escaping a parser, or a
// crash, is a find.

#include <cstddef>
#include <cstdint>
#include <span>

#include "ReadWhole.h"
#include "net/NetworkDispatcher.h"
#include "platform/engine/World.h"
#include "platform/runtime/Log.h"
#include "protocol/GameReplies.h"
#include "protocol/LoginReplies.h"
#include "protocol/MessageIds.h"

namespace {

using arpg::net::NetworkDispatcher;
using arpg::protocol::GameProtocol;
using arpg::protocol::Id;
using arpg::protocol::NetProtocol;
using arpg::transport::QvNwkPacket;

using Parser = void (NetworkDispatcher::*)(QvNwkPacket&, QvNwkPacket*);

// Creates the dispatcher on first use and returns the same object from then on, so state that one
// parser leaves in it is seen by later parsers and later inputs. The log level is lowered before
// the component is added, which keeps its start-up quiet as well.
NetworkDispatcher& Hub() {
    static NetworkDispatcher* hub = [] {
        arpg::runtime::SetLogLevel(arpg::runtime::LogLevel::Error);
        return &arpg::engine::World::Create("hub").Add<NetworkDispatcher>();
    }();
    return *hub;
}

// Stamps the message id on the packet as well as the payload, then moves the read offset to the
// data position so that a parser's first read starts there.
QvNwkPacket Packet(arpg::transport::QvNwkPacketType kind, uint32_t id, std::span<const uint8_t> bytes) {
    QvNwkPacket packet(kind);
    packet.SetPacketID(id);
    packet.WriteData(bytes);
    packet.SetReadOffset(packet.GetDataPos());
    return packet;
}

// Gives the reply and the request the same id and bytes but separate packets, so reading one does
// not move the offset of the other. The parser is a member function and is called on the shared
// dispatcher. Just a refusal as malformed is swallowed.
void Run(Parser parser, uint32_t id, std::span<const uint8_t> bytes) {
    QvNwkPacket reply = Packet(arpg::transport::NPT_ACK, id, bytes);
    QvNwkPacket request = Packet(arpg::transport::NPT_REQUEST, id, bytes);
    try {
        (Hub().*parser)(reply, &request);
    } catch (const arpg::transport::MalformedPacket&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    // The codecs are tried alone first, without a dispatcher. ReadWhole copies the bytes into a
    // new buffer for each call, so each reader starts at the first byte and must also pass the
    // end-of-message check.
    arpg::fuzz::ReadWhole(arpg::protocol::ReadServerList, bytes);
    arpg::fuzz::ReadWhole(arpg::protocol::ReadNoticeList, bytes);
    arpg::fuzz::ReadWhole(arpg::protocol::ReadLoginReply, bytes);
    arpg::fuzz::ReadWhole(arpg::protocol::ReadCreateAccountReply, bytes);
    arpg::fuzz::ReadWhole(arpg::protocol::ReadServerListByTokenReply, bytes);
    arpg::fuzz::ReadWhole(arpg::protocol::ReadTokenCheckHead, bytes);
    arpg::fuzz::ReadWhole(arpg::protocol::ReadRoleHead, bytes);
    arpg::fuzz::ReadWhole(arpg::protocol::ReadSyncDateTime, bytes);

    // From here each parser is paired with the id of its own message. The two are passed
    // separately and nothing checks that they match, so a new line must name both correctly.
    Run(&NetworkDispatcher::OnParseValidateBySdkId, Id(NetProtocol::EVENT_MLS_VALIDATE_PHONEIDENTIFIER2),
        bytes);
    Run(&NetworkDispatcher::OnParseValidateNameAndPassword,
        Id(NetProtocol::EVENT_MLS_VALIDATE_NAME_AND_PASSWORD), bytes);
    Run(&NetworkDispatcher::OnParseCreateAccount, Id(NetProtocol::EVENT_MLS_CREATE_ACCOUNT), bytes);
    Run(&NetworkDispatcher::OnParseCreateRandomAccount, Id(NetProtocol::EVENT_MLS_CREATE_RANDOM_ACCOUNT),
        bytes);
    Run(&NetworkDispatcher::OnParseUpdateNameAndPassword, Id(NetProtocol::EVENT_MLS_UPDATE_NAME_AND_PASSWOR),
        bytes);
    Run(&NetworkDispatcher::OnParseBindDeviceWithUid, Id(NetProtocol::EVENT_MLS_BIND_DEVICE_WITH_UID), bytes);
    Run(&NetworkDispatcher::OnParseChangeAccountBySDK, Id(NetProtocol::EVENT_MLS_CHANGE_SDK_ACCOUNT), bytes);
    Run(&NetworkDispatcher::OnParseGetServerList, Id(NetProtocol::EVENT_MLS_GET_SERVERLIST), bytes);
    Run(&NetworkDispatcher::OnParseBoardCastMsgList, Id(NetProtocol::EVENT_MLS_GET_BOARDCAST_MESSAGE_LIST),
        bytes);
    Run(&NetworkDispatcher::OnParseValidateSDKUID, Id(NetProtocol::EVENT_MLS_VALIDATE_SDKNAME_AND_SDKUID),
        bytes);
    Run(&NetworkDispatcher::OnParseGetServerListByToken, Id(NetProtocol::EVENT_MLS_GET_SERVERLIST_BY_TOKEN),
        bytes);
    // This id comes from GameProtocol, while the ones above come from NetProtocol.
    Run(&NetworkDispatcher::OnParseSyncDateTimeData, Id(GameProtocol::SyncDateTimeRequest), bytes);
    return 0;
}
