/*
 * Holds the account state that login, registration and the options share, partly in plain statics
 * and partly in one lazily built struct. A login caches its name and password here first, and a
 * separate save step copies them into the options as far as the remember settings allow. The token
 * kept here is what the network controller sends after the game connection comes up.
 */
#include "net/AccountInfo.h"

#include <optional>

#include "battle/GameManage2d.h"
#include "platform/runtime/ResetHooks.h"

namespace arpg::net {

namespace {

// The engine context's one reset (tests) clears it.
const runtime::ResetHook kReset{[] { AccountInfo::ResetForTests(); }};

}  // namespace

std::string AccountInfo::CacheName;
std::string AccountInfo::CachePassword;
int32_t AccountInfo::TribeInstID = 0;
int32_t AccountInfo::AccountID = 0;
double AccountInfo::ADVipDate = 0.0;
std::string AccountInfo::Token;
std::string AccountInfo::ChannelUid;
std::string AccountInfo::LastGameID;
bool AccountInfo::CurServerOffline = false;

namespace {

struct Lazy {
    std::unique_ptr<UserOption> option;
    std::optional<runtime::DateTime> lastSeeAdTime;
    Multicast<> onAccountCreate;
    Multicast<bool> onEnableSound;
    sdk::CredentialStore* credentials = nullptr;
};

// Built on the first call, so code that runs during static initialisation can use it whatever the
// order of the source files.
Lazy& L() {
    static Lazy lazy;
    return lazy;
}

}  // namespace

Multicast<>& AccountInfo::OnAccountCreate() {
    return L().onAccountCreate;
}
Multicast<bool>& AccountInfo::OnEnableSound() {
    return L().onEnableSound;
}

runtime::DateTime AccountInfo::LastSeeAdTime() {
    auto& l = L();
    // The first read fixes the time: later reads give the same value, not a newer now, until
    // SetLastSeeAdTime replaces it.
    if (!l.lastSeeAdTime) l.lastSeeAdTime = battle::GameManage2d::CurDateTime();
    return *l.lastSeeAdTime;
}

void AccountInfo::SetLastSeeAdTime(const runtime::DateTime& value) {
    L().lastSeeAdTime = value;
}

UserOption& AccountInfo::Option() {
    auto& l = L();
    if (!l.option) l.option = std::make_unique<UserOption>();
    return *l.option;
}

void AccountInfo::SetCredentialStore(sdk::CredentialStore* store) {
    L().credentials = store;
}

sdk::CredentialStore* AccountInfo::CredentialStore() {
    return L().credentials;
}

void AccountInfo::CacheAccountInfo(std::string_view name, std::string_view password) {
    CacheName = std::string(name);
    CachePassword = std::string(password);
}

// Call CacheAccountInfo first, since only the cached pair is looked at. A remember setting that is
// off overwrites the stored text with an empty one, so an older name or password does not linger.
void AccountInfo::SaveCachedNameAndPassword() {
    UserOption& option = Option();
    option.SetUsername(option.RememberAccount() ? std::string_view(CacheName) : std::string_view());
    option.SetPassword(option.RememberPassword() ? std::string_view(CachePassword) : std::string_view());
}

void AccountInfo::SaveTokenAndChannelID(std::string_view token, std::string_view uid,
                                        std::string_view lastGameId) {
    Token = std::string(token);
    ChannelUid = std::string(uid);
    LastGameID = std::string(lastGameId);
}

void AccountInfo::ResetForTests() {
    CacheName.clear();
    CachePassword.clear();
    TribeInstID = 0;
    AccountID = 0;
    ADVipDate = 0.0;
    Token.clear();
    ChannelUid.clear();
    LastGameID.clear();
    CurServerOffline = false;
    auto& l = L();
    // Destroying the object here makes the next Option() call build a new one.
    l.option.reset();
    l.lastSeeAdTime.reset();
    l.onAccountCreate.Clear();
    l.onEnableSound.Clear();
    l.credentials = nullptr;
    UserOption::ResetForTests();
}

}  // namespace arpg::net
