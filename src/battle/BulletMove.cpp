/*
 * Flies a projectile along its facing until its time runs out or a wall stops it. OnStart prepares
 * the body and collider and starts the timer; expiry and wall contact both end through
 * BulletStatus when there is one, so its record of the removal step is kept.
 */
#include "battle/BulletMove.h"

#include "battle/BulletStatus.h"
#include "battle/NumberPopup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Body.h"
#include "platform/engine/physics/Collider.h"

namespace arpg::battle {

void BulletMove::OnStart() {
    if (const auto* bullet = Get<BulletStatus>()) hitEffect = bullet->hitEffect;
    if (auto* body = Get<engine::Body>()) body->SetGravityScale(0.0f);
    if (auto* collider = Get<engine::Collider>()) collider->SetTrigger(true);
    StartRoutine("Expire", Expire(duration));
}

engine::Routine BulletMove::Expire(float seconds) {
    // Running out of time is silent: unlike a wall, it spawns no hit effect and sets off no
    // explosion.
    co_await engine::WaitSeconds(seconds);
    if (auto* bullet = Get<BulletStatus>()) {
        bullet->DestroyProjectile();
    } else {
        Object().Destroy();
    }
}

void BulletMove::OnFrame() {
    // Velocity is rewritten each frame, so turning the object also turns its flight.
    if (auto* body = Get<engine::Body>()) body->SetVelocity(GetTransform().Right().XY() * speed);
}

void BulletMove::OnTriggerEnter(engine::Collider& other) {
    // Walls end a flight but do not count as hits.
    if (passthroughWall || !other.Object().CompareTag(kWallTag) || Object().IsDestroyPending()) return;
    const engine::Transform& self = GetTransform();
    SpawnTemplate(hitEffect, self.Position(), self.EulerAngles(), "projectile wall effect");
    auto* bullet = Get<BulletStatus>();
    if (bullet && bullet->bombHitSetting.enable) bullet->ExplosionDamage();
    if (bullet) {
        bullet->DestroyProjectile();
    } else {
        Object().Destroy();
    }
}

}  // namespace arpg::battle
