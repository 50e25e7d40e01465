#pragma once
// The attack controller of the player's character, as the online battle uses it: its
// creation sets the hero up (main player, kept across scenes, attack point, side tag and
// layer, fighters passing through each other, the follow camera); each frame it moves
// the body while the fighter is knocked back, guards or dashes; and it holds the hero's
// summoned companion as a weak handle, so a dead companion reads as gone. The kit's
// manual attacks, charges and windows are not part of it. Owned by the character's
// object; main thread only.

#include <string>

#include "battle/AiSkeleton.h"
#include "battle/SummonLinks.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace arpg::battle {

class AttackTrigger : public engine::Component, public MinionOwner {
public:
    engine::Ref<engine::GameObject> attackPoint;  // made at creation when missing
    bool aimAtMouse = true;                       // a melee dash follows the attack point's facing
    WhileAtkMon whileAttack = WhileAtkMon::Immobile;
    bool meleefwd = false;         // a melee dash runs (only the kit's attacks start one)
    std::string mainCameraPrefab;  // follow camera template path, "" for none
    engine::Ref<Status> stat;
    bool facingRight = true;
    bool ignoreMonsterCollision = true;  // fighters on layer 8 pass through each other
    engine::Ref<engine::GameObject> minion;

    // The follow camera the controller made; kept across scenes.
    static engine::Ref<engine::GameObject> mainCam;

    [[nodiscard]] engine::GameObject* MinionObject() const override { return minion.Get(); }
    void SetMinion(engine::GameObject& companion) override { minion = &companion; }

    void OnCreate() override;
    void OnFrame() override;

private:
    void MakeCamera();
};

}  // namespace arpg::battle
