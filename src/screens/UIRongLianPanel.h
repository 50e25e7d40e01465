#pragma once
// The smelting screen: pieces chosen to be smelted into smelt value.
// A scene singleton; so far only the redraws the replies ask for. Main thread only.

#include "platform/engine/Singleton.h"
#include "screens/RedrawLog.h"

namespace arpg::screens {

class UIRongLianPanel : public engine::Singleton<UIRongLianPanel> {
public:
    void Flush() { redraws.Note("Flush"); }

    RedrawLog redraws;
};

}  // namespace arpg::screens
