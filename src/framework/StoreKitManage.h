#pragma once
// The app's glue to the store login kit: configures it once at start-up, runs
// the store login from the login screen, starts the anti-addiction check for the
// logged-in store user and, when the check lets the user play, hands the store
// user id and the device id to the connection controller. Static; works on the
// installed kit (sdk::StoreKit::Current()) and does nothing without one. Main
// thread only: the kit answers inside its tick on the main thread.
//
// Settings of the client configuration it reads: storeKit.clientId (also the
// anti-addiction game id), storeKit.clientToken, storeKit.serviceAddress,
// storeKit.region (default "mainland-china"), storeKit.antiAddictionGameId (the
// anti-addiction manager's second game id).

#include <cstdint>
#include <string>

#include "net/Multicast.h"

namespace arpg::framework {

class StoreKitManage {
public:
    // Configures the kit, its anti-addiction module, its update check and shows
    // the store's entry button.
    static void Init();
    static void AntiAddictionInit();
    // The store login: the current store user, else a login with the store
    // account; then the anti-addiction check. Failures are logged and raise
    // OnLoginStopped.
    static void storeKitLogin();
    // Starts the anti-addiction check for the current store user.
    static void antiAddiction();
    static void updateVersion() {}

    // The anti-addiction module's result handler.
    static void OnAntiAddictionResult(int32_t code, const std::string& message);

    // Raised, with the reason, when the store login ends without handing a
    // user to the connection controller: no kit, a failed or cancelled login,
    // an account the kit cannot read, a user who may not play now. Nothing
    // follows it, so whoever waits for the login can stop waiting.
    [[nodiscard]] static net::Multicast<const std::string&>& OnLoginStopped();
};

}  // namespace arpg::framework
