#pragma once
// The hunter's six skill scripts. 2001 is the companion's own attack, 2002 a piercing,
// knocking shot, 2003 a shot that leaves a bleed of its own size, 2004 the summon (its
// companion's share of the caster's attributes), 2005 three arrows that each leave their
// own debuff, 2006 a damage buff on the hunter and its companion. All damage is
// physical. Each script keeps its tuning as a constant table made with the instance; a
// rate is in 1/10000 and of the form a + level × b. Stateless after construction and
// shared by every fighter; owned by the skill registry. Main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "battle/SkillHandler.h"
#include "battle/skills/HitRules.h"

namespace arpg::battle::skills {

// 2001: R = arg1 + L × arg2, fix = arg3 + L × arg4, ignores arg5 + L × arg6 of the armour.
struct Hunter2001Args {
    int32_t arg1, arg2, arg3, arg4, arg5, arg6;
};
inline constexpr Hunter2001Args kHunter2001{15000, 100, 18, 12, 300, 45};

// 2002: R = arg1 + L × arg2, fix = arg3 + L × arg4.
struct Hunter2002Args {
    int32_t arg1, arg2, arg3, arg4;
};
inline constexpr Hunter2002Args kHunter2002{18000, 120, 36, 25};

// 2003: R = arg1 + L × arg2, fix = arg3 + L × arg4; the bleed lasts arg5 ms.
struct Hunter2003Args {
    int32_t arg1, arg2, arg3, arg4, arg5;
};
inline constexpr Hunter2003Args kHunter2003{2000, 24, 18, 2, 5000};

// 2004: the companion's share arg1 + L × arg2.
struct Hunter2004Args {
    int32_t arg1, arg2;
};
inline constexpr Hunter2004Args kHunter2004{6000, 60};

// 2005: Count arrows; R = arg1 + L × arg2, fix = arg3 + L × arg4; for arg10 ms the first
// slows by arg5, the second lowers the damage by arg6 + L × arg7, the third the armour
// by arg8 + L × arg9.
struct Hunter2005Args {
    int32_t Count, arg1, arg2, arg3, arg4, arg5, arg6, arg7, arg8, arg9, arg10;
};
inline constexpr Hunter2005Args kHunter2005{3, 5400, 80, 11, 8, 50000, 500, 25, 2000, 25, 10000};

// 2006: damage raised by arg1 + L × arg2 for arg3 ms.
struct Hunter2006Args {
    int32_t arg1, arg2, arg3;
};
inline constexpr Hunter2006Args kHunter2006{3000, 4, 8000};

// What the hunter's scripts share: the combat rules they call.
class HunterSkill : public SkillHandler {
public:
    explicit HunterSkill(HitRules& rules) : rules_(rules) {}

protected:
    HitRules& rules_;
};

// One hunter script: its skill id, its constants (made with the instance from the
// script's table) and its two operations, which each script defines for itself.
template <int32_t Id, typename Args, const Args& Table>
class HunterScript : public HunterSkill {
public:
    static constexpr int32_t SkillId = Id;
    const Args args = Table;

    explicit HunterScript(HitRules& rules = HitRules::Standard()) : HunterSkill(rules) {}
    [[nodiscard]] std::optional<SkillResult> doSkillAction(model::BattleRole* battleRole,
                                                           model::BattleRole* targetRole, int32_t index,
                                                           model::BattleRole* zh) override;
    [[nodiscard]] std::string GetSkillDesc(int32_t skilllevel) override;
};

using SkillHandler_2001 = HunterScript<2001, Hunter2001Args, kHunter2001>;
using SkillHandler_2002 = HunterScript<2002, Hunter2002Args, kHunter2002>;
// The damage is the bleed's each second, taken before the roll.
using SkillHandler_2003 = HunterScript<2003, Hunter2003Args, kHunter2003>;
// `index` picks the arrow's debuff.
using SkillHandler_2005 = HunterScript<2005, Hunter2005Args, kHunter2005>;
// A self-buff: needs only the caster; the companion, when given, gets the same buff.
using SkillHandler_2006 = HunterScript<2006, Hunter2006Args, kHunter2006>;

class SkillHandler_2004 : public HunterSkill {
public:
    static constexpr int32_t SkillId = 2004;
    static constexpr int32_t arg1 = kHunter2004.arg1;
    static constexpr int32_t arg2 = kHunter2004.arg2;

    // The companion's share of the caster's attributes in 1/10000 at summon level lv.
    [[nodiscard]] static int32_t GetRate(int32_t lv);

    explicit SkillHandler_2004(HitRules& rules = HitRules::Standard()) : HunterSkill(rules) {}
    // A hit of the summon's object does nothing: the default result.
    [[nodiscard]] std::optional<SkillResult> doSkillAction(model::BattleRole* battleRole,
                                                           model::BattleRole* targetRole, int32_t index,
                                                           model::BattleRole* zh) override;
    [[nodiscard]] std::string GetSkillDesc(int32_t skilllevel) override;
};

// Each script's own operations, defined in HunterSkills.cpp.
template <>
std::optional<SkillResult> SkillHandler_2001::doSkillAction(model::BattleRole*, model::BattleRole*, int32_t,
                                                            model::BattleRole*);
template <>
std::optional<SkillResult> SkillHandler_2002::doSkillAction(model::BattleRole*, model::BattleRole*, int32_t,
                                                            model::BattleRole*);
template <>
std::optional<SkillResult> SkillHandler_2003::doSkillAction(model::BattleRole*, model::BattleRole*, int32_t,
                                                            model::BattleRole*);
template <>
std::optional<SkillResult> SkillHandler_2005::doSkillAction(model::BattleRole*, model::BattleRole*, int32_t,
                                                            model::BattleRole*);
template <>
std::optional<SkillResult> SkillHandler_2006::doSkillAction(model::BattleRole*, model::BattleRole*, int32_t,
                                                            model::BattleRole*);
template <>
std::string SkillHandler_2001::GetSkillDesc(int32_t);
template <>
std::string SkillHandler_2002::GetSkillDesc(int32_t);
template <>
std::string SkillHandler_2003::GetSkillDesc(int32_t);
template <>
std::string SkillHandler_2005::GetSkillDesc(int32_t);
template <>
std::string SkillHandler_2006::GetSkillDesc(int32_t);

}  // namespace arpg::battle::skills
