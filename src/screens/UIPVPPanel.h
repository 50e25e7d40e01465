#pragma once
// The arena screen: opponents and the day's fights.
// A scene singleton; so far only the redraws the replies ask for. Main thread only.

#include "platform/engine/Singleton.h"
#include "screens/RedrawLog.h"

namespace arpg::screens {

class UIPVPPanel : public engine::Singleton<UIPVPPanel> {
public:
    void Flush() { redraws.Note("Flush"); }
    void FlushData() { redraws.Note("FlushData"); }

    RedrawLog redraws;
};

}  // namespace arpg::screens
