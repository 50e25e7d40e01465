#pragma once
// The forge screen: pieces forged from smelt value.
// A scene singleton; so far only the redraws the replies ask for. Main thread only.

#include "platform/engine/Singleton.h"
#include "screens/RedrawLog.h"

namespace arpg::screens {

class UIEquipSmeltCreatePanel : public engine::Singleton<UIEquipSmeltCreatePanel> {
public:
    void Flush() { redraws.Note("Flush"); }

    RedrawLog redraws;
};

}  // namespace arpg::screens
