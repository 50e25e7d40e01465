#pragma once
// The warrior's six skill scripts, 1001 to 1006: all deal physical damage, read the caster's
// effective level of their own skill and keep their tuning numbers in one table each. Made
// once by the skill registry and shared by every fighter; main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "battle/SkillHandler.h"
#include "model/RandomSource.h"

namespace arpg::battle::skills {

// The tuning numbers of each script, in declaration order, with the values every instance
// is made with. In 1/10000 for rates and shares, milliseconds for durations.
struct Args1001 {
    int32_t arg1 = 5000, arg6 = 50, arg2 = 7500, arg3 = 300, arg4 = 50, arg5 = 4;
};
struct Args1002 {
    int32_t arg1 = 15000, arg2 = 100, arg3 = 13, arg4 = 10, arg5 = 300, arg6 = 45;
};
struct Args1003 {
    int32_t arg1 = 7500, arg2 = 150, arg3 = 7500, arg4 = 30, arg5 = 40, arg6 = 7, arg7 = 5000;
};
// arg5 lies above every roll (9999 at most): every hit stuns.
struct Args1004 {
    int32_t arg1 = 45000, arg2 = 150, arg3 = 70, arg4 = 10, arg5 = 70000, arg6 = 2000;
};
struct Args1005 {
    int32_t arg1 = 500, arg2 = 5, arg3 = 5, arg4 = 1, arg5 = 5000, arg6 = 75, arg7 = 10;
};
struct Args1006 {
    int32_t arg1 = 5000, arg2 = 1100, arg3 = 100, arg4 = 46, arg5 = 13, arg6 = 500;  // arg6 unused
};

// One warrior script: `Id` is its script id and the skill whose level it reads. The scripts
// that roll (1001's proc, 1004's stun) take their rolls of 1 .. 9999 from `rolls`: the run's
// generator, or a test's script.
template <int32_t Id, typename Table>
class WarriorScript final : public SkillHandler {
public:
    static constexpr int32_t SkillId = Id;
    using Args = Table;
    static constexpr Args kArgs{};

    explicit WarriorScript(const Args& values = kArgs,
                           model::RandomSource& rolls = model::RandomSource::Run())
        : args(values), rolls_(rolls) {}
    [[nodiscard]] std::optional<SkillResult> doSkillAction(model::BattleRole* battleRole,
                                                           model::BattleRole* targetRole, int32_t index,
                                                           model::BattleRole* zh) override;
    [[nodiscard]] std::string GetSkillDesc(int32_t skiilLv) override;

    const Args args;

private:
    model::RandomSource& rolls_;
};

// Plain damage; on a proc (a roll below arg1 + L x arg6) the damage is multiplied by
// 1.75 + 0.03 L (the whole factor: no 1 is taken off) plus a fixed part. Its text shows only
// the chance's fixed part, and the share above the plain hit (75 %): kept as it is.
using SkillHandler_1001 = WarriorScript<1001, Args1001>;
// Damage that ignores a share of the target's armour.
using SkillHandler_1002 = WarriorScript<1002, Args1002>;
// Damage, then a bleed on the target whose amount a second damage computation gives.
using SkillHandler_1003 = WarriorScript<1003, Args1003>;
// The stun first (its roll and buff come before the hit's, so a missed hit still stuns),
// then the damage.
using SkillHandler_1004 = WarriorScript<1004, Args1004>;
// A self-buff: armour up on the caster and a heal of a share of its maximum life. Needs no
// target; its result stays the default.
using SkillHandler_1005 = WarriorScript<1005, Args1005>;
// The sword aura on the caster (renewed and stacked at every hit), then the damage.
using SkillHandler_1006 = WarriorScript<1006, Args1006>;

// Made in WarriorSkills.cpp, which holds each script's effect and text.
extern template class WarriorScript<1001, Args1001>;
extern template class WarriorScript<1002, Args1002>;
extern template class WarriorScript<1003, Args1003>;
extern template class WarriorScript<1004, Args1004>;
extern template class WarriorScript<1005, Args1005>;
extern template class WarriorScript<1006, Args1006>;

}  // namespace arpg::battle::skills
