#pragma once
// The AI of monsters and bosses: searches the hero and its companion every frame and
// goes for the nearest, patrols while idle when its template says so, wakes when hurt,
// casts the template's skills at random and shoots the template's projectiles with the
// "Enemy" side. Owned by its fighter object; main thread only.

#include "battle/AiSkeleton.h"

namespace arpg::battle {

class MonsterAi : public AiSkeleton {
public:
    MonsterAi();
    [[nodiscard]] static AiTraits MonsterTraits();
};

}  // namespace arpg::battle
