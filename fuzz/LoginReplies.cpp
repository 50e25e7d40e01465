// Every login-server reply parser (and the time-sync reply) over raw bytes: the bytes
// are the payload of an acknowledgement and also of the request it answers. A reply
// may be refused as malformed; anything else escaping a parser, or a crash, is a find.

#include <cstddef>
#include <cstdint>
#include <span>

#include "net/LoginReplies.h"
#include "net/NetworkDispatcher.h"
#include "platform/engine/World.h"
#include "platform/runtime/Log.h"

namespace {

using arpg::net::NetworkDispatcher;
using arpg::transport::QvNwkPacket;

using Parser = void (NetworkDispatcher::*)(QvNwkPacket&, QvNwkPacket*);

NetworkDispatcher& Hub() {
    static NetworkDispatcher* hub = [] {
        arpg::runtime::SetLogLevel(arpg::runtime::LogLevel::Error);
        return &arpg::engine::World::Create("hub").Add<NetworkDispatcher>();
    }();
    return *hub;
}

QvNwkPacket Packet(arpg::transport::QvNwkPacketType kind, uint32_t id, std::span<const uint8_t> bytes) {
    QvNwkPacket packet(kind);
    packet.SetPacketID(id);
    packet.WriteData(bytes);
    packet.SetReadOffset(packet.GetDataPos());
    return packet;
}

void Run(Parser parser, uint32_t id, std::span<const uint8_t> bytes) {
    QvNwkPacket reply = Packet(arpg::transport::NPT_ACK, id, bytes);
    QvNwkPacket request = Packet(arpg::transport::NPT_REQUEST, id, bytes);
    try {
        (Hub().*parser)(reply, &request);
    } catch (const arpg::transport::MalformedPacket&) {
    }
}

template <typename Reader>
void Read(Reader reader, std::span<const uint8_t> bytes) {
    arpg::transport::QvBuffer buf;
    buf.WriteData(bytes);
    try {
        (void)reader(buf);
    } catch (const arpg::transport::MalformedPacket&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    Read(arpg::net::ReadServerList, bytes);
    Read(arpg::net::ReadNoticeList, bytes);
    Read(arpg::net::ReadLoginReply, bytes);
    Read(arpg::net::ReadCreateAccountReply, bytes);

    Run(&NetworkDispatcher::OnParseValidateBySdkId, 1, bytes);
    Run(&NetworkDispatcher::OnParseValidateNameAndPassword, 0x65000001, bytes);
    Run(&NetworkDispatcher::OnParseCreateAccount, 0x65000005, bytes);
    Run(&NetworkDispatcher::OnParseCreateRandomAccount, 0x65000009, bytes);
    Run(&NetworkDispatcher::OnParseUpdateNameAndPassword, 0x65000003, bytes);
    Run(&NetworkDispatcher::OnParseBindDeviceWithUid, 0x6500000A, bytes);
    Run(&NetworkDispatcher::OnParseChangeAccountBySDK, 0x6500000C, bytes);
    Run(&NetworkDispatcher::OnParseGetServerList, 0x65000025, bytes);
    Run(&NetworkDispatcher::OnParseBoardCastMsgList, 0x65000036, bytes);
    Run(&NetworkDispatcher::OnParseValidateSDKUID, 0x65000006, bytes);
    Run(&NetworkDispatcher::OnParseGetServerListByToken, 0x65000022, bytes);
    Run(&NetworkDispatcher::OnParseSyncDateTimeData, 100032, bytes);
    return 0;
}
