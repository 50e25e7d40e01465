#pragma once
// The shop screen and its daily purchase counts.
// A scene singleton; so far only the redraws the replies ask for. Main thread only.

#include "platform/engine/Singleton.h"
#include "screens/RedrawLog.h"

namespace arpg::screens {

class UIShopPanel : public engine::Singleton<UIShopPanel> {
public:
    void Flush() { redraws.Note("Flush"); }

    RedrawLog redraws;
};

}  // namespace arpg::screens
