#pragma once
// The makers of each profession's skill scripts, one file each, so the professions
// grow apart. A maker gives null for an id it has no script for; the registry then
// holds the base script there.

#include <cstdint>
#include <memory>

#include "battle/SkillHandler.h"

namespace arpg::battle::skills {

// Warrior 1001-1006.
[[nodiscard]] std::unique_ptr<SkillHandler> MakeWarriorScript(int32_t scriptId);
// Hunter 2001-2006.
[[nodiscard]] std::unique_ptr<SkillHandler> MakeHunterScript(int32_t scriptId);
// Mage 3001-3006.
[[nodiscard]] std::unique_ptr<SkillHandler> MakeMageScript(int32_t scriptId);

}  // namespace arpg::battle::skills
