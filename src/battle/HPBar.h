#pragma once
// The health and mana bars under a fighter: each frame the bars' material parameter
// "_Percentage" follows the fighter's hp and mp, 0.4 for an empty bar and 3.14 for a
// full one (the bar's shader maps that range onto its length). A component on a
// child of the fighter; main thread only.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SpriteRenderer.h"

namespace arpg::battle {

class Status;

class HPBar : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> HPbar;  // either may be absent
    engine::Ref<engine::SpriteRenderer> MPbar;
    Status* stat = nullptr;  // looked up each frame

    // v × 2.74 / max + 0.4 in single precision; a maximum of 0 or less gives the empty
    // bar, never an infinite or undefined value.
    [[nodiscard]] static float Percentage(int64_t value, int64_t maximum);

    void OnFrame() override;
};

}  // namespace arpg::battle
