#pragma once
// The shop screen and its daily purchase counts.
// A scene singleton; so far only the redraws the replies ask for. Main thread only.

#include <cstdint>

#include "platform/engine/Singleton.h"
#include "screens/RedrawLog.h"

namespace arpg::screens {

class UIShopPanel : public engine::Singleton<UIShopPanel> {
public:
    // Shows the screen (the hub's menu button); so far it only counts the openings.
    void OpenPanel() { ++opens; }
    int32_t opens = 0;
    void Flush() { redraws.Note("Flush"); }

    RedrawLog redraws;
};

}  // namespace arpg::screens
