#pragma once
// The game service: the token check that opens a session and hands over the player
// (10000), character creation (0x64000002), the heartbeat clock (100032/100033) and the
// notice board. Owned by the Server; called on its network thread.

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "server/AccountStore.h"
#include "server/PlayerStore.h"
#include "server/ServerClock.h"
#include "server/Service.h"

namespace arpg::server {

class GameService final : public Service {
public:
    // Longest character name, in UTF-16 code units (the rename request cuts at the same).
    static constexpr std::size_t kMaxRoleNameUnits = 12;

    // `serverId` is this game server's id in the login service's list. The config tables
    // are loaded before the service runs (GameTables).
    GameService(AccountStore& store, PlayerStore& players, const ServerClock& clock, uint32_t serverId);

    [[nodiscard]] std::string_view Name() const override { return "game"; }
    [[nodiscard]] ServiceOutcome Handle(transport::QvNwkPacket& packet) override;
    void OnChannelClosed(int32_t channel) override;
    // Ends every session as if its channel closed (the server stops).
    void CloseAllSessions();

    // The account whose token the channel proved, or 0.
    [[nodiscard]] int64_t AccountOf(int32_t channel) const;

    // Whether the text may be a character name: valid UTF-8, 1 to kMaxRoleNameUnits units,
    // no control character, no blank at either end. The bad-word check is separate.
    [[nodiscard]] static bool IsValidRoleName(std::string_view name);

private:
    struct Session {
        int64_t accountId = 0;
        int32_t playerId = 0;  // 0 until the account's character entered
    };

    std::optional<transport::QvNwkPacket> ValidateLoginToken(transport::QvNwkPacket& request);
    std::optional<transport::QvNwkPacket> CreateTribe(transport::QvNwkPacket& request);
    transport::QvNwkPacket SyncDateTime(const transport::QvNwkPacket& request) const;
    void EndSession(const Session& session);

    AccountStore& store_;
    PlayerStore& players_;
    const ServerClock& clock_;
    uint32_t serverId_;
    std::unordered_map<int32_t, Session> sessions_;  // by channel
};

}  // namespace arpg::server
