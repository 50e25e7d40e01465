#pragma once
// The argon2id work factors of the login service's password hashes. Plain value.

#include <cstddef>

namespace arpg::server {

// Work factors of the hash. `Interactive` is the default for a real server;
// `Fast` (libsodium's minimum) keeps tests and the loopback fixture quick and
// still produces an argon2id hash that the verifier accepts.
struct PasswordCost {
    unsigned long long opsLimit;
    std::size_t memLimit;

    static PasswordCost Interactive();
    static PasswordCost Fast();
};

}  // namespace arpg::server
