#pragma once
// Password hashing for the login service: argon2id through libsodium. Only the
// encoded hash string (algorithm, parameters, salt and digest) is ever stored.
// Thread-safe: the functions keep no state.

#include <string>
#include <string_view>

#include "server/PasswordCost.h"

namespace arpg::server {

// Hashes `password` with a fresh random salt. Throws std::runtime_error when
// the system cannot give the memory the cost asks for.
[[nodiscard]] std::string HashPassword(std::string_view password, const PasswordCost& cost);

// Whether `password` matches an encoded hash made by HashPassword. A hash that
// is empty or not an argon2id string gives false.
[[nodiscard]] bool VerifyPassword(std::string_view encodedHash, std::string_view password);

}  // namespace arpg::server
