#pragma once
// The store's login kit: configuration, the current store user, login with the
// store account, play-time statistics, the anti-addiction check (may this user
// play now?), the update check and the store's entry button. Asynchronous
// answers arrive inside Tick, on the thread that calls Tick (the main thread),
// never inside the call that asked. One instance per app, owned by app/.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace arpg::sdk {

// Error codes of the kit.
inline constexpr int32_t kStoreLoginCancelled = 80002;  // the player closed the login
inline constexpr int32_t kStoreNotConfigured = -1;
inline constexpr int32_t kStoreLocalFailure = -2;  // the kit's own storage failed

// Results of the anti-addiction check.
inline constexpr int32_t kAntiAddictionMayPlay = 500;
inline constexpr int32_t kAntiAddictionSwitchAccount = 1001;
inline constexpr int32_t kAntiAddictionCannotPlayNow = 1030;
inline constexpr int32_t kAntiAddictionTimeLimited = 1050;
inline constexpr int32_t kAntiAddictionCheckAgain = 9002;

struct StoreKitConfig {
    std::string clientId;
    std::string clientToken;
    std::string serviceAddress;
    std::string region;  // "mainland-china" for the mainland service
};

struct StoreUser {
    std::string objectId;  // the user's id at the store
    std::string nickname;
    std::string avatar;
};

struct StoreKitError {
    int32_t code = 0;
    std::string message;
};

using StoreLoginResult = std::variant<StoreUser, StoreKitError>;

struct AntiAddictionConfig {
    std::string gameId;
    bool showSwitchAccount = true;
};

using AntiAddictionHandler = std::function<void(int32_t code, const std::string& message)>;

class StoreKit {
public:
    virtual ~StoreKit() = default;

    // The app's store kit, null until app/ (or a test) installs one. While
    // installed, the frame loop ticks it with the unscaled frame time (the
    // "store-kit" system of the Network phase). Installing null removes it.
    static void Install(std::unique_ptr<StoreKit> kit);
    [[nodiscard]] static StoreKit* Current();

    // Client id and token must be set; false (logged) otherwise.
    [[nodiscard]] bool Configure(const StoreKitConfig& config);
    [[nodiscard]] bool Configured() const { return configured_; }
    [[nodiscard]] const StoreKitConfig& Config() const { return config_; }
    void SetLanguageAutomatic() { languageAutomatic_ = true; }
    void SetPlayTimeStatistics(bool on) { playTimeStatistics_ = on; }
    [[nodiscard]] bool PlayTimeStatistics() const { return playTimeStatistics_; }

    // Answers with the logged-in store user, or nullopt when nobody is.
    void CurrentUser(std::function<void(std::optional<StoreUser>)> done);
    // The store's login; an error carries its code (kStoreLoginCancelled, ...).
    void Login(std::function<void(StoreLoginResult)> done);
    void Logout();

    // The handler hears every result of the checks started afterwards.
    void InitAntiAddiction(const AntiAddictionConfig& config, AntiAddictionHandler handler);
    // The manager's game id, set after the set-up.
    void SetAntiAddictionGameId(std::string gameId) { antiAddictionGameId_ = std::move(gameId); }
    [[nodiscard]] const std::string& AntiAddictionGameId() const { return antiAddictionGameId_; }
    // Runs the check for a user id (as a store user); the answer goes to the handler.
    void StartAntiAddiction(std::string_view userId, bool asStoreUser = true);

    void InitUpdates(std::string_view clientId, std::string_view clientToken);
    // Answers whether a newer version is offered.
    void CheckForUpdate(std::function<void(bool)> done);
    void ShowEntryButton(bool visible) { entryButtonVisible_ = visible; }
    [[nodiscard]] bool EntryButtonVisible() const { return entryButtonVisible_; }

    // Advances the kit's clock by dt seconds and delivers the answers due.
    void Tick(float dt);

protected:
    // Backends answer at once; the base delivers after AnswerDelay() seconds.
    virtual std::optional<StoreUser> DoCurrentUser() = 0;
    virtual StoreLoginResult DoLogin() = 0;
    virtual void DoLogout() = 0;
    virtual StoreKitError DoAntiAddiction(std::string_view userId) = 0;
    virtual bool DoUpdateAvailable() = 0;
    [[nodiscard]] virtual float AnswerDelay() const { return 0.0f; }

private:
    void Later(std::function<void()> call);

    struct Pending {
        double due = 0.0;
        std::function<void()> call;
    };

    bool configured_ = false;
    StoreKitConfig config_;
    bool languageAutomatic_ = false;
    bool playTimeStatistics_ = false;
    bool entryButtonVisible_ = false;
    bool updatesReady_ = false;
    AntiAddictionHandler antiAddiction_;
    std::string antiAddictionGameId_;
    double now_ = 0.0;
    std::vector<Pending> pending_;
};

}  // namespace arpg::sdk
