#pragma once
// The warrior of the headless battles: level 40 (every skill unlocked), all six skills learned
// at level 1; for the warrior's battle test and benchmark.

#include "battle/HeadlessBattle.h"

namespace arpg::battle::replay {

inline HeroSetup WarriorHero() {
    HeroSetup warrior;
    warrior.profession = 1;
    warrior.level = 40;
    warrior.name = "无名剑客";
    warrior.skills = {{1001, 1}, {1002, 1}, {1003, 1}, {1004, 1}, {1005, 1}, {1006, 1}};
    return warrior;
}

}  // namespace arpg::battle::replay
