#include "server/GameService.h"

#include "platform/runtime/Log.h"
#include "server/LoginService.h"
#include "server/PayloadReader.h"
#include "server/Protocol.h"
#include "server/Replies.h"

namespace arpg::server {

using transport::QvNwkPacket;

GameService::GameService(AccountStore& store, const ServerClock& clock, uint32_t serverId)
    : store_(store), clock_(clock), serverId_(serverId) {}

int64_t GameService::AccountOf(int32_t channel) const {
    const auto found = sessions_.find(channel);
    return found == sessions_.end() ? 0 : found->second;
}

void GameService::OnChannelClosed(int32_t channel) {
    sessions_.erase(channel);
}

ServiceOutcome GameService::Handle(QvNwkPacket& packet) {
    ServiceOutcome outcome;
    const uint32_t id = packet.GetPacketID();
    const int32_t channel = packet.GetPacketChannelID();
    if (packet.GetPacketType() == transport::NPT_MESSAGE) {
        // One-way reports: the heartbeat's second half, leaving, pausing. Nothing to answer.
        if (id != protocol::kSyncDateTimeMsg && id != protocol::kClientLeaving &&
            id != protocol::kClientOnPause) {
            runtime::LogWarn("game: ignored message {} from channel {}", id, channel);
        }
        return outcome;
    }
    if (packet.GetPacketType() != transport::NPT_REQUEST) {
        runtime::LogWarn("game: ignored packet {} of kind {} from channel {}", id, packet.GetPacketType(),
                         channel);
        return outcome;
    }
    std::optional<QvNwkPacket> reply;
    switch (id) {
        case protocol::kValidateLoginToken:
            reply = ValidateLoginToken(packet);
            break;
        case protocol::kSyncDateTimeRequest:
            reply = SyncDateTime(packet);
            break;
        case protocol::kNoticeList:
            reply = AnswerNoticeList(store_, packet);
            break;
        default:
            if (AccountOf(channel) == 0) {
                // Every other request acts on a player: only a proven token opens one.
                reply = MakeAck(packet, protocol::kOnlineUserNotExists);
            } else {
                runtime::LogWarn("game: no handler for request {} from channel {}", id, channel);
                return outcome;
            }
    }
    if (!reply) {
        runtime::LogWarn("game: malformed request {} from channel {}; dropping the client", id, channel);
        outcome.dropClient = true;
        return outcome;
    }
    outcome.replies.push_back(std::move(*reply));
    return outcome;
}

// Request: text token, i32 app version (dots removed), bool reconnect, bool data.
// Reply when the token is known: bool ok, i32 role id, f64 advert-free end (OLE
// date), bool has role, then (with a role) the player record. No player exists
// yet, so the reply ends at "has role" = false and the client opens character
// creation. An unknown token is refused with OnlineUserNotExists and ok = false.
std::optional<QvNwkPacket> GameService::ValidateLoginToken(QvNwkPacket& request) {
    PayloadReader in(request);
    const std::string token = in.Text();
    const int32_t version = in.Int32();
    const bool reconnect = in.Boolean();
    (void)in.Boolean();
    if (!in.Ok()) return std::nullopt;
    const int32_t channel = request.GetPacketChannelID();
    const auto account = store_.AccountOfToken(token);
    if (!account) {
        runtime::LogInfo("game: channel {} offered an unknown token; refused", channel);
        QvNwkPacket ack = MakeAck(request, protocol::kOnlineUserNotExists);
        ack.Write(false);
        return ack;
    }
    sessions_[channel] = account->id;
    store_.SetLastServer(account->id, serverId_);
    runtime::LogInfo("game: account {} entered on channel {} (client version {}{})", account->id, channel,
                     version, reconnect ? ", reconnecting" : "");
    QvNwkPacket ack = MakeAck(request, protocol::kResultOk);
    ack.Write(true);
    ack.Write(int32_t{0});  // role id: none yet
    ack.Write(0.0);         // advert-free until: never
    ack.Write(false);       // has role
    return ack;
}

// Reply: f64 server time (OLE automation date), i32 0.
QvNwkPacket GameService::SyncDateTime(const QvNwkPacket& request) const {
    QvNwkPacket ack = MakeAck(request, protocol::kResultOk);
    ack.Write(clock_.NowOle());
    ack.Write(int32_t{0});
    return ack;
}

}  // namespace arpg::server
