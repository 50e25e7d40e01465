#include "battle/skills/SkillCopy.h"

#include "model/BattleRole.h"
#include "model/RandomSource.h"
#include "platform/runtime/Numbers.h"

namespace arpg::battle::skills {

namespace {

constexpr int32_t kRollRange = 10000;  // the roll is 1 .. 9999

}  // namespace

int64_t SkillCopy::Before(model::BattleRole& caster, int32_t skillId, int64_t dmg) {
    model::BattleBuff* copy = caster.getBuff(model::Const::buff::技能复制);
    if (!copy || copy->buffArg3 != skillId) return dmg;
    ++copy->buffArg4;
    // The share in single precision, truncated: the stored fights depend on it.
    return runtime::ToInt64(static_cast<float>(copy->buffArg2) * 0.0001f * static_cast<float>(dmg));
}

void SkillCopy::After(model::BattleRole& caster, int32_t skillId, model::RandomSource& rolls) {
    model::BattleBuff* copy = caster.getBuff(model::Const::buff::技能复制);
    if (!copy) return;
    if (rolls.RandomNumber(1, kRollRange) < copy->buffArg1) copy->buffArg3 = skillId;
}

}  // namespace arpg::battle::skills
