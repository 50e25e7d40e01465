#pragma once
// A component of the boot scene whose start and per-frame steps do nothing.

#include "platform/engine/Component.h"

namespace arpg::framework {

class GameStart : public engine::Component {
public:
    void OnStart() override {}
    void OnFrame() override {}
};

}  // namespace arpg::framework
