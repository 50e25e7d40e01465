#pragma once
// The game service: looks each packet up in its handler table (one file per area of the
// game under server/game) and sends what the handler answers. Owned by the Server;
// called on its network thread.

#include <cstdint>

#include "model/SeededRandomSource.h"
#include "server/AccountStore.h"
#include "server/GiftCodes.h"
#include "server/MailStore.h"
#include "server/PlayerStore.h"
#include "server/ServerClock.h"
#include "server/Service.h"
#include "server/game/GameContext.h"
#include "server/game/HandlerTable.h"

namespace arpg::server {

class GameService final : public Service {
public:
    // Longest character name, in UTF-16 code units (the rename request cuts at the same).
    static constexpr std::size_t kMaxRoleNameUnits = 12;

    // `serverId` is this game server's id in the login service's list. The config tables
    // are loaded before the service runs (GameTables). Every store must outlive the service.
    GameService(AccountStore& store, PlayerStore& players, const ServerClock& clock, uint32_t serverId,
                MailStore& mails, GiftCodes giftCodes = {});
    // The context refers to the service's own random source.
    GameService(const GameService&) = delete;
    GameService& operator=(const GameService&) = delete;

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
    model::SeededRandomSource random_;
    GameContext game_;
    HandlerTable handlers_;
};

}  // namespace arpg::server
