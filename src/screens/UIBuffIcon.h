#pragma once
// One slot of the hub's buff and skill lists: the slot's progress bar "时间" (time left of
// a buff, cool-down of a skill) and its loader "buff". A plain row view owned by the hub's
// slot maps; main thread only.

#include <cstdint>

#include "platform/ui/Fwd.h"

namespace arpg::model {
class BattleBuff;
}

namespace arpg::battle {
struct AttackSkillSetting;
}

namespace arpg::screens {

class UIBuffIcon {
public:
    UIBuffIcon(int32_t index, ui::Widget& row);

    // Shows a running buff; a buff without a row in the buff table keeps the last icon.
    void Show(const model::BattleBuff& buff);
    // Shows a castable skill and its cool-down.
    void Show(const battle::AttackSkillSetting& skill);
    void UShow();

    ui::ProgressBar* progressBar = nullptr;
    ui::Loader* icon = nullptr;
    int32_t index = 0;
    ui::Widget* obj = nullptr;

private:
    // The row whose icon the loader shows: the slots redraw every frame, the icon only
    // when it changes.
    const void* shown_ = nullptr;
};

}  // namespace arpg::screens
