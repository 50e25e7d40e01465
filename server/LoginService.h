#pragma once
// The login service: accounts (store user, name and password, registration,
// random), tokens, the game-server list and the notice board. Owned by the
// Server; called on its service thread. The requests that hash a password hand
// that part to the hash pool, which touches only the store and the throttle (both
// safe from any thread).

#include <optional>
#include <vector>

#include "server/AccountStore.h"
#include "server/LoginThrottle.h"
#include "server/Replies.h"
#include "server/ServerClock.h"
#include "server/Service.h"

namespace arpg::server {

class LoginService final : public Service {
public:
    LoginService(AccountStore& store, std::vector<GameServerEntry> servers, const ServerClock& clock);

    [[nodiscard]] std::string_view Name() const override { return "login"; }
    [[nodiscard]] ServiceOutcome Handle(transport::QvNwkPacket& packet) override;

private:
    // Each handler reads the request's payload and returns the acknowledgement,
    // or nothing when the payload is malformed.
    using Reply = std::optional<transport::QvNwkPacket>;
    Reply StoreUserLogin(transport::QvNwkPacket& request);
    // These three read the request here and leave the hash to the pool.
    ServiceOutcome NameLogin(transport::QvNwkPacket& request);
    ServiceOutcome CreateAccount(transport::QvNwkPacket& request);
    ServiceOutcome CreateRandomAccount(transport::QvNwkPacket& request);
    Reply UpdateNameAndPassword(transport::QvNwkPacket& request);
    Reply BindDevice(transport::QvNwkPacket& request);
    Reply ChangeSdkAccount(transport::QvNwkPacket& request);
    Reply ServerListByToken(transport::QvNwkPacket& request);
    // Token and server list: the body of every successful login.
    transport::QvNwkPacket LoginReply(const transport::QvNwkPacket& request, const Account& account);

    AccountStore& store_;
    std::vector<GameServerEntry> servers_;
    const ServerClock& clock_;
    LoginThrottle throttle_;
};

// The notice request is answered the same way by both services.
[[nodiscard]] std::optional<transport::QvNwkPacket> AnswerNoticeList(AccountStore& store,
                                                                     transport::QvNwkPacket& request);

}  // namespace arpg::server
