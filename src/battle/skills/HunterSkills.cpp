/*
 * Computes what the hunter's skills do on a hit and the texts that describe them. Each
 * doSkillAction reads the caster's skill level, works out its figures with Linear, and passes them
 * to the shared HitRules or attaches buffs. Each GetSkillDesc repeats the same sums for the level
 * it is given, so a change to the constants reaches both fight and text, while a change to a
 * formula must be made in both places.
 */
#include "battle/skills/HunterSkills.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "battle/skills/SkillFigures.h"
#include "model/BattleRole.h"
#include "model/Const.h"

namespace arpg::battle::skills {

namespace {

using model::BattleRole;
using model::Const;
// One constant for damage and roll: 2003 passes the type to each separately, and the two must
// agree.
constexpr auto kPhysical = model::BattleType::attackType::ATTACK_PHY;

// a + level × b in 64 bits: bonus levels come from outside and must not overflow.
int64_t Linear(int32_t a, int32_t level, int32_t b) {
    return int64_t(a) + int64_t(level) * int64_t(b);
}

// Clamps instead of wrapping: 3000000000 becomes 2147483647, where a plain cast would give a
// negative number and turn a bonus into a penalty.
int32_t Narrow(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Milliseconds shown as seconds in the shortest form: 5000 is "5", 5250 "5.25".
std::string ShortSeconds(int32_t ms) {
    return fmt::format("{}", static_cast<float>(ms) * 0.001f);
}

constexpr const char* kOn = "[color=#ffff00]";
constexpr const char* kOff = "[/color]";

}  // namespace

template <>
std::optional<SkillResult> SkillHandler_2001::doSkillAction(BattleRole* battleRole, BattleRole* targetRole,
                                                            int32_t /*index*/, BattleRole* /*zh*/) {
    // A missing fighter gives a default result, not an empty optional; nothing is drawn or
    // applied.
    if (!battleRole || !targetRole) return SkillResult{};
    const int32_t lv = battleRole->GetSkillLv(SkillId);
    // At level 1, which a new companion starts with, the rate is 15000 + 100 = 15100 or 151%, the
    // fixed damage 18 + 12 = 30, and the ignored armour 300 + 45 = 345 or 3.45%.
    return rules_.Strike(*battleRole, *targetRole, SkillId, kPhysical,
                         AddRate(Linear(args.arg1, lv, args.arg2)), Narrow(Linear(args.arg3, lv, args.arg4)),
                         IgnoredArmour(Linear(args.arg5, lv, args.arg6)));
}

template <>
std::string SkillHandler_2001::GetSkillDesc(int32_t lv) {
    return fmt::format("造成{}{}{}%攻击+{}{}{}伤害，无视目标{}{}{}%护甲", kOn,
                       Percent(Linear(args.arg1, lv, args.arg2)), kOff, kOn, Linear(args.arg3, lv, args.arg4),
                       kOff, kOn, Percent(Linear(args.arg5, lv, args.arg6)), kOff);
}

template <>
std::optional<SkillResult> SkillHandler_2002::doSkillAction(BattleRole* battleRole, BattleRole* targetRole,
                                                            int32_t /*index*/, BattleRole* /*zh*/) {
    if (!battleRole || !targetRole) return SkillResult{};
    const int32_t lv = battleRole->GetSkillLv(SkillId);
    SkillResult result =
        rules_.Strike(*battleRole, *targetRole, SkillId, kPhysical, AddRate(Linear(args.arg1, lv, args.arg2)),
                      Narrow(Linear(args.arg3, lv, args.arg4)), 0.0f);
    // The knockback is only named in the result, whatever the roll gave; no buff is attached to
    // the target.
    result.buff = Const::buff::击退;
    return result;
}

template <>
std::string SkillHandler_2002::GetSkillDesc(int32_t lv) {
    // Numbered placeholders let the two colour tags be passed once and used around each figure.
    return fmt::format(
        "对最多{0}{1}{2}个目标造成造成{0}{3}{2}%*攻击+{0}{4}{2}伤害，可以贯穿目标，并击退一段距离", kOn,
        MultipleHit(SkillId), kOff, Percent(Linear(args.arg1, lv, args.arg2)),
        Linear(args.arg3, lv, args.arg4));
}

template <>
std::optional<SkillResult> SkillHandler_2003::doSkillAction(BattleRole* battleRole, BattleRole* targetRole,
                                                            int32_t /*index*/, BattleRole* /*zh*/) {
    if (!battleRole || !targetRole) return SkillResult{};
    const int32_t lv = battleRole->GetSkillLv(SkillId);
    SkillResult result;
    // Strike would roll at once, so the steps are called apart to have the amount for the bleed.
    // At level 10 the rate is 2000 + 240 = 2240 or 22.4%, and the fixed damage 18 + 20 = 38.
    result.dmg =
        rules_.Damage(*battleRole, *targetRole, SkillId, kPhysical, AddRate(Linear(args.arg1, lv, args.arg2)),
                      Narrow(Linear(args.arg3, lv, args.arg4)), 0.0f);
    // The bleed takes the damage as computed, before the roll: a critical raises the hit
    // alone, and a miss still leaves the bleed.
    if (model::BattleBuff* bleed = targetRole->attachBuff(Const::buff::流血, args.arg5, false))
        bleed->buffArg1 = Narrow(result.dmg);
    rules_.Land(result, *battleRole, *targetRole, SkillId, kPhysical);
    // The result has room for one buff and names the knockback; the bleed is already on the
    // target.
    result.buff = Const::buff::击退;
    return result;
}

template <>
std::string SkillHandler_2003::GetSkillDesc(int32_t lv) {
    return fmt::format(
        "对最多{0}{1}{2}个目标造成每秒{0}{3}{2}%攻击+{0}{4}{2}伤害，持续{0}{5}{2}"
        "秒，可以贯穿目标，并击退一段距离",
        kOn, MultipleHit(SkillId), kOff, Percent(Linear(args.arg1, lv, args.arg2)),
        Linear(args.arg3, lv, args.arg4), ShortSeconds(args.arg5));
}

// Static, so the summon object can ask for the share without a script instance. Level 10 gives
// 6000 + 600 = 6600, or 66%.
int32_t SkillHandler_2004::GetRate(int32_t lv) {
    return Narrow(Linear(arg1, lv, arg2));
}

std::optional<SkillResult> SkillHandler_2004::doSkillAction(BattleRole* battleRole, BattleRole* targetRole,
                                                            int32_t /*index*/, BattleRole* /*zh*/) {
    if (battleRole && targetRole) (void)battleRole->GetSkillLv(SkillId);
    return SkillResult{};
}

std::string SkillHandler_2004::GetSkillDesc(int32_t lv) {
    return fmt::format("召唤1个骷髅战士，召唤物额外增加的基础属性与角色攻击有关，具有英雄{}{}{}%的攻击和血量",
                       kOn, Percent(Linear(arg1, lv, arg2)), kOff);
}

template <>
std::optional<SkillResult> SkillHandler_2005::doSkillAction(BattleRole* battleRole, BattleRole* targetRole,
                                                            int32_t index, BattleRole* /*zh*/) {
    if (!battleRole || !targetRole) return SkillResult{};
    const int32_t lv = battleRole->GetSkillLv(SkillId);
    // The blow lands before the debuff is attached, so the third arrow's armour cut does not raise
    // its own damage, only that of later hits.
    SkillResult result =
        rules_.Strike(*battleRole, *targetRole, SkillId, kPhysical, AddRate(Linear(args.arg1, lv, args.arg2)),
                      Narrow(Linear(args.arg3, lv, args.arg4)), 0.0f);
    // Each arrow of the cast leaves its own debuff; later arrows leave none.
    Const::buff debuff = Const::buff::None;
    int32_t amount = 0;
    // Arrows count from 1. At level 10 the second cuts damage by 500 + 250 = 750 or 7.5%, the
    // third armour by 2000 + 250 = 2250 or 22.5%; the first arrow's slow is the same at every
    // level.
    switch (index) {
        case 1:
            debuff = Const::buff::减速;
            amount = args.arg5;
            break;
        case 2:
            debuff = Const::buff::减攻击;
            amount = Narrow(Linear(args.arg6, lv, args.arg7));
            break;
        case 3:
            debuff = Const::buff::减护甲;
            amount = Narrow(Linear(args.arg8, lv, args.arg9));
            break;
        default:
            // Any other index keeps the damage just dealt and skips the attaching below.
            return result;
    }
    if (model::BattleBuff* buff = targetRole->attachBuff(debuff, args.arg10, false)) buff->buffArg1 = amount;
    // Set even when the buff table has no such buff; the projectile ignores it.
    result.buff = debuff;
    return result;
}

template <>
std::string SkillHandler_2005::GetSkillDesc(int32_t lv) {
    const std::string lasting = ShortSeconds(args.arg10);
    // Count feeds only this text; the debuffs come from the three cases above, so raising it adds
    // no fourth one.
    return fmt::format(
        "连续射出{0}{1}{2}根箭，每个箭造成{0}{3}{2}%+{0}{4}{2}伤害，第一个减少{5}%移动速度，持续{6}秒，"
        "第二个减少{0}{7}%{2}攻击，持续{6}秒，，第三个减少{0}{8}%{2}护甲，持续{6}秒",
        kOn, args.Count, kOff, Percent(Linear(args.arg1, lv, args.arg2)), Linear(args.arg3, lv, args.arg4),
        Percent(args.arg5), lasting, Percent(Linear(args.arg6, lv, args.arg7)),
        Percent(Linear(args.arg8, lv, args.arg9)));
}

template <>
std::optional<SkillResult> SkillHandler_2006::doSkillAction(BattleRole* battleRole,
                                                            BattleRole* /*targetRole*/, int32_t /*index*/,
                                                            BattleRole* zh) {
    // The target is not looked at and may be null, as the skill hits nobody.
    if (!battleRole) return SkillResult{};
    const int32_t lv = battleRole->GetSkillLv(SkillId);
    // Worked out once from the hunter's level, so the companion gets the same raise whatever its
    // own level: at level 10, 3000 + 40 = 3040 or 30.4%.
    const int32_t raise = Narrow(Linear(args.arg1, lv, args.arg2));
    for (BattleRole* role : {battleRole, zh}) {
        // zh is null when there is no companion; the hunter is still buffed.
        if (!role) continue;
        if (model::BattleBuff* buff = role->attachBuff(Const::buff::召唤加强, args.arg3, false))
            buff->buffArg1 = raise;
    }
    return SkillResult{};
}

template <>
std::string SkillHandler_2006::GetSkillDesc(int32_t lv) {
    return fmt::format("你和你的宠物伤害提升{}{}%{}，持续{}{}{}秒", kOn,
                       Percent(Linear(args.arg1, lv, args.arg2)), kOff, kOn, Seconds(args.arg3), kOff);
}

}  // namespace arpg::battle::skills
