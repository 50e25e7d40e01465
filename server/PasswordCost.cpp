/*
 * Both presets are libsodium's own constants, so their costs follow the headers the server is
 * built with.
 */
#include "server/PasswordCost.h"

#include <sodium.h>

namespace arpg::server {

PasswordCost PasswordCost::Interactive() {
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

PasswordCost PasswordCost::Fast() {
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

}  // namespace arpg::server
