#pragma once
// The hero's AI and its arena twin: a target search every 0.3 s that goes for the
// first player or boss, else the nearest; skills from the fighter's own list chosen by
// cool-down and mana (with the mage's copy buff); the normal attack from the role's
// normal-attack skill; the master rules when a master is set. PlayerAiPVP is the same
// AI on the opponent's side. Owned by its fighter object; main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/AiSkeleton.h"

namespace arpg::battle {

class PlayerAi : public AiSkeleton {
public:
    PlayerAi();
    explicit PlayerAi(AiTraits traits);

    [[nodiscard]] static AiTraits HeroTraits();

    // The castable skill of `skills` with the largest cool-down among those ready and
    // affordable with `mp` (the first of equal ones); null when none is.
    [[nodiscard]] static AttackSkillSetting* PickSkill(std::vector<AttackSkillSetting>& skills, int64_t mp);

protected:
    [[nodiscard]] std::string AttackPrefabPath() override;
    void BindAttackShot(BulletStatus& bullet) override;
    void BindSkillShot(BulletStatus& bullet, const AttackSkillSetting& entry, int32_t shot) override;
    [[nodiscard]] std::optional<AttackSkillSetting> ChooseSkill() override;
};

class PlayerAiPVP : public PlayerAi {
public:
    PlayerAiPVP();
    explicit PlayerAiPVP(AiTraits traits) : PlayerAi(std::move(traits)) {}

    [[nodiscard]] static AiTraits OpponentTraits();
};

}  // namespace arpg::battle
