#pragma once
// Text helpers of the equipment screens. Main thread only.

#include "platform/ui/Fwd.h"

namespace arpg::gamedata {
struct equipCfgEntity;
}

namespace arpg::screens {

// "name(quality name)" in the quality's colour (white for a quality without one).
void ShowQualityName(ui::TextField& text, const gamedata::equipCfgEntity& row);

}  // namespace arpg::screens
