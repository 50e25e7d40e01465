#pragma once
// A self-buff skill object: when it starts, the caster's skill script runs on the caster
// (and its summon) without a target. The object itself stays until its template or its
// flight lifetime ends it. On a projectile bound with BulletStatus::Setting; main
// thread only.

#include "platform/engine/Component.h"

namespace arpg::battle {

class BuffSkill : public engine::Component {
public:
    void OnStart() override;
};

}  // namespace arpg::battle
