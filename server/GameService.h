#pragma once
// The game service, first steps: the token check that opens a session (10000),
// the heartbeat clock (100032/100033) and the notice board. Owned by the Server;
// called on its network thread.

#include <cstdint>
#include <unordered_map>

#include "server/AccountStore.h"
#include "server/ServerClock.h"
#include "server/Service.h"

namespace arpg::server {

class GameService final : public Service {
public:
    // `serverId` is this game server's id in the login service's list.
    GameService(AccountStore& store, const ServerClock& clock, uint32_t serverId);

    [[nodiscard]] std::string_view Name() const override { return "game"; }
    [[nodiscard]] ServiceOutcome Handle(transport::QvNwkPacket& packet) override;
    void OnChannelClosed(int32_t channel) override;

    // The account whose token the channel proved, or 0.
    [[nodiscard]] int64_t AccountOf(int32_t channel) const;

private:
    std::optional<transport::QvNwkPacket> ValidateLoginToken(transport::QvNwkPacket& request);
    transport::QvNwkPacket SyncDateTime(const transport::QvNwkPacket& request) const;

    AccountStore& store_;
    const ServerClock& clock_;
    uint32_t serverId_;
    std::unordered_map<int32_t, int64_t> sessions_;  // channel → account
};

}  // namespace arpg::server
