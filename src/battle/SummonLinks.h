#pragma once
// The links between a fighter and the companion it summons, as the battle reads and
// writes them. The attack controller implements MinionOwner and the summon AIs
// implement CompanionMaster, each beside being a component; the skill objects and
// projectiles find them with GameObject::Get<...>(). Main thread only.

#include "platform/engine/Fwd.h"

namespace arpg::battle {

class Status;

// What a fighter's attack controller offers: the companion it summoned.
class MinionOwner {
public:
    virtual ~MinionOwner() = default;
    // The companion's object; null when none was summoned or it is gone (the controller
    // keeps it as a weak handle, so a dead companion reads as gone).
    [[nodiscard]] virtual engine::GameObject* MinionObject() const = 0;
    // The summon skill's new companion.
    virtual void SetMinion(engine::GameObject& companion) = 0;

    // The companion's fighter component, or null as above.
    [[nodiscard]] Status* MinionStatus() const;
};

// What a summoned companion's AI offers: the fighter it follows, and whether it dies
// once that fighter is gone.
class CompanionMaster {
public:
    virtual ~CompanionMaster() = default;
    virtual void SetMaster(engine::GameObject& master, bool deadIfNoMaster) = 0;
};

}  // namespace arpg::battle
