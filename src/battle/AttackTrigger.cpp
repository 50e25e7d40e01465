/*
 * Turns the fighter's Status and the dash flag into body movement each frame, after a creation
 * step that prepares the object and its camera. OnCreate caches the Status handle that OnFrame
 * depends on: while it is empty the body is left alone. The camera handle is static, so all
 * controllers share it and the latest camera made replaces the earlier one.
 */
#include "battle/AttackTrigger.h"

#include "battle/FollowCamera.h"
#include "battle/GameManage2d.h"
#include "battle/NumberPopup.h"
#include "kit/GlobalStatus.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/physics/Body.h"
#include "platform/engine/physics/Physics.h"
#include "platform/runtime/ResetHooks.h"

namespace arpg::battle {

namespace {

constexpr int32_t kFighterLayer = 8;
constexpr float kDashSpeed = 2.5f;
constexpr float kDashForce = 3200.0f;

const runtime::ResetHook kReset{[] { AttackTrigger::mainCam.Reset(); }};

}  // namespace

engine::Ref<engine::GameObject> AttackTrigger::mainCam;

void AttackTrigger::OnCreate() {
    engine::GameObject& self = Object();
    // Only an empty slot is filled, so a second controller leaves the current main player in
    // place.
    if (!kit::GlobalStatus::mainPlayer) kit::GlobalStatus::mainPlayer = &self;
    self.SetPersistent();
    if (!attackPoint) attackPoint = &engine::World::Create("AttackPoint", &GetTransform());
    stat = Get<Status>();
    self.SetTag(std::string(GameManage2d::PlayerTag));
    self.SetLayer(kFighterLayer);
    engine::Physics::IgnoreLayerCollision(kFighterLayer, kFighterLayer, ignoreMonsterCollision);
    if (GetTransform().EulerAngles().y == 0.0f) facingRight = true;
    MakeCamera();
    if (!Get<engine::AudioSource>()) self.Add<engine::AudioSource>();
    engine::Vec3 p = GetTransform().Position();
    p.z = 0.0f;
    GetTransform().SetPosition(p);
}

void AttackTrigger::MakeCamera() {
    if (mainCameraPrefab.empty()) return;
    // Old cameras go before the new one is spawned; in the other order a new camera carrying the
    // main tag would be destroyed with them.
    for (engine::GameObject* camera : engine::World::FindAllByTag(engine::Camera::kMainTag))
        camera->Destroy();
    engine::GameObject* camera =
        SpawnTemplate(mainCameraPrefab, GetTransform().Position(), engine::Vec3{}, "follow camera");
    if (!camera) return;
    if (auto* follow = camera->Get<CameraFollowPlayer2D>()) follow->player = &Object();
    mainCam = camera;
}

void AttackTrigger::OnFrame() {
    const Status* status = stat.Get();
    // A pause or freeze returns without writing to the body, so its last velocity is not cleared
    // here.
    if (engine::Clock::TimeScale() == 0.0f || (status && status->freeze) || kit::GlobalStatus::freezeAll ||
        kit::GlobalStatus::freezePlayer)
        return;
    auto* body = Get<engine::Body>();
    if (!body || !status) return;
    // Knockback wins over guarding, and guarding over a dash; each case returns so that a later
    // one cannot overwrite its velocity.
    if (status->flinch) {
        body->SetVelocity(status->knock.XY() * status->knockForce);
        return;
    }
    if (status->block) {
        body->SetVelocity({});
        return;
    }
    if (!meleefwd) return;
    const bool gravity = body->GravityScale() != 0.0f;
    // Under gravity only the sideways speed is cleared, so a fall goes on during the dash; without
    // gravity the body stops fully before the dash speed is set.
    body->SetVelocity(gravity ? engine::Vec2{0.0f, body->Velocity().y} : engine::Vec2{});
    if (aimAtMouse && !gravity && attackPoint) {
        body->SetVelocity(attackPoint->GetTransform().Right().XY() * kDashSpeed);
        return;
    }
    const engine::Vec2 facing = GetTransform().Right().XY();
    if (gravity) {
        // The force is scaled by the frame time: a frame of 0.02 s adds 3200 × 0.02 = 64 along the
        // facing.
        body->AddForce(facing * (kDashForce * engine::Clock::Delta()));
    } else {
        body->SetVelocity(facing * kDashSpeed);
    }
}

}  // namespace arpg::battle
