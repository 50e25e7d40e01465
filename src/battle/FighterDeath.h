#pragma once
// The seam between a fighter's death and the battle manager: the fighter component
// handles what is its own (the summons' and monsters' objects go) and tells every
// subscriber which kind of fighter died; the manager subscribes and does the rest (the
// arena and challenge ends, the death overlay, the kill report and the spawn queue).
// Subscriptions are process-wide and cleared by the engine context's reset; main
// thread only.

#include <cstdint>
#include <functional>

namespace arpg::battle {

class Status;

// Which kind of fighter died, told by its engine tag.
enum class FighterSide {
    Hero,      // "Player": the object stays
    Opponent,  // "PlayerPVP": the arena opponent
    Summon,    // "Ally", "AllyPVP": already destroyed
    Monster,   // any other tag ("Enemy"): already destroyed
};

class FighterDeath {
public:
    using Handler = std::function<void(Status& fighter, FighterSide side)>;

    // Handlers run in subscription order; the id unsubscribes.
    static uint64_t Subscribe(Handler handler);
    static void Unsubscribe(uint64_t id);
    // Called once per fighter by Status::Death.
    static void Raise(Status& fighter, FighterSide side);
};

}  // namespace arpg::battle
