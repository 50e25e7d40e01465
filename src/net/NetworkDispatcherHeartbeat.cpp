// The time-sync exchange that serves the heartbeat, the server clock and the ping.

#include "battle/GameManage2d.h"
#include "net/GameProtocol.h"
#include "net/NetworkDispatcher.h"
#include "net/transport/QvNetworkManager.h"
#include "platform/engine/Clock.h"
#include "platform/runtime/Numbers.h"
#include "protocol/GameReplies.h"
#include "protocol/MessageReader.h"
#include "screens/UIMain.h"

namespace arpg::net {

void NetworkDispatcher::SubmitSyncDateTime() {
    if (!CheckGameServerConnect()) return;
    transport::QvNwkPacket packet(transport::NPT_REQUEST);
    packet.SetPacketID(Id(GameProtocol::SyncDateTimeRequest));
    SendOnGame(packet);
    m_sync_date_time_millis = engine::Clock::NowMillis();
}

void NetworkDispatcher::SubmitSyncDateTimeMsg() {
    if (!CheckGameServerConnect()) return;
    transport::QvNwkPacket packet(transport::NPT_MESSAGE);
    packet.SetPacketID(Id(GameProtocol::SyncDateTimeMsg));
    // The one message that takes the plain message path.
    if (m_sockets && GameConnectInfo()) m_sockets->SendMsg(GameConnectInfo()->HandleChannel, packet);
}

// Reply 100032: f64 server time (OLE automation date), i32 (unused).
void NetworkDispatcher::OnParseSyncDateTimeData(transport::QvNwkPacket& pkt, transport::QvNwkPacket*) {
    protocol::MessageReader in(pkt);
    const protocol::SyncDateTimeRecord reply = protocol::ReadSyncDateTime(in);
    in.Finish();
    battle::GameManage2d::CurDateTimeOA = reply.serverTime;
    if (OnSyncDateTimeData.HasSubscribers()) OnSyncDateTimeData.Raise();
    const int32_t ping = runtime::ToInt32(double(engine::Clock::NowMillis() - m_sync_date_time_millis));
    if (auto* hub = screens::UIMain::Instance()) hub->ShowPing(ping);
}

}  // namespace arpg::net
