#pragma once
// The running client's account data: the name and password of the next login (memory
// only), the token and the last game server, the role id, the advert times, and the
// stored options. Process-wide; main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "net/Multicast.h"
#include "net/UserOption.h"
#include "platform/runtime/DateTime.h"

namespace arpg::sdk {
class CredentialStore;
}

namespace arpg::net {

class AccountInfo {
public:
    // For the next login or registration request; the store kit puts its store user
    // id into CacheName. Never stored.
    static std::string CacheName;
    static std::string CachePassword;
    static int32_t TribeInstID;
    static int32_t AccountID;
    // End of the advert-free time, an OLE automation date.
    static double ADVipDate;
    static std::string Token;
    static std::string ChannelUid;
    static std::string LastGameID;
    static bool CurServerOffline;

    static Multicast<>& OnAccountCreate();
    static Multicast<bool>& OnEnableSound();

    // The next time a rewarded advert may be shown; the battle clock's now on first use.
    [[nodiscard]] static runtime::DateTime LastSeeAdTime();
    static void SetLastSeeAdTime(const runtime::DateTime& value);

    // The stored options, loaded on first use.
    [[nodiscard]] static UserOption& Option();

    // Where the remembered password is kept (app/ wires the platform's store; the
    // caller keeps it alive). Without one the password lives in memory for this run.
    static void SetCredentialStore(sdk::CredentialStore* store);
    [[nodiscard]] static sdk::CredentialStore* CredentialStore();

    static void CacheAccountInfo(std::string_view name, std::string_view password);
    // Username := CacheName when RememberAccount, else ""; Password := CachePassword
    // when RememberPassword, else "".
    static void SaveCachedNameAndPassword();
    static void SaveTokenAndChannelID(std::string_view token, std::string_view uid,
                                      std::string_view lastGameId);

    // Back to the start values (the credential store too); the options are loaded
    // again on next use.
    static void ResetForTests();
};

}  // namespace arpg::net
