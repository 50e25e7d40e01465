#pragma once
// The player's profile: name, profession and balances.
// A scene singleton; so far only the redraws the replies ask for. Main thread only.

#include "platform/engine/Singleton.h"
#include "screens/RedrawLog.h"

namespace arpg::screens {

class UIPlayerInfo : public engine::Singleton<UIPlayerInfo> {
public:
    void Flush() { redraws.Note("Flush"); }

    RedrawLog redraws;
};

}  // namespace arpg::screens
