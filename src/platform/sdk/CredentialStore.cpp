/*
 * Holds the installed credential store and puts shared checks around the hooks of the derived
 * class. Each put, get or erase clears the last error, checks the sizes, then runs its hook; an
 * error text from either step goes to the log and to LastError().
 */
#include "platform/sdk/CredentialStore.h"

#include "platform/runtime/Log.h"

namespace arpg::sdk {

namespace {

std::unique_ptr<CredentialStore>& Installed() {
    static std::unique_ptr<CredentialStore> store;
    return store;
}

}  // namespace

void CredentialStore::Install(std::unique_ptr<CredentialStore> store) {
    // Destroys the store installed before, so pointers obtained earlier from Current() end here.
    Installed() = std::move(store);
}

CredentialStore* CredentialStore::Current() {
    return Installed().get();
}

// Returns false so that callers can return its result directly. The text is logged, so hooks must
// keep secrets out of it.
bool CredentialStore::Fail(std::string error) {
    runtime::LogError("credential store: {}", error);
    lastError_ = std::move(error);
    return false;
}

bool CredentialStore::Put(std::string_view account, std::string_view secret) {
    lastError_.clear();
    if (account.empty() || account.size() > kMaxAccountBytes) return Fail("account name empty or too long");
    if (secret.size() > kMaxSecretBytes) return Fail("secret too long");
    if (auto error = DoPut(account, secret)) return Fail(std::move(*error));
    return true;
}

std::optional<std::string> CredentialStore::Get(std::string_view account) {
    lastError_.clear();
    if (account.empty() || account.size() > kMaxAccountBytes) {
        Fail("account name empty or too long");
        return std::nullopt;
    }
    // Stays empty when the hook succeeds without finding an entry.
    std::optional<std::string> secret;
    if (auto error = DoGet(account, secret)) {
        Fail(std::move(*error));
        return std::nullopt;
    }
    return secret;
}

bool CredentialStore::Erase(std::string_view account) {
    lastError_.clear();
    if (account.empty() || account.size() > kMaxAccountBytes) return Fail("account name empty or too long");
    if (auto error = DoErase(account)) return Fail(std::move(*error));
    return true;
}

}  // namespace arpg::sdk
