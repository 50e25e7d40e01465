#pragma once
// The map and challenge-floor selection screen: the selected map and the challenge
// list the challenge replies redraw. A scene singleton; main thread only. So far only
// what the replies call: each redraw is counted.

#include <cstdint>

#include "platform/engine/Singleton.h"

namespace arpg::screens {

class UIPVE : public engine::Singleton<UIPVE> {
public:
    // Redraws the challenge-floor list from the player state.
    void FlushTiaoZhanMap() { ++challengeFlushes_; }
    void ClosePanel() { open_ = false; }
    void OpenPanel() { open_ = true; }

    [[nodiscard]] bool IsOpen() const { return open_; }
    [[nodiscard]] int32_t ChallengeFlushes() const { return challengeFlushes_; }

    int32_t mapSelectId = 0;  // the selected map

private:
    bool open_ = false;
    int32_t challengeFlushes_ = 0;
};

}  // namespace arpg::screens
