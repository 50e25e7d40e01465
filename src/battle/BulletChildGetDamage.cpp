/*
 * Passes a parent projectile's binding on to the object's own projectile, once, at start; a later
 * rebinding of the parent does not reach it.
 */
#include "battle/BulletChildGetDamage.h"

#include "battle/BulletStatus.h"
#include "platform/engine/GameObject.h"

namespace arpg::battle {

void BulletChildGetDamage::OnStart() {
    if (!master.WasSet()) master = &GetTransform().Root().Object();
    BulletStatus* own = Get<BulletStatus>();
    const BulletStatus* parent = master ? master->Get<BulletStatus>() : nullptr;
    // When master and child are the same object, rebinding would only overwrite its own shot
    // number with 1.
    if (!own || !parent || own == parent) return;
    own->Setting(parent->battleRole, parent->skill_Cfg, parent->shooterTag, parent->shooter.Get(), 1);
}

}  // namespace arpg::battle
