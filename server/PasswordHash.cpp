#include "server/PasswordHash.h"

#include <sodium.h>

#include <stdexcept>

#include "server/Sodium.h"

namespace arpg::server {

std::string HashPassword(std::string_view password, const PasswordCost& cost) {
    EnsureSodium();
    char out[crypto_pwhash_STRBYTES];
    // The explicit algorithm pins argon2id even if libsodium's default moves on.
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), cost.opsLimit, cost.memLimit,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw std::runtime_error("password hash: out of memory");
    }
    return std::string(out);
}

bool VerifyPassword(std::string_view encodedHash, std::string_view password) {
    EnsureSodium();
    static constexpr std::string_view kPrefix = crypto_pwhash_argon2id_STRPREFIX;
    if (encodedHash.size() >= crypto_pwhash_STRBYTES || encodedHash.substr(0, kPrefix.size()) != kPrefix) {
        return false;
    }
    // The verifier wants a NUL-terminated string; copy it into a bounded buffer.
    char stored[crypto_pwhash_STRBYTES] = {};
    encodedHash.copy(stored, encodedHash.size());
    return crypto_pwhash_str_verify(stored, password.data(), password.size()) == 0;
}

}  // namespace arpg::server
