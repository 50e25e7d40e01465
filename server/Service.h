#pragma once
// One side of the server (login or game) as the network loop sees it: packets in,
// replies out. Called on the server's service thread only; an outcome's offloaded
// work runs on the hash pool instead.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "net/transport/QvNwkPacket.h"

namespace arpg::server {

struct ServiceOutcome {
    std::vector<transport::QvNwkPacket> replies;  // sent on the packet's channel, in order
    bool dropClient = false;                      // the packet was malformed: close its channel
    // Slow work (a password hash) that would hold every other client up: the server
    // runs it on its hash pool, not before `offloadAt` (server seconds, see
    // ServerClock::NowSeconds), and sends its outcome like this one. The channel's
    // later packets wait for it, so its replies keep their order.
    std::function<ServiceOutcome()> offload;
    double offloadAt = 0;
};

class Service {
public:
    virtual ~Service() = default;
    // For log lines: "login", "game".
    [[nodiscard]] virtual std::string_view Name() const = 0;
    // `packet` has its read offset at the payload and its channel id set.
    [[nodiscard]] virtual ServiceOutcome Handle(transport::QvNwkPacket& packet) = 0;
    virtual void OnChannelClosed(int32_t /*channel*/) {}
};

}  // namespace arpg::server
