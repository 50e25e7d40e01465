#pragma once
// The summon skill object: when it starts, the caster's previous companion dies and a
// new one is made near the object from the side's companion template, with a share of
// the caster's attributes, a fresh fighter id and the hunter's summon attack; the object
// goes 0.1 s later. Only the hero ("Player") and the arena opponent ("PlayerPVP") with
// an attack controller summon; any other caster summons nothing (logged). On a
// projectile bound with BulletStatus::Setting; main thread only.

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"

namespace arpg::battle {

class SummonSkill : public engine::Component {
public:
    static constexpr const char* kHeroCompanion = "qelt/juese/role/renwu/jianke_pfb/ZhaoHuan";
    static constexpr const char* kOpponentCompanion = "qelt/juese/role/renwu/jianke_pfb/ZhaoHuanPvp";
    static constexpr const char* kCompanionPicture = "qelt/juese/guaiwu/Guai/guai_09";
    static constexpr int32_t kSummonSkillId = 2004;
    static constexpr int32_t kCompanionAttackId = 2001;

    // The companion's share of the caster's attributes in 1/10000 at a summon level, as
    // the summon's script gives it.
    [[nodiscard]] static int32_t GetRate(int32_t lv);

    std::string heroCompanion = kHeroCompanion;
    std::string opponentCompanion = kOpponentCompanion;

    void OnStart() override;

private:
    engine::Routine RemoveAfter(float seconds);
};

}  // namespace arpg::battle
