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
    Unlock challenge_;
    Unlock arena_;
};

}  // namespace arpg::screens
