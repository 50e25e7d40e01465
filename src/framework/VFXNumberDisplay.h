#pragma once
// A floating number effect of the effect pool: it pops up at a point, drifts up
// a unit and gives itself back to its pool. Main thread only.

#include <string>
#include <string_view>

#include "framework/Pools.h"
#include "platform/engine/Component.h"

namespace arpg::framework {

class VFXNumberDisplay : public engine::Component {
public:
    static constexpr float kStepSeconds = 0.175f;

    PoolFxComponent* pool = nullptr;  // this object's pooled component; null keeps it out
    std::string text_number;          // the text mesh's text

    // Sets the text, places the object at (x, y, 0) at scale 1 and activates it;
    // scales to 1.2 and then to 0.8 (0.175 s each) while it rises a unit over
    // 0.35 s, then goes back to its pool. A running display is restarted.
    void Enable(float x, float y, std::string_view value);
};

}  // namespace arpg::framework
