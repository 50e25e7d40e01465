#pragma once
// The numbers the skill scripts hand the combat rules and show in their descriptions.
// A rate is in 1/10000; single precision on purpose, as every rate of the scripts: a
// seeded fight replays only with the same float steps. Stateless.

#include <cstdint>
#include <string>

#include "gamedata/SkillTables.h"
#include "platform/runtime/Numbers.h"

namespace arpg::battle::skills {

// A rate as a factor: 10000 is 1.
inline float Share(int64_t rate) {
    return static_cast<float>(rate) * 0.0001f;
}

// A damage rate as the rules' addRate: 10000 deals the plain damage.
inline float AddRate(int64_t rate) {
    return Share(rate) - 1.0f;
}

// The armorRate of a skill that ignores `share` of the target's armour.
inline float IgnoredArmour(int64_t share) {
    return -Share(share);
}

// A rate shown as a percentage with two decimals of the float itself: 7650 is "76.50".
inline std::string Percent(int64_t rate) {
    return runtime::FormatFixed(static_cast<float>(rate) * 0.01f, 2);
}

// Milliseconds shown as seconds with two decimals of the float itself: 5000 is "5.00".
inline std::string Seconds(int32_t ms) {
    return runtime::FormatFixed(static_cast<float>(ms) * 0.001f, 2);
}

// The skill row's target count (multipleHit); a skill without a row shows 0.
inline int32_t MultipleHit(int32_t skillId) {
    const auto* row = gamedata::Skill_CfgDBModel::Instance().Get(skillId);
    return row ? row->multipleHit : 0;
}

}  // namespace arpg::battle::skills
