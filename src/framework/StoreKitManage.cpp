/*
 * Takes a player from the store login through the play-time check to the game's own account login.
 * Init has to run first, because it configures the kit and installs OnAntiAddictionResult, through
 * which the check's answers arrive. storeKitLogin then finds or logs in the store user, puts the
 * user id in AccountInfo::CacheName and starts the check; a result that allows play sends that id
 * and the device id to the connection controller. The steps are chained by callbacks, so each one
 * looks up the kit again instead of keeping a pointer.
 */
#include "framework/StoreKitManage.h"

#include <fmt/format.h>

#include <variant>

#include "framework/MessageExtension.h"
#include "net/AccountInfo.h"
#include "net/CommonNetwork.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Settings.h"
#include "platform/sdk/SdkSettings.h"
#include "platform/sdk/StoreKit.h"

namespace arpg::framework {

namespace {

constexpr const char* kSecondGameIdSetting = "storeKit.antiAddictionGameId";
constexpr const char* kLoginFailedText = "storekit 登录失败";

// Looks the kit up on every call, since the installed one can change, and logs a warning when
// there is none. Callers must handle null.
sdk::StoreKit* Kit() {
    sdk::StoreKit* kit = sdk::StoreKit::Current();
    if (!kit) runtime::LogWarn("storekit: no store login kit is installed");
    return kit;
}

void Stop(const std::string& reason) {
    StoreKitManage::OnLoginStopped().Raise(reason);
}

}  // namespace

void StoreKitManage::Init() {
    sdk::StoreKit* kit = Kit();
    if (!kit) return;
    // The configuration comes first because the calls below depend on it. The same client id and
    // token are used again for the update check.
    const sdk::StoreKitConfig config = sdk::StoreKitConfigFromConfig();
    // A refused configuration is logged by the kit; its calls then answer "not configured".
    (void)kit->Configure(config);
    kit->SetLanguageAutomatic();
    kit->SetPlayTimeStatistics(true);
    AntiAddictionInit();
    kit->InitUpdates(config.clientId, config.clientToken);
    kit->ShowEntryButton(true);
}

void StoreKitManage::AntiAddictionInit() {
    sdk::StoreKit* kit = Kit();
    if (!kit) return;
    sdk::AntiAddictionConfig config;
    config.gameId = runtime::Settings::GetText("storeKit.clientId");
    config.showSwitchAccount = true;
    // The handler is given here, once, and not with each check: StartAntiAddiction takes no
    // callback of its own.
    kit->InitAntiAddiction(config, &StoreKitManage::OnAntiAddictionResult);
    kit->SetAntiAddictionGameId(runtime::Settings::GetText(kSecondGameIdSetting));
}

net::Multicast<const std::string&>& StoreKitManage::OnLoginStopped() {
    // Built on first use, so a handler can be added at any point of start-up, and every caller
    // gets the same object.
    static net::Multicast<const std::string&> stopped;
    return stopped;
}

void StoreKitManage::storeKitLogin() {
    sdk::StoreKit* kit = Kit();
    if (!kit) {
        Stop("no store login kit is installed");
        return;
    }
    runtime::LogInfo("storekit  Login");
    // The answer comes through a callback, so storeKitLogin may return before anything is known
    // about the user.
    kit->CurrentUser([](std::optional<sdk::StoreUser> user) {
        if (user) {
            // Must be set before the check starts: its result carries only a code and a message,
            // and OnAntiAddictionResult takes the user id from here.
            net::AccountInfo::CacheName = user->objectId;
            runtime::LogInfo(" storekit 已登录");
            antiAddiction();
            return;
        }
        runtime::LogInfo("storekit  当前未登录");
        // The kit may have been replaced while the answer was on its way.
        sdk::StoreKit* current = sdk::StoreKit::Current();
        if (!current) {
            Stop("the store login kit was removed during the login");
            return;
        }
        current->Login([](const sdk::StoreLoginResult& result) {
            if (const auto* error = std::get_if<sdk::StoreKitError>(&result)) {
                runtime::LogInfo("encounter exception:{0} message:{1}", error->code, error->message);
                if (error->code == sdk::kStoreLoginCancelled) runtime::LogInfo("storekit 登录取消");
                runtime::LogInfo("storekit 登录失败");
                // Waiters get a plain reason for a cancel and the details otherwise: code 7 with
                // message timeout gives "the store login failed (code 7): timeout".
                Stop(error->code == sdk::kStoreLoginCancelled
                         ? std::string("the store login was cancelled")
                         : fmt::format("the store login failed (code {}): {}", error->code, error->message));
                return;
            }
            // The error case has returned above, so the result holds a user here.
            const auto& logged = std::get<sdk::StoreUser>(result);
            runtime::LogInfo("storekit login success:{0}", logged.objectId);
            net::AccountInfo::CacheName = logged.objectId;
            runtime::LogInfo("storekit 当前登录成功的用户是：");
            runtime::LogInfo("{}", logged.nickname);
            antiAddiction();
        });
    });
}

// Asks the kit for the user again instead of taking one as a parameter, so that
// OnAntiAddictionResult can also call it to repeat the check.
void StoreKitManage::antiAddiction() {
    sdk::StoreKit* kit = Kit();
    if (!kit) return;
    kit->CurrentUser([](std::optional<sdk::StoreUser> user) {
        sdk::StoreKit* current = sdk::StoreKit::Current();
        // The user may have logged out, or the kit may have been removed, between the login and
        // this answer.
        if (!user || !current) {
            runtime::LogInfo("storekit  未登录");
            Stop("no store user is logged in for the play-time check");
            return;
        }
        current->StartAntiAddiction(user->objectId, true);
        runtime::LogInfo("storekit  触发防沉迷");
    });
}

void StoreKitManage::OnAntiAddictionResult(int32_t code, const std::string& message) {
    switch (code) {
        // The braces are needed because deviceId is initialised inside the case and later labels
        // may not jump past it.
        case sdk::kAntiAddictionMayPlay: {
            const std::string deviceId = net::CommonNetwork::DeviceUniqueIdentifier();
            runtime::LogInfo("storekit 防沉迷成功");
            runtime::LogInfo("storekit 防沉迷成功 uid:{} nickName:{}", net::AccountInfo::CacheName, deviceId);
            if (auto* controller = net::CommonNetwork::Instance()) {
                // LoginAccount is called only with both ids filled. The player sees a message and
                // waiters get the reason; with both empty, the missing user id is the one
                // reported.
                if (net::AccountInfo::CacheName.empty() || deviceId.empty()) {
                    MessageExtension::DisplayMessage(kLoginFailedText);
                    Stop(net::AccountInfo::CacheName.empty() ? "the store gave no user id" : "no device id");
                    return;
                }
                controller->LoginAccount(net::AccountInfo::CacheName, deviceId);
            }
            break;
        }
        case sdk::kAntiAddictionSwitchAccount:
            runtime::LogInfo("切换账号");
            break;
        case sdk::kAntiAddictionCannotPlayNow:
            runtime::LogInfo("用户当前无法进行游戏");
            Stop(fmt::format("the play-time check does not let this user play now (code {}): {}", code,
                             message));
            break;
        case sdk::kAntiAddictionTimeLimited:
            runtime::LogInfo("当前用户玩游戏时长受限");
            Stop(fmt::format("the play-time check limits this user's time (code {}): {}", code, message));
            break;
        // Starts another round, whose result comes back to this same handler.
        case sdk::kAntiAddictionCheckAgain:
            antiAddiction();
            break;
        // Other codes have no effect beyond the log line below.
        default:
            break;
    }
    runtime::LogInfo("code: {0} error Message: {1}", code, message);
}

}  // namespace arpg::framework
