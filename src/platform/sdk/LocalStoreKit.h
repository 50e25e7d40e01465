#pragma once
// The local stand-in for the store's login kit: one local store account, made
// on the first login and kept in the user data folder so the same user id comes
// back every run (an unreadable account file stops the login rather than being
// replaced by a new identity); login failures, anti-addiction answers and the answer delay
// are settings, so tests drive every path. Owned by app/ or a test; main thread only.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/StoreKit.h"

namespace arpg::sdk {

struct LocalStoreKitSettings {
    std::filesystem::path userDataFolder;  // holds store_account.json
    std::string nickname = "Player";       // given to a new account
    float answerSeconds = 0.0f;            // delay of every asynchronous answer
    // 0: logins succeed; otherwise they fail with this code (kStoreLoginCancelled
    // plays the player closing the login).
    int32_t loginErrorCode = 0;
    std::string loginErrorMessage = "login failed";
    // The answers of successive anti-addiction checks; the last one repeats.
    std::vector<StoreKitError> antiAddictionAnswers{{kAntiAddictionMayPlay, "may play"}};
    bool updateAvailable = false;
};

class LocalStoreKit final : public StoreKit {
public:
    explicit LocalStoreKit(LocalStoreKitSettings settings) : settings_(std::move(settings)) {}

    // Changes apply to calls made afterwards.
    [[nodiscard]] LocalStoreKitSettings& Settings() { return settings_; }
    [[nodiscard]] std::filesystem::path AccountPath() const;
    // Where an unreadable account file is kept; while it is there, a login
    // fails naming it instead of making a new account.
    [[nodiscard]] std::filesystem::path KeptAsidePath() const;
    // The user ids the anti-addiction checks were started for, in order.
    [[nodiscard]] const std::vector<std::string>& CheckedUsers() const { return checkedUsers_; }

protected:
    std::optional<StoreUser> DoCurrentUser() override;
    StoreLoginResult DoLogin() override;
    void DoLogout() override;
    StoreKitError DoAntiAddiction(std::string_view userId) override;
    bool DoUpdateAvailable() override { return settings_.updateAvailable; }
    [[nodiscard]] float AnswerDelay() const override { return settings_.answerSeconds; }

private:
    struct Account {
        StoreUser user;
        bool loggedIn = false;
    };
    // No account and no error: none was made yet. An error names the file.
    struct AccountRead {
        std::optional<Account> account;
        std::optional<std::string> error;
    };
    [[nodiscard]] AccountRead ReadAccount();
    [[nodiscard]] std::string KeptAsideAdvice() const;
    [[nodiscard]] std::optional<std::string> WriteAccount(const Account& account);

    LocalStoreKitSettings settings_;
    size_t nextAnswer_ = 0;
    std::vector<std::string> checkedUsers_;
};

}  // namespace arpg::sdk
