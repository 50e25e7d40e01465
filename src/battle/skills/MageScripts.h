#pragma once
// The mage's six skill scripts, registered under script ids 3001 to 3006. All deal magic
// damage; 3004 and 3005 are self-buffs; 3002, 3003 and 3006 run under the skill copy
// (SkillCopy.h). Stateless after construction, shared by every fighter; main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "battle/SkillHandler.h"
#include "battle/skills/MageSpell.h"
#include "model/Const.h"
#include "model/RandomSource.h"

namespace arpg::model {
class BattleBuff;
}

namespace arpg::battle::skills {

// The fire strike, the mage's basic attack: damage, and the mana maximum raised for the battle.
class SkillHandler_3001 final : public SkillHandler {
public:
    static constexpr int32_t SkillId = 3001;
    std::optional<SkillResult> doSkillAction(model::BattleRole* battleRole, model::BattleRole* targetRole,
                                             int32_t index, model::BattleRole* zh) override;
    std::string GetSkillDesc(int32_t skiilLv) override;
};

// A damaging spell under the skill copy: a hit of the marked spell deals the copy's share,
// then the roll, the application and the spell's own additions, and last the copy roll,
// drawn from `rolls` (the run's generator in the battle, a scripted one in tests).
class CopySpell : public SkillHandler {
public:
    std::optional<SkillResult> doSkillAction(model::BattleRole* battleRole, model::BattleRole* targetRole,
                                             int32_t index, model::BattleRole* zh) final;

protected:
    CopySpell(int32_t skillId, model::RandomSource& rolls) : skillId_(skillId), rolls_(rolls) {}
    [[nodiscard]] virtual SpellRates Rates(int32_t lv) const = 0;
    // After the damage is applied, before the copy roll.
    virtual void AfterHit(SkillResult& /*result*/, model::BattleRole& /*target*/) const {}

private:
    int32_t skillId_;
    model::RandomSource& rolls_;
};

// Ice shards: damage that ignores part of the armour and knocks back.
class SkillHandler_3002 final : public CopySpell {
public:
    static constexpr int32_t SkillId = 3002;
    explicit SkillHandler_3002(model::RandomSource& rolls = model::RandomSource::Run())
        : CopySpell(SkillId, rolls) {}
    std::string GetSkillDesc(int32_t skiilLv) override;

protected:
    SpellRates Rates(int32_t lv) const override;
    void AfterHit(SkillResult& result, model::BattleRole& target) const override;
};

// The thunder volley: a run of shots of plain magic damage.
class SkillHandler_3003 final : public CopySpell {
public:
    static constexpr int32_t SkillId = 3003;
    explicit SkillHandler_3003(model::RandomSource& rolls = model::RandomSource::Run())
        : CopySpell(SkillId, rolls) {}
    std::string GetSkillDesc(int32_t skiilLv) override;

protected:
    SpellRates Rates(int32_t lv) const override;
};

// A self-buff that lasts the battle on the caster (a target is not needed): attached, or
// renewed with its time reset, and its arguments written for the level.
class LastingSelfBuff : public SkillHandler {
public:
    std::optional<SkillResult> doSkillAction(model::BattleRole* battleRole, model::BattleRole* targetRole,
                                             int32_t index, model::BattleRole* zh) final;

protected:
    LastingSelfBuff(int32_t skillId, model::Const::buff buff) : skillId_(skillId), buff_(buff) {}
    virtual void Write(model::BattleBuff& buff, const model::BattleRole& caster, int32_t lv) const = 0;

private:
    int32_t skillId_;
    model::Const::buff buff_;
};

// The magic shield (buff 4), sized by the caster's mana; it takes the caster's hits until it
// breaks.
class SkillHandler_3004 final : public LastingSelfBuff {
public:
    static constexpr int32_t SkillId = 3004;
    SkillHandler_3004() : LastingSelfBuff(SkillId, model::Const::buff::魔法盾) {}
    std::string GetSkillDesc(int32_t skiilLv) override;

protected:
    void Write(model::BattleBuff& buff, const model::BattleRole& caster, int32_t lv) const override;
};

// The skill copy (buff 11) with the chance and the damage share of a copy.
class SkillHandler_3005 final : public LastingSelfBuff {
public:
    static constexpr int32_t SkillId = 3005;
    SkillHandler_3005() : LastingSelfBuff(SkillId, model::Const::buff::技能复制) {}
    std::string GetSkillDesc(int32_t skiilLv) override;

protected:
    void Write(model::BattleBuff& buff, const model::BattleRole& caster, int32_t lv) const override;
};

// The firestorm: damage that freezes its targets.
class SkillHandler_3006 final : public CopySpell {
public:
    static constexpr int32_t SkillId = 3006;
    explicit SkillHandler_3006(model::RandomSource& rolls = model::RandomSource::Run())
        : CopySpell(SkillId, rolls) {}
    std::string GetSkillDesc(int32_t skiilLv) override;

protected:
    SpellRates Rates(int32_t lv) const override;
    void AfterHit(SkillResult& result, model::BattleRole& target) const override;
};

}  // namespace arpg::battle::skills
