#pragma once
// The hub of the game scene: battle display, ping, experience per minute and the
// once-a-second tick. A scene singleton; main thread only.

#include <cstdint>
#include <string>

#include "platform/engine/Singleton.h"

namespace arpg::screens {

class UIMain : public engine::Singleton<UIMain> {
public:
    // The ping text, "{0}ms".
    void ShowPing(int32_t ms);

    [[nodiscard]] const std::string& PingText() const { return pingText_; }

    // Experience gained on the map, for the per-minute display.
    void SetOnLine(int64_t exp) { onlineExp_ += exp; }
    // The offline-battle estimate of the entered map.
    void SetOffLine(int64_t exp) { offlineExp_ = exp; }
    // Restarts the map timer (a map was entered).
    void SetMaoStartTime() { ++mapTimerStarts_; }
    [[nodiscard]] int64_t OnlineExp() const { return onlineExp_; }
    [[nodiscard]] int64_t OfflineExp() const { return offlineExp_; }
    [[nodiscard]] int32_t MapTimerStarts() const { return mapTimerStarts_; }

    // The unlock state of one hub entry: the label under its button and whether
    // the button takes taps.
    struct Unlock {
        std::string label;
        bool enabled = false;
    };
    // Refreshes the challenge-floor and arena entries from the player's level:
    // unlocked at TiaoZanLimit and pvpLimit, else "{0}级解锁" and disabled.
    void CheckPvp();
    [[nodiscard]] const Unlock& ChallengeUnlock() const { return challenge_; }
    [[nodiscard]] const Unlock& ArenaUnlock() const { return arena_; }

private:
    std::string pingText_;
    int64_t onlineExp_ = 0;
    int64_t offlineExp_ = 0;
    int32_t mapTimerStarts_ = 0;
    Unlock challenge_;
    Unlock arena_;
};

}  // namespace arpg::screens
