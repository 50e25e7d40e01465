/*
 * Drives a transport manager from a test, as listener, connecter or both. Network events gather in
 * queue_ until Collect drains them into counters, flags and the list of received packets. The
 * waits on events go through WaitUntil, which collects, tests its condition and then sleeps on the
 * queue for the time left. Waiting for one packet id leaves the others in the list for later
 * calls.
 */
#include "support/LoopbackPeer.h"

#include <stdexcept>

#include "protocol/MessageReader.h"
#include "protocol/NodeType.h"

namespace arpg::support {

using transport::NetworkEventType;

LoopbackPeer::LoopbackPeer() : sockets_(std::make_unique<transport::QvNetworkManager>(queue_)) {}

LoopbackPeer::LoopbackPeer(uint32_t listenAs) : LoopbackPeer() {
    transport::QvNwkListenerDesc desc;
    desc.m_IP = "127.0.0.1";
    // Port 0 lets the system pick a free port; CreateListener returns the one it took.
    desc.m_Port = 0;
    desc.m_LocalType = listenAs;
    auto port = sockets_->CreateListener(desc);
    if (!port) throw std::runtime_error("loopback peer: no listener");
    port_ = *port;
}

LoopbackPeer::~LoopbackPeer() = default;

void LoopbackPeer::Collect() {
    for (auto& evt : queue_.TakeAll()) {
        switch (evt.Type) {
            case NetworkEventType::Connect:
                ++connects_;
                lastChannel_ = evt.Info.HandleChannel;
                break;
            case NetworkEventType::Disconnect:
                ++disconnects_;
                // Every disconnect is counted, but only the channel opened by Connect sets the
                // flag; 0 means there is no such channel.
                if (channel_ != 0 && evt.Info.HandleChannel == channel_) channelClosed_ = true;
                break;
            case NetworkEventType::ConnectFailed:
                connectFailed_ = true;
                break;
            case NetworkEventType::PacketRecieve:
                received_.push_back(std::move(evt));
                break;
        }
    }
}

// Events are collected and tested before the clock is read, so a zero timeout still polls once.
bool LoopbackPeer::WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        Collect();
        if (done()) return true;
        const auto left = end - std::chrono::steady_clock::now();
        if (left <= std::chrono::milliseconds(0)) return false;
        // The cast rounds down: with 0.4 ms left it asks for a 0 ms wait, and the loop repeats
        // until the deadline itself passes.
        queue_.WaitForEvents(std::chrono::duration_cast<std::chrono::milliseconds>(left));
    }
}

// Returns a pointer into received_, not a copy, or null on time-out. The event is not removed, so
// a second wait for the same id finds the same first match.
const transport::NetworkEvent* LoopbackPeer::WaitFor(uint32_t id, std::chrono::milliseconds timeout) {
    const transport::NetworkEvent* found = nullptr;
    WaitUntil(
        [&] {
            for (auto& evt : received_) {
                if (evt.Packet.GetPacketID() == id) {
                    found = &evt;
                    return true;
                }
            }
            return false;
        },
        timeout);
    return found;
}

// The count is the total since the peer was made, its own outgoing connections included, not the
// number still to come.
bool LoopbackPeer::WaitForConnections(size_t count, std::chrono::milliseconds timeout) {
    return WaitUntil([&] { return connects_ >= count; }, timeout);
}

size_t LoopbackPeer::CountOf(uint32_t id) {
    Collect();
    size_t n = 0;
    for (const auto& evt : received_)
        n += evt.Packet.GetPacketID() == id ? 1 : 0;
    return n;
}

// Returns the real count, which can miss or pass the target: waiting for 2 when 3 arrive in one
// batch gives 3.
size_t LoopbackPeer::WaitForCount(uint32_t id, size_t count, std::chrono::milliseconds timeout) {
    WaitUntil([&] { return CountOf(id) >= count; }, timeout);
    return CountOf(id);
}

// The result is set before fill runs, so fill may replace it; an empty fill sends an
// acknowledgement without a body.
void LoopbackPeer::Answer(const transport::QvNwkPacket& request,
                          const std::function<void(transport::QvNwkPacket&)>& fill, uint32_t result) {
    transport::QvNwkPacket ack(transport::NPT_ACK);
    ack.SetPacketResult(result);
    if (fill) fill(ack);
    sockets_->SendAck(request, ack);
}

bool LoopbackPeer::Connect(int32_t port, uint32_t remoteType) {
    transport::QvNwkConnecterDesc desc;
    desc.m_IP = "127.0.0.1";
    desc.m_Port = port;
    desc.m_LocalType = protocol::NodeType::GameClient;
    desc.m_RemoteType = remoteType;
    if (!sockets_->CreateConnecter(desc, false)) return false;
    // Resetting after CreateConnecter loses no event, because the outcome stays in queue_ until
    // WaitUntil collects it. With channel_ at 0, a late close of the previous channel is not taken
    // for the new one's.
    channel_ = 0;
    connectFailed_ = false;
    channelClosed_ = false;
    // connects_ is not reset, so the wait looks for growth: with 2 already counted, the third ends
    // it.
    const size_t before = connects_;
    if (!WaitUntil([&] { return connects_ > before || connectFailed_; }, kWait) || connectFailed_)
        return false;
    channel_ = lastChannel_;
    return true;
}

std::optional<transport::QvNwkPacket> LoopbackPeer::Request(transport::QvNwkPacket request) {
    transport::QvNwkPacket ack;
    if (!sockets_->SendSynRequest(channel_, request, ack, kWait)) return std::nullopt;
    // Puts the read position at the start of the data, so the caller's first read gets the first
    // field.
    ack.SetReadOffset(ack.GetDataPos());
    return ack;
}

bool LoopbackPeer::Send(transport::QvNwkPacket request) {
    return sockets_->SendRequest(channel_, request);
}

bool LoopbackPeer::SendMsg(const transport::QvNwkPacket& message) {
    return sockets_->SendMsg(channel_, message);
}

// The flag stays set until the next Connect, so a close collected earlier returns at once.
bool LoopbackPeer::WaitForDisconnect(std::chrono::milliseconds timeout) {
    return WaitUntil([&] { return channelClosed_; }, timeout);
}

transport::QvNwkPacket TextRequest(uint32_t id, const std::vector<std::string>& texts) {
    transport::QvNwkPacket request(transport::NPT_REQUEST);
    request.SetPacketID(id);
    for (const std::string& text : texts)
        request.Write(text);
    return request;
}

// Parsing is left to the shared protocol reader, so this helper has no field layout of its own to
// keep in step.
protocol::ServerListRecord ReadServerList(transport::QvBuffer& in) {
    protocol::MessageReader reader(in);
    protocol::ServerListRecord list = protocol::ReadServerList(reader);
    reader.Finish();
    return list;
}

}  // namespace arpg::support
