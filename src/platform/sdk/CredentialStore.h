#pragma once
// The platform's protected store of secrets (the remembered password): put, get
// and erase one secret per account name. Secrets never reach the log; failures
// carry a reason in LastError() that names the file, never the secret. One
// instance per user data folder, owned by app/; main thread only.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace arpg::sdk {

class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    // The app's credential store, null until app/ (or a test) installs one.
    static void Install(std::unique_ptr<CredentialStore> store);
    [[nodiscard]] static CredentialStore* Current();

    // False when the secret could not be kept (LastError says why). An empty
    // account name is refused.
    [[nodiscard]] bool Put(std::string_view account, std::string_view secret);
    // The secret, or nullopt when there is none or it cannot be read; the two
    // differ by LastError() being empty for "none".
    [[nodiscard]] std::optional<std::string> Get(std::string_view account);
    // True when the account holds no secret afterwards.
    [[nodiscard]] bool Erase(std::string_view account);

    [[nodiscard]] const std::string& LastError() const { return lastError_; }

    // Longest account name and secret accepted, in bytes.
    static constexpr size_t kMaxAccountBytes = 256;
    static constexpr size_t kMaxSecretBytes = 4096;

protected:
    // Each hook returns an error text, or nullopt on success.
    virtual std::optional<std::string> DoPut(std::string_view account, std::string_view secret) = 0;
    // Sets `secret` when the account has one.
    virtual std::optional<std::string> DoGet(std::string_view account,
                                             std::optional<std::string>& secret) = 0;
    virtual std::optional<std::string> DoErase(std::string_view account) = 0;

private:
    bool Fail(std::string error);
    std::string lastError_;
};

}  // namespace arpg::sdk
