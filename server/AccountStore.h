#pragma once
// The login service's accounts and tokens, kept in the server's SQLite file.
// One instance per database; every method is safe from any thread (an internal
// lock serialises the database, password hashing runs outside it).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/PasswordHash.h"

namespace arpg::server {

struct Account {
    int64_t id = 0;
    std::string storeUserId;  // empty for name-and-password accounts
    std::string name;         // empty for store accounts
    std::string deviceId;
    uint32_t lastServerId = 0;  // game server the account last entered; 0 = none
};

// One notice-board entry as the login service hands it out.
struct Notice {
    int32_t id = 0;
    int32_t type = 0;
    std::string title;
    std::string content;
    std::string time;
};

enum class LoginStatus { Ok, UnknownName, WrongPassword };
enum class RegisterStatus { Ok, NameTaken, InvalidName, InvalidPassword };

struct LoginResult {
    LoginStatus status = LoginStatus::UnknownName;
    Account account;  // filled when status is Ok; only its id for WrongPassword (for the log)
};

struct RegisterResult {
    RegisterStatus status = RegisterStatus::InvalidName;
    Account account;  // filled when status is Ok
};

struct RandomAccount {
    Account account;
    std::string password;  // the generated password, handed to the client once; only its hash is kept
};

class AccountStore {
public:
    // Opens (creating when missing, private to its owner) the database file, checks
    // it and brings its schema up to date. Throws std::runtime_error naming the file
    // when it cannot be opened, is damaged (left untouched then) or is not a
    // database of this server.
    AccountStore(const std::string& dbPath, PasswordCost cost);
    ~AccountStore();
    AccountStore(const AccountStore&) = delete;
    AccountStore& operator=(const AccountStore&) = delete;

    // Limits on what a client may register (UTF-16 code units for the name, bytes
    // for the password, which argon2id takes as bytes).
    static constexpr std::size_t kMaxNameUnits = 32;
    static constexpr std::size_t kMaxPasswordBytes = 128;
    static constexpr std::size_t kMaxStoreUserIdBytes = 256;

    // The account of a store user id, made on its first login. The id comes from
    // the client unproven: the local server trusts it.
    // An empty or overlong id gives nothing.
    [[nodiscard]] std::optional<Account> LoginByStoreUser(std::string_view storeUserId,
                                                          std::string_view deviceId);

    [[nodiscard]] LoginResult LoginByName(std::string_view name, std::string_view password);
    [[nodiscard]] RegisterResult Register(std::string_view name, std::string_view password,
                                          std::string_view deviceId);
    // A new account with a generated name and password.
    [[nodiscard]] RandomAccount CreateRandom(std::string_view deviceId);

    // A fresh random token for the account; it replaces the account's earlier
    // token. Only a digest of it is stored.
    [[nodiscard]] std::string IssueToken(int64_t accountId);
    [[nodiscard]] std::optional<Account> AccountOfToken(std::string_view token);

    void SetLastServer(int64_t accountId, uint32_t serverId);

    // Notices of one type, or of every type for type 0, oldest first.
    [[nodiscard]] std::vector<Notice> Notices(int32_t type);

    // A name as log lines give it when no account has it: 8 hex digits of its
    // BLAKE2b hash, so repeated tries of one name can be told apart without the
    // log keeping what a client typed.
    [[nodiscard]] static std::string NameDigest(std::string_view name);

    // Whether the text is acceptable as an account name (not empty, within the
    // limit, no control characters, no leading or trailing blank).
    [[nodiscard]] static bool IsValidName(std::string_view name);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace arpg::server
