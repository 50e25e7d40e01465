#pragma once
// Accounts and characters on the in-process server (LoopbackServer), made the way a client
// makes them: a token from the login service, then the token check and the character
// creation on a game connection of their own. Failures are recorded as test failures.

#include <cstdint>
#include <string>

#include "support/LoopbackServer.h"

namespace arpg::support {

// A token of `account` from the login service; empty when none came.
[[nodiscard]] std::string LoginToken(LoopbackServer& server, const std::string& account);

// A character of `profession` named `name` for `account`; its player id, or 0 when the
// server made none.
[[nodiscard]] int32_t MakeCharacter(LoopbackServer& server, const std::string& account,
                                    const std::string& name, int32_t profession);

}  // namespace arpg::support
