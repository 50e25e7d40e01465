#include "server/Replies.h"

namespace arpg::server {

transport::QvNwkPacket MakeAck(const transport::QvNwkPacket& request, uint32_t result) {
    transport::QvNwkPacket ack(transport::NPT_ACK);
    ack.SetPacketID(request.GetPacketID());
    ack.SetPacketToken(request.GetPacketToken());
    ack.SetPacketUserID(request.GetPacketUserID());
    ack.SetPacketCharacterID(request.GetPacketCharacterID());
    ack.SetPacketResult(result);
    return ack;
}

void WriteServerList(transport::QvBuffer& out, const std::vector<GameServerEntry>& servers,
                     uint32_t recentId) {
    out.Write(static_cast<int32_t>(servers.size()));
    for (const GameServerEntry& server : servers) {
        out.Write(server.id);
        out.Write(server.name);
        out.Write(server.ip);
        out.Write(server.port);
        out.Write(server.state);
        out.Write(server.version);
    }
    out.Write(recentId);
}

void WriteNotices(transport::QvBuffer& out, const std::vector<Notice>& notices) {
    out.Write(static_cast<int32_t>(notices.size()));
    for (const Notice& notice : notices) {
        out.Write(notice.id);
        out.Write(notice.type);
        out.Write(notice.title);
        out.Write(notice.content);
        out.Write(notice.time);
    }
}

}  // namespace arpg::server
