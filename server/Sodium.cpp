/*
 * Draws random strings from libsodium's generator, as hex or from a given alphabet; both helpers
 * initialise the library themselves, so callers need no start-up step.
 */
#include "server/Sodium.h"

#include <sodium.h>

#include <stdexcept>
#include <string_view>
#include <vector>

namespace arpg::server {

void EnsureSodium() {
    // sodium_init is itself thread-safe and cheap after the first call.
    if (sodium_init() < 0) throw std::runtime_error("libsodium failed to start");
}

std::string RandomHex(std::size_t byteCount) {
    EnsureSodium();
    std::vector<unsigned char> bytes(byteCount);
    randombytes_buf(bytes.data(), bytes.size());
    // sodium_bin2hex also writes a terminating NUL, which pop_back removes: 16 bytes take 33
    // characters and return 32.
    std::string hex(byteCount * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
    hex.pop_back();
    sodium_memzero(bytes.data(), bytes.size());
    return hex;
}

std::string RandomText(std::size_t length, std::string_view alphabet) {
    EnsureSodium();
    std::string text;
    text.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        // randombytes_uniform avoids the bias a plain modulo would give when the alphabet size is
        // not a power of two.
        text.push_back(alphabet[randombytes_uniform(static_cast<uint32_t>(alphabet.size()))]);
    }
    return text;
}

}  // namespace arpg::server
