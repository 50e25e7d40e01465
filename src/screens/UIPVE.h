#pragma once
// The map and challenge-floor selection screen: the selected map and the challenge
// list the challenge replies redraw. A scene singleton; main thread only. So far only
// what the replies call: each redraw is noted.

#include <cstdint>

#include "platform/engine/Singleton.h"
#include "screens/RedrawLog.h"

namespace arpg::screens {

class UIPVE : public engine::Singleton<UIPVE> {
public:
    // Redraws the challenge-floor list from the player state.
    void FlushTiaoZhanMap() { redraws.Note("FlushTiaoZhanMap"); }
    void ClosePanel() { open_ = false; }
    void OpenPanel() { open_ = true; }

    [[nodiscard]] bool IsOpen() const { return open_; }
    [[nodiscard]] int32_t ChallengeFlushes() const { return redraws.Count("FlushTiaoZhanMap"); }

    int32_t mapSelectId = 0;  // the selected map
    RedrawLog redraws;

private:
    bool open_ = false;
};

}  // namespace arpg::screens
