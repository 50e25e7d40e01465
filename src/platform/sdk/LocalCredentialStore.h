#pragma once
// The local credential store: secrets encrypted with a secret-key box (fresh
// random nonce per entry) in an owner-only file of the user data folder, under
// a random key kept in a second owner-only file beside it. Owned by app/ or a
// test; main thread only.

#include <filesystem>

#include "platform/sdk/CredentialStore.h"

namespace arpg::sdk {

class LocalCredentialStore final : public CredentialStore {
public:
    explicit LocalCredentialStore(std::filesystem::path userDataFolder);

    [[nodiscard]] const std::filesystem::path& StorePath() const { return storePath_; }
    [[nodiscard]] const std::filesystem::path& KeyPath() const { return keyPath_; }

protected:
    std::optional<std::string> DoPut(std::string_view account, std::string_view secret) override;
    std::optional<std::string> DoGet(std::string_view account, std::optional<std::string>& secret) override;
    std::optional<std::string> DoErase(std::string_view account) override;

private:
    std::filesystem::path storePath_;
    std::filesystem::path keyPath_;
};

}  // namespace arpg::sdk
