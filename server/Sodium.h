#pragma once
// libsodium start-up and the random values the servers hand out (tokens,
// generated account names and passwords). Thread-safe.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace arpg::server {

// Initialises libsodium once; throws std::runtime_error when it cannot start.
void EnsureSodium();

// `byteCount` bytes from the system's secure generator, as lower-case hex.
[[nodiscard]] std::string RandomHex(std::size_t byteCount);

// `length` characters drawn uniformly from `alphabet` (not empty).
[[nodiscard]] std::string RandomText(std::size_t length, std::string_view alphabet);

}  // namespace arpg::server
