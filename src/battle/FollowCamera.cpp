/*
 * Places the camera from the followed object's position each frame and adds a random vertical jolt
 * while a shake runs. Shake stores the strength and starts a routine, which raises the flag the
 * frame update reads, waits, and then clears the shake state.
 */
#include "battle/FollowCamera.h"

#include "battle/GameManage2d.h"
#include "kit/GlobalStatus.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/runtime/Random.h"

namespace arpg::battle {

namespace {

constexpr float kShakeScale = 0.2f;

}  // namespace

void CameraFollowPlayer2D::OnCreate() {
    Handle("SetNewTarget", &CameraFollowPlayer2D::SetNewTarget);
}

void CameraFollowPlayer2D::OnStart() {
    Object().SetPersistent();
    if (!player) player = engine::World::FindFirstByTag(GameManage2d::PlayerTag);
}

void CameraFollowPlayer2D::OnEnable() {
    // A flag left set would make Shake ignore later calls.
    shakingv = 0.0f;
    shakeValue = 0.0f;
    onShaking = false;
}

float CameraFollowPlayer2D::NextShake() {
    // A strength of 1 gives offsets between -0.2 and 0.2.
    return runtime::Random::Range(-shakingv, shakingv) * kShakeScale;
}

void CameraFollowPlayer2D::OnFrame() {
    if (!player) player = engine::World::FindFirstByTag(GameManage2d::PlayerTag);
    engine::Transform& t = GetTransform();
    // A frozen camera is shaken here because the return below skips the other jolt, so a frame
    // gets one at most.
    if (onShaking && kit::GlobalStatus::freezeCam) {
        shakeValue = NextShake();
        t.Translate({0.0f, shakeValue, 0.0f});
    }
    const engine::GameObject* followed = player.Get();
    if (!followed || kit::GlobalStatus::freezeCam || engine::Clock::TimeScale() == 0.0f) return;
    const engine::Vec3 p = followed->GetTransform().Position();
    // Setting the position afresh keeps jolts from adding up while following. The z is the offset
    // alone, so the target's depth has no effect.
    t.SetPosition({p.x + offset.x, p.y + offset.y, offset.z});
    if (onShaking) {
        shakeValue = NextShake();
        t.Translate({0.0f, shakeValue, 0.0f});
    }
}

void CameraFollowPlayer2D::Shake(float val, float dur) {
    if (onShaking) return;
    shakingv = val;
    StartRoutine("Shake", Shaking(dur));
}

engine::Routine CameraFollowPlayer2D::Shaking(float dur) {
    onShaking = true;
    co_await engine::WaitSeconds(dur);
    shakingv = 0.0f;
    shakeValue = 0.0f;
    onShaking = false;
}

}  // namespace arpg::battle
