#pragma once
// The challenge-floor tab of the map screen.
// A scene singleton; so far only the redraws the replies ask for. Main thread only.

#include "platform/engine/Singleton.h"
#include "screens/RedrawLog.h"

namespace arpg::screens {

class UIPVE : public engine::Singleton<UIPVE> {
public:
    void FlushTiaoZhanMap() { redraws.Note("FlushTiaoZhanMap"); }

    RedrawLog redraws;
};

}  // namespace arpg::screens
