/*
 * Runs the shared flows of the mage's scripts and builds all six handlers. A copy spell takes its
 * rates from a virtual, hits through MageSpell, adds its extras and ends with the copy roll; a
 * lasting self-buff is attached to the caster and a virtual writes its arguments. The two meet in
 * the copy buff: 3005 writes the chance and share that the copy spells' hits use.
 */
#include "battle/skills/ProfessionScripts.h"

#include "battle/skills/MageScripts.h"
#include "battle/skills/SkillCopy.h"
#include "model/BattleRole.h"

namespace arpg::battle::skills {

namespace {

// Longer than any battle: such a buff ends when the next battle set-up gives a new state.
constexpr int32_t kLastsTheBattleMs = 99999000;

}  // namespace

std::optional<SkillResult> CopySpell::doSkillAction(model::BattleRole* battleRole,
                                                    model::BattleRole* targetRole, int32_t /*index*/,
                                                    model::BattleRole* /*zh*/) {
    SkillResult result;
    if (!battleRole || !targetRole) return result;
    // For 3002 at level 10 the rates are 22000 + 10 * 100 = 23000, 15 + 10 * 10 = 115 fixed and
    // 600 + 10 * 45 = 1050 of the armour.
    result =
        MageSpell::CopiedHit(*battleRole, *targetRole, skillId_, Rates(battleRole->GetSkillLv(skillId_)));
    AfterHit(result, *targetRole);
    // Has to follow CopiedHit, which reads the mark: a mark set by this roll must not turn the hit
    // that set it into a copy.
    SkillCopy::After(*battleRole, skillId_, rolls_);
    return result;
}

std::optional<SkillResult> LastingSelfBuff::doSkillAction(model::BattleRole* battleRole,
                                                          model::BattleRole* /*targetRole*/,
                                                          int32_t /*index*/, model::BattleRole* /*zh*/) {
    if (!battleRole) return SkillResult{};
    // Without a buff there is nothing to write to, and the cast ends with the same empty result.
    if (model::BattleBuff* buff = battleRole->attachBuff(buff_, kLastsTheBattleMs, false))
        Write(*buff, *battleRole, battleRole->GetSkillLv(skillId_));
    return SkillResult{};
}

// The copy spells are built with their default generator, RandomSource::Run(), and keep only a
// reference to it, so it must outlive them.
std::unique_ptr<SkillHandler> MakeMageScript(int32_t scriptId) {
    switch (scriptId) {
        case SkillHandler_3001::SkillId:
            return std::make_unique<SkillHandler_3001>();
        case SkillHandler_3002::SkillId:
            return std::make_unique<SkillHandler_3002>();
        case SkillHandler_3003::SkillId:
            return std::make_unique<SkillHandler_3003>();
        case SkillHandler_3004::SkillId:
            return std::make_unique<SkillHandler_3004>();
        case SkillHandler_3005::SkillId:
            return std::make_unique<SkillHandler_3005>();
        case SkillHandler_3006::SkillId:
            return std::make_unique<SkillHandler_3006>();
        default:
            return nullptr;
    }
}

}  // namespace arpg::battle::skills
