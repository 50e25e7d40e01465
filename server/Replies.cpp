/*
 * Builds reply data from the arguments alone: an acknowledgement from its request's header, and
 * the server and notice lists as protocol records in the order given.
 */
#include "server/Replies.h"

namespace arpg::server {

// Writes no payload, so the result can go out as a bare refusal, as Server does when a request
// fails.
transport::QvNwkPacket MakeAck(const transport::QvNwkPacket& request, uint32_t result) {
    transport::QvNwkPacket ack(transport::NPT_ACK);
    // The channel id is not copied: Server names the channel when it calls SendAck.
    ack.SetPacketID(request.GetPacketID());
    ack.SetPacketToken(request.GetPacketToken());
    ack.SetPacketUserID(request.GetPacketUserID());
    ack.SetPacketCharacterID(request.GetPacketCharacterID());
    ack.SetPacketResult(result);
    return ack;
}

arpg::protocol::ServerListRecord ServerListOf(const std::vector<GameServerEntry>& servers,
                                              uint32_t recentId) {
    arpg::protocol::ServerListRecord list;
    list.recentId = recentId;
    list.servers.reserve(servers.size());
    for (const GameServerEntry& server : servers) {
        arpg::protocol::GameServerInfo& info = list.servers.emplace_back();
        info.ID = server.id;
        info.Name = server.name;
        info.IP = server.ip;
        info.Port = server.port;
        info.State = server.state;
        info.Version = server.version;
    }
    return list;
}

arpg::protocol::NoticeListRecord NoticeListOf(const std::vector<Notice>& notices) {
    arpg::protocol::NoticeListRecord list;
    list.items.reserve(notices.size());
    // The braces fill the item by position, so this order must follow the record's field order.
    for (const Notice& notice : notices)
        list.items.push_back({notice.id, notice.type, notice.title, notice.content, notice.time});
    return list;
}

}  // namespace arpg::server
