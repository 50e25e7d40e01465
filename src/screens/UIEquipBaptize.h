#pragma once
// The older baptize popup of a piece.
// A scene singleton; so far only the redraws the replies ask for. Main thread only.

#include "platform/engine/Singleton.h"
#include "screens/RedrawLog.h"

namespace arpg::screens {

class UIEquipBaptize : public engine::Singleton<UIEquipBaptize> {
public:
    void Flush() { redraws.Note("Flush"); }

    RedrawLog redraws;
};

}  // namespace arpg::screens
