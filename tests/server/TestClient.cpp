/*
 * Connects a test to a server on the local machine and exchanges packets with it, waiting a
 * bounded time for each answer. The connection manager reports to an event queue; Connect reads
 * the new channel from it, and the sending methods use that channel, so Connect must succeed
 * first. WaitForDisconnect later reads the same queue for the end of that channel. The free
 * functions build request bodies and read the server list field by field in wire order.
 */
#include "TestClient.h"

#include "server/Protocol.h"

namespace arpg::server::test {

using transport::NetworkEventType;

TestClient::TestClient() : manager_(queue_) {}

bool TestClient::Connect(int32_t port, uint32_t remoteType) {
    transport::QvNwkConnecterDesc desc;
    desc.m_IP = "127.0.0.1";
    desc.m_Port = port;
    desc.m_LocalType = 73;
    desc.m_RemoteType = remoteType;
    if (!manager_.CreateConnecter(desc, false)) return false;
    // One deadline is fixed up front and each wait gets only what remains of it, so a run of
    // unrelated events cannot stretch the total time.
    const auto deadline = std::chrono::steady_clock::now() + kWait;
    while (std::chrono::steady_clock::now() < deadline) {
        queue_.WaitForEvents(std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now()));
        for (auto& event : queue_.TakeAll()) {
            if (event.Type == NetworkEventType::Connect) channel_ = event.Info.HandleChannel;
            if (event.Type == NetworkEventType::ConnectFailed) return false;
        }
        // A channel of 0 means not connected yet. A reported failure returns at once instead of
        // waiting out the deadline.
        if (channel_ != 0) return true;
    }
    return false;
}

std::optional<transport::QvNwkPacket> TestClient::Request(transport::QvNwkPacket request) {
    transport::QvNwkPacket ack;
    if (!manager_.SendSynRequest(channel_, request, ack, kWait)) return std::nullopt;
    // Sets the reading position to the start of the data, so the caller's first read gets the
    // first field.
    ack.SetReadOffset(ack.GetDataPos());
    return ack;
}

bool TestClient::Send(transport::QvNwkPacket request) {
    return manager_.SendRequest(channel_, request);
}

bool TestClient::SendMsg(const transport::QvNwkPacket& message) {
    return manager_.SendMsg(channel_, message);
}

bool TestClient::WaitForDisconnect() {
    const auto deadline = std::chrono::steady_clock::now() + kWait;
    // The flag stays set once the event was seen, so a later call returns true without waiting.
    while (!disconnected_ && std::chrono::steady_clock::now() < deadline) {
        queue_.WaitForEvents(std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now()));
        for (auto& event : queue_.TakeAll()) {
            if (event.Type == NetworkEventType::Disconnect && event.Info.HandleChannel == channel_) {
                disconnected_ = true;
            }
        }
    }
    return disconnected_;
}

transport::QvNwkPacket TextRequest(uint32_t id, const std::vector<std::string>& texts) {
    transport::QvNwkPacket request(transport::NPT_REQUEST);
    request.SetPacketID(id);
    for (const std::string& text : texts)
        request.Write(text);
    return request;
}

transport::QvNwkPacket EnterRequest(const std::string& token, int32_t version, bool hasData) {
    transport::QvNwkPacket request = TextRequest(protocol::kValidateLoginToken, {token});
    request.Write(version);
    request.Write(false);  // reconnect
    request.Write(hasData);
    return request;
}

transport::QvNwkPacket CreateRequest(const std::string& name, int32_t profession) {
    transport::QvNwkPacket request(transport::NPT_REQUEST);
    request.SetPacketID(protocol::kCreateTribe);
    request.Write(int32_t{0});  // the account's role id: none yet
    request.Write(name);
    request.Write(profession);
    return request;
}

ServerList ReadServerList(transport::QvBuffer& in) {
    ServerList list;
    // The count comes first and the recent id only after the last entry, so every field of every
    // entry must be read even if a test ignores it. A count of 0 gives an empty list and still
    // reads the recent id.
    const int32_t count = in.ReadInt32();
    for (int32_t i = 0; i < count; ++i) {
        ServerListEntry entry;
        entry.id = in.ReadUInt32();
        entry.name = in.ReadString();
        entry.ip = in.ReadString();
        entry.port = in.ReadInt32();
        entry.state = in.ReadUInt8();
        entry.version = in.ReadUInt32();
        list.servers.push_back(entry);
    }
    list.recentId = in.ReadUInt32();
    return list;
}

}  // namespace arpg::server::test
