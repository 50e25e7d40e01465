#pragma once
// The one process-wide holder of the logged-in player's data: the player, the arena
// opponent's copy, the offline reward and the shop's day counts. The login reply creates it
// and it lives for the rest of the process. Main thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "model/GamePlayer.h"
#include "model/OfflineAward.h"
#include "platform/runtime/DateTime.h"

namespace arpg::model {

class UserData {
public:
    UserData();

    // Null before the first login reply.
    [[nodiscard]] static UserData* Instance();
    // The instance, made when missing.
    static UserData& CreateInstance();
    // Drops the instance so a test starts without a logged-in player.
    static void ResetForTests();

    // A fresh logged-in player (each login reply replaces it and the offline reward).
    ::arpg::model::GamePlayer& NewGamePlayer();
    // Makes `player` the logged-in player, wired as NewGamePlayer's is.
    ::arpg::model::GamePlayer& SetGamePlayer(std::unique_ptr<::arpg::model::GamePlayer> player);

    // How the client subscribes its screens to each logged-in player's events; set once at its
    // start-up. Players made before it is set, and the arena opponent, stay unwired.
    using PlayerWiring = std::function<void(::arpg::model::GamePlayer&)>;
    static void SetPlayerWiring(PlayerWiring wiring);

    std::map<int32_t, int32_t> DayBuyCountDic;  // shop row id -> times bought today
    int32_t Day = 0;                            // the server day of DayBuyCountDic
    bool isLoadPlayer = false;
    std::unique_ptr<::arpg::model::GamePlayer> PVPGamePlayer;
    std::unique_ptr<::arpg::model::GamePlayer> GamePlayer;
    OfflineAward offlineAward;
    runtime::DateTime HpUseTime;  // last automatic potion use
    runtime::DateTime MpUseTime;
};

}  // namespace arpg::model
