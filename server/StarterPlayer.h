#pragma once
// What a new character starts with: the first level of its profession, the skills that
// level allows, a small purse and the lowest map. Reads the config tables (GameTables
// must have loaded them); called on the server's network thread.

#include <cstdint>
#include <memory>
#include <string>

#include "model/PlayerData.h"

namespace arpg::server {

inline constexpr int32_t kStarterLevel = 1;
inline constexpr int64_t kStarterCoin = 1000;  // item 1002
inline constexpr int64_t kStarterGold = 100;   // item 1001

// Whether the profession is one a character may be made with: 1 to 3 with a role row.
[[nodiscard]] bool IsPlayableProfession(int32_t profession);

// A new player record. `playerId` is both the player's and the role's id on the wire;
// `nowOle` is the server's clock, which starts the day counters and marks the player as
// not advert-free. The bag and the storage start empty.
[[nodiscard]] std::unique_ptr<model::PlayerData> MakeStarterPlayer(int32_t playerId, const std::string& name,
                                                                   int32_t profession, double nowOle);

}  // namespace arpg::server
