#pragma once
// The AI of a summoned companion and its arena twin: the monster's ways (a target search
// every frame, the template's skills drawn at random, the melee dash, a patrol while idle
// that turns the companion itself) with the master rules (teleport beyond 30, follow,
// stop within 2.5, die once the master is gone). Every shot, normal or skill, hits
// through the companion's attack row 2001 as shot 1. ZhaoHuanAi fights for the hero
// ("Ally", shooting "Player"), ZhaoHuanPVPAi for the arena opponent ("AllyPVP",
// shooting "PlayerPVP", always taking the nearest). Owned by the companion object; main
// thread only.

#include <cstdint>
#include <utility>

#include "battle/AiSkeleton.h"

namespace arpg::battle {

class ZhaoHuanAi : public AiSkeleton {
public:
    // The skill row every shot of a companion is bound with.
    static constexpr int32_t kAttackSkillId = 2001;

    ZhaoHuanAi();

    [[nodiscard]] static AiTraits CompanionTraits();

protected:
    explicit ZhaoHuanAi(AiTraits traits) : AiSkeleton(std::move(traits)) {}

    void BindAttackShot(BulletStatus& bullet) override;
    void BindSkillShot(BulletStatus& bullet, const AttackSkillSetting& entry, int32_t shot) override;
};

class ZhaoHuanPVPAi : public ZhaoHuanAi {
public:
    ZhaoHuanPVPAi();

    [[nodiscard]] static AiTraits OpponentCompanionTraits();
};

}  // namespace arpg::battle
