#pragma once
// The heartbeat: while in the game it sends the time-sync request every 15 seconds of
// frame time, shows the reconnecting tip when a reply is 15 seconds late and the
// lost-connection toast and dialog when none came for 60 seconds. It belongs on an
// object of the game scene (it needs the connection controller when it starts).
// Main thread only.

#include <cstdint>
#include <optional>

#include "net/Multicast.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace arpg::net {

class NetworkDispatcher;

class CommonHeartTick : public engine::Component {
public:
    // SubmitSyncDateTime, SubmitSyncDateTimeMsg, then the send time is recorded (also
    // when the connection check dropped both). The argument is not used.
    void SendHeartTick(bool initial);
    // Every time-sync reply: closes the tips and counts as an answer.
    void OnSyncDateTimeData();

    // Wall-clock milliseconds of the last reply (the component's creation before any)
    // and of the last beat (none before the first).
    [[nodiscard]] int64_t LastReceiveTick() const { return m_last_receive_tick; }
    [[nodiscard]] std::optional<int64_t> LastSendTick() const { return m_last_send_tick; }

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void EnsureSubscribed();
    void Check(float delta);

    int64_t m_last_receive_tick = 0;
    std::optional<int64_t> m_last_send_tick;
    double m_tick_time = 0.0;
    engine::Ref<NetworkDispatcher> m_subscribed_to;
    Multicast<>::Ticket m_ticket = 0;
};

}  // namespace arpg::net
