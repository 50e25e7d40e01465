/*
 * Carries out the warrior's six skills and writes their descriptions. Each skill is a pair of free
 * functions, Act and Describe, overloaded on the type of its argument table, and the WarriorScript
 * template forwards its two methods to the pair its table selects. An Act reads the level from the
 * caster, scales the table's figures by it and, except in 1005, strikes through the standard hit
 * rules. Describe repeats the same level formulas for the level it is given, so a changed formula
 * has to be changed in both.
 */
#include "battle/skills/WarriorSkills.h"

#include <fmt/format.h>

#include "battle/skills/HitRules.h"
#include "battle/skills/SkillFigures.h"
#include "model/BattleRole.h"
#include "platform/runtime/Numbers.h"

namespace arpg::battle::skills {

namespace {

using model::BattleRole;
using model::Const;
constexpr auto kPhysical = model::BattleType::attackType::ATTACK_PHY;

// 1 .. 9999, as KelmRand::randInt(10000) draws it.
int32_t RollTenThousand(model::RandomSource& rolls) {
    // Callers test the roll with a strict "less than": a chance of 2500 passes on 1 to 2499, a
    // chance of 1 or less never passes, and 10000 always does.
    return rolls.RandomNumber(1, 10000);
}

std::optional<SkillResult> Act(const Args1001& args, model::RandomSource& rolls, BattleRole* battleRole,
                               BattleRole* targetRole) {
    constexpr int32_t SkillId = SkillHandler_1001::SkillId;
    // Checked before the roll, so a call without both fighters draws nothing from the generator.
    if (!battleRole || !targetRole) return SkillResult{};
    const int32_t L = battleRole->GetSkillLv(SkillId);
    // Without a proc both extras stay 0, which is the plain damage, just as AddRate(10000) is 0.
    float addRate = 0.0f;
    int32_t fixDmg = 0;
    // The chance grows by arg6 with each level, and one roll decides the rate and the fixed damage
    // together.
    if (RollTenThousand(rolls) < args.arg1 + L * args.arg6) {
        // The whole factor: a proc deals 1.75 + 0.03 L times the damage.
        addRate = Share(args.arg2) + Share(L * args.arg3);
        fixDmg = args.arg4 + L * args.arg5;
    }
    return HitRules::Standard().Strike(*battleRole, *targetRole, SkillId, kPhysical, addRate, fixDmg, 0.0f);
}

std::string Describe(const Args1001& args, int32_t L) {
    return fmt::format(
        "攻击时有额外[color=#ffff00]{0}[/color]%概率造成[color=#ffff00]{1}[/color]%*攻击力+ "
        "[color=#ffff00]{2}[/color]的伤害",
        Percent(args.arg1),
        runtime::FormatFixed(
            static_cast<float>(args.arg2) * 0.01f + static_cast<float>(L * args.arg3) * 0.01f, 2),
        args.arg4 + L * args.arg5);
}

// One strike does everything here, and the level scales all three figures. A rate of 12000 would
// go in as about +0.2 and an ignored share of 1500 as about -0.15; the minus sign is what lowers
// the armour. The generator is taken only to match the other overloads.
std::optional<SkillResult> Act(const Args1002& args, model::RandomSource&, BattleRole* battleRole,
                               BattleRole* targetRole) {
    constexpr int32_t SkillId = SkillHandler_1002::SkillId;
    if (!battleRole || !targetRole) return SkillResult{};
    const int32_t L = battleRole->GetSkillLv(SkillId);
    return HitRules::Standard().Strike(*battleRole, *targetRole, SkillId, kPhysical,
                                       AddRate(args.arg1 + L * args.arg2), args.arg3 + L * args.arg4,
                                       IgnoredArmour(args.arg5 + L * args.arg6));
}

std::string Describe(const Args1002& args, int32_t L) {
    constexpr int32_t SkillId = SkillHandler_1002::SkillId;
    // The target count comes from the skill row and not from the argument table; Act itself deals
    // with one target per call.
    return fmt::format("对前方扇形区域最多[color=#ffff00]{0}[/color]个目标", MultipleHit(SkillId)) +
           "造成攻击力[color=#ffff00]" + Percent(args.arg1 + L * args.arg2) + "%[/color]+" +
           fmt::format("[color=#ffff00]{0}[/color]伤害，", args.arg3 + L * args.arg4) +
           "并无视目标[color=#ffff00]" + Percent(args.arg5 + L * args.arg6) + "%[/color]护甲";
}

// Two separate damages come from one call: the strike, which lands at once and is what the caller
// gets back, and the bleed, which is only computed here and stored in the buff. The bleed is
// therefore fixed at the moment of the hit, from the fighters' values at that time.
std::optional<SkillResult> Act(const Args1003& args, model::RandomSource&, BattleRole* battleRole,
                               BattleRole* targetRole) {
    constexpr int32_t SkillId = SkillHandler_1003::SkillId;
    if (!battleRole || !targetRole) return SkillResult{};
    const int32_t L = battleRole->GetSkillLv(SkillId);
    SkillResult result = HitRules::Standard().Strike(*battleRole, *targetRole, SkillId, kPhysical,
                                                     AddRate(args.arg1 + L * args.arg2), 0, 0.0f);
    // The bleed per second: a damage of its own, with its own base draw and no critical.
    const auto bleed = static_cast<int32_t>(
        HitRules::Standard().Damage(*battleRole, *targetRole, SkillId, kPhysical,
                                    AddRate(args.arg3 + L * args.arg4), args.arg5 + L * args.arg6, 0.0f));
    // The strike's result is not consulted, so the bleed is attached whatever its roll gave. The
    // amount is assigned and not added: a new hit replaces the earlier figure, even by a smaller
    // one.
    if (model::BattleBuff* buff = targetRole->attachBuff(Const::buff::流血, args.arg7, false))
        buff->buffArg1 = bleed;
    return result;
}

std::string Describe(const Args1003& args, int32_t L) {
    constexpr int32_t SkillId = SkillHandler_1003::SkillId;
    return fmt::format("对周围最多[color=#ffff00]{0}[/color]个目标立即造成", MultipleHit(SkillId)) +
           "[color=#ffff00]" + Percent(args.arg1 + L * args.arg2) +
           "%[/color]攻击的伤害，并对目标造成流血效果，" +
           fmt::format("每秒造成攻击[color=#ffff00]{0}[/color]%+[color=#ffff00]{1}[/color]伤害",
                       Percent(args.arg3 + L * args.arg4), args.arg5 + L * args.arg6) +
           "，持续[color=#ffff00]" + Seconds(args.arg7) + "[/color]秒";
}

std::optional<SkillResult> Act(const Args1004& args, model::RandomSource& rolls, BattleRole* battleRole,
                               BattleRole* targetRole) {
    constexpr int32_t SkillId = SkillHandler_1004::SkillId;
    if (!battleRole || !targetRole) return SkillResult{};
    const int32_t L = battleRole->GetSkillLv(SkillId);
    // The stun is rolled and attached before the hit is, so a missed hit stuns all the same.
    bool stunned = false;
    // The chance and the duration have no level term; levels raise only the damage. The flag stays
    // false when the roll passes but attachBuff gives no buff, so the result never reports a stun
    // that was not attached.
    if (RollTenThousand(rolls) < args.arg5)
        stunned = targetRole->attachBuff(Const::buff::眩晕, args.arg6, false) != nullptr;
    SkillResult result =
        HitRules::Standard().Strike(*battleRole, *targetRole, SkillId, kPhysical,
                                    AddRate(args.arg1 + L * args.arg2), args.arg3 + L * args.arg4, 0.0f);
    // Has to wait until after Strike, which supplies the whole result; a mark made earlier would
    // have nowhere to stay.
    if (stunned) result.buff = Const::buff::眩晕;
    return result;
}

std::string Describe(const Args1004& args, int32_t L) {
    return "造成[color=#ffff00]" + Percent(args.arg1 + L * args.arg2) + "[/color]%攻击力" +
           fmt::format("+[color=#ffff00]{0}[/color]伤害，", args.arg3 + L * args.arg4) + "[color=#ffff00]" +
           Percent(args.arg5) + "[/color]%几率眩晕目标[color=#ffff00]" + Seconds(args.arg6) + "[/color]秒";
}

// Works on the caster alone, so a missing target is no reason to stop. The armour buff and the
// heal are independent: the heal is given even when no buff could be attached.
std::optional<SkillResult> Act(const Args1005& args, model::RandomSource&, BattleRole* battleRole,
                               BattleRole*) {
    constexpr int32_t SkillId = SkillHandler_1005::SkillId;
    if (!battleRole) return SkillResult{};
    const int32_t L = battleRole->GetSkillLv(SkillId);
    // Both arguments are written in full at each cast, so casting again does not add the raises
    // up; a higher level simply replaces the figures.
    if (model::BattleBuff* buff = battleRole->attachBuff(Const::buff::护甲, args.arg5, false)) {
        buff->buffArg1 = args.arg1 + L * args.arg2;  // armour raised by that many 1/10000
        buff->buffArg2 = args.arg3 + L * args.arg4;  // plus that many points
    }
    // The share is of the maximum and not of the missing health, and the fraction is dropped: a
    // rate of 5000 on a maximum of 3001 gives 1500.5 and heals 1500.
    const float heal = Share(args.arg6 + L * args.arg7) * static_cast<float>(battleRole->maxHp);
    battleRole->setHp(battleRole->hp + runtime::ToInt64(heal));
    // Nothing was struck, so the result stays empty; the heal is not reported in it.
    return SkillResult{};
}

std::string Describe(const Args1005& args, int32_t L) {
    return "提升自身护甲[color=#ffff00]" + Percent(args.arg1 + L * args.arg2) + "[/color]%+" +
           fmt::format("[color=#ffff00]{0}[/color]护甲", args.arg3 + L * args.arg4) + "持续[color=#ffff00]" +
           Seconds(args.arg5) + "[/color]秒，并立即回复[color=#ffff00]" + Percent(args.arg6 + L * args.arg7) +
           "[/color]%最大生命值";
}

std::optional<SkillResult> Act(const Args1006& args, model::RandomSource&, BattleRole* battleRole,
                               BattleRole* targetRole) {
    constexpr int32_t SkillId = SkillHandler_1006::SkillId;
    if (!battleRole || !targetRole) return SkillResult{};
    const int32_t L = battleRole->GetSkillLv(SkillId);
    // Renews the aura and adds a stack at every hit.
    (void)battleRole->attachBuff(Const::buff::剑气环绕, args.arg1, true);
    // Comes after the aura and does not affect it: the stack is added even if this strike misses.
    return HitRules::Standard().Strike(*battleRole, *targetRole, SkillId, kPhysical,
                                       AddRate(args.arg2 + L * args.arg3), args.arg4 + L * args.arg5, 0.0f);
}

std::string Describe(const Args1006& args, int32_t L) {
    // The number of blades is part of the text, unlike the other figures, which come from the
    // table; the text must be edited if that number changes.
    return "周围[color=#ffff00]3[/color]个剑气围绕旋转，持续[color=#ffff00]" + Seconds(args.arg1) +
           "[/color]秒，命中目标后造成[color=#ffff00]" + Percent(args.arg2 + L * args.arg3) +
           "[/color]%攻击力+" + fmt::format("[color=#ffff00]{0}[/color]伤害。", args.arg4 + L * args.arg5);
}

}  // namespace

// The type of `args` picks the Act overload at compile time, so a table without its own pair does
// not build. The index and the fourth role are not used by these skills.
template <int32_t Id, typename Table>
std::optional<SkillResult> WarriorScript<Id, Table>::doSkillAction(BattleRole* battleRole,
                                                                   BattleRole* targetRole, int32_t,
                                                                   BattleRole*) {
    return Act(args, rolls_, battleRole, targetRole);
}

template <int32_t Id, typename Table>
std::string WarriorScript<Id, Table>::GetSkillDesc(int32_t skiilLv) {
    return Describe(args, skiilLv);
}

// The template's bodies are visible only in this source file, so these lines produce the code that
// other files link against. A further skill needs its Act, its Describe and a line here; without
// the line its handler fails to link.
template class WarriorScript<1001, Args1001>;
template class WarriorScript<1002, Args1002>;
template class WarriorScript<1003, Args1003>;
template class WarriorScript<1004, Args1004>;
template class WarriorScript<1005, Args1005>;
template class WarriorScript<1006, Args1006>;

}  // namespace arpg::battle::skills
