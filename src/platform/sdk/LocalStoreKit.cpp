#include "platform/sdk/LocalStoreKit.h"

#include <sodium.h>

#include <fmt/format.h>
#include <array>
#include <nlohmann/json.hpp>

#include "platform/runtime/Log.h"
#include "platform/sdk/PrivateFile.h"

namespace arpg::sdk {

namespace {

// store_account.json: {"objectId": text, "nickname": text, "avatar": text,
// "loggedIn": bool}. A file that does not read as that object is kept aside as
// store_account.json.corrupt, and no new account is made while that file is
// there: a new account is a new identity at the login server, and so a new
// character, which only the player may choose.
constexpr const char* kAccountFile = "store_account.json";

std::string NewObjectId() {
    std::array<unsigned char, 12> raw{};
    randombytes_buf(raw.data(), raw.size());
    std::string hex(raw.size() * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), raw.data(), raw.size());
    hex.pop_back();
    return hex;
}

}  // namespace

std::filesystem::path LocalStoreKit::AccountPath() const {
    return settings_.userDataFolder / kAccountFile;
}

std::filesystem::path LocalStoreKit::KeptAsidePath() const {
    std::filesystem::path aside = AccountPath();
    aside += ".corrupt";
    return aside;
}

std::string LocalStoreKit::KeptAsideAdvice() const {
    return fmt::format(
        "{} holds an unreadable store account; mend it and rename it to {}, or delete it to make a new "
        "account (a new character)",
        KeptAsidePath().string(), AccountPath().filename().string());
}

LocalStoreKit::AccountRead LocalStoreKit::ReadAccount() {
    const std::filesystem::path path = AccountPath();
    FileRead file = ReadPrivateFile(path);
    if (file.status == ReadStatus::Missing) {
        if (std::filesystem::exists(KeptAsidePath())) return {std::nullopt, KeptAsideAdvice()};
        return {};
    }
    if (file.status == ReadStatus::Failed) return {std::nullopt, file.error};
    const nlohmann::json j = nlohmann::json::parse(file.bytes, nullptr, /*allow_exceptions=*/false);
    const bool good = j.is_object() && j.contains("objectId") && j["objectId"].is_string() &&
                      !j["objectId"].get<std::string>().empty() &&
                      j.value("nickname", nlohmann::json()).is_string() &&
                      j.value("avatar", nlohmann::json("")).is_string() &&
                      j.value("loggedIn", nlohmann::json(false)).is_boolean();
    if (!good) {
        if (auto error = SetAside(path)) return {std::nullopt, *error};
        return {std::nullopt, KeptAsideAdvice()};
    }
    Account a;
    a.user.objectId = j["objectId"].get<std::string>();
    a.user.nickname = j["nickname"].get<std::string>();
    a.user.avatar = j.value("avatar", std::string());
    a.loggedIn = j.value("loggedIn", false);
    return {a, std::nullopt};
}

std::optional<std::string> LocalStoreKit::WriteAccount(const Account& account) {
    const nlohmann::json j = {{"objectId", account.user.objectId},
                              {"nickname", account.user.nickname},
                              {"avatar", account.user.avatar},
                              {"loggedIn", account.loggedIn}};
    return WritePrivateFile(AccountPath(), j.dump(2) + "\n");
}

std::optional<StoreUser> LocalStoreKit::DoCurrentUser() {
    const AccountRead read = ReadAccount();
    if (read.error) runtime::LogError("store kit: {}", *read.error);
    if (!read.account || !read.account->loggedIn) return std::nullopt;
    return read.account->user;
}

StoreLoginResult LocalStoreKit::DoLogin() {
    if (settings_.loginErrorCode != 0)
        return StoreKitError{settings_.loginErrorCode, settings_.loginErrorMessage};
    if (!SodiumReady()) return StoreKitError{kStoreLocalFailure, "the random source failed to start"};
    // An account that cannot be read stops the login: making a new one would
    // replace the player's identity without asking.
    const AccountRead read = ReadAccount();
    if (read.error) return StoreKitError{kStoreLocalFailure, *read.error};
    Account a;
    if (read.account) {
        a = *read.account;
    } else {
        a.user.objectId = NewObjectId();
        a.user.nickname = settings_.nickname;
    }
    a.loggedIn = true;
    if (auto error = WriteAccount(a)) return StoreKitError{kStoreLocalFailure, *error};
    return a.user;
}

void LocalStoreKit::DoLogout() {
    AccountRead read = ReadAccount();
    if (read.error) runtime::LogError("store kit: {}", *read.error);
    if (!read.account || !read.account->loggedIn) return;
    read.account->loggedIn = false;
    if (auto error = WriteAccount(*read.account)) runtime::LogError("store kit: {}", *error);
}

StoreKitError LocalStoreKit::DoAntiAddiction(std::string_view userId) {
    checkedUsers_.emplace_back(userId);
    const auto& answers = settings_.antiAddictionAnswers;
    if (answers.empty()) return {kAntiAddictionMayPlay, "may play"};
    const StoreKitError answer = answers[std::min(nextAnswer_, answers.size() - 1)];
    if (nextAnswer_ < answers.size()) ++nextAnswer_;
    return answer;
}

}  // namespace arpg::sdk
