#pragma once
// The recycling popup: sale by quality and the day's sale rate.
// A scene singleton; so far only the redraws the replies ask for. Main thread only.

#include "platform/engine/Singleton.h"
#include "screens/RedrawLog.h"

namespace arpg::screens {

class UISellMorePanel : public engine::Singleton<UISellMorePanel> {
public:
    void FlushSell() { redraws.Note("FlushSell"); }

    RedrawLog redraws;
};

}  // namespace arpg::screens
