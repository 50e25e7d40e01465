#pragma once
// The camera that follows the hero at a fixed offset, with a shake that the kit's
// events start. A component on the camera object, kept across scenes; main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec.h"

namespace arpg::battle {

class CameraFollowPlayer2D : public engine::Component {
public:
    engine::Ref<engine::GameObject> player;  // the object followed; the first "Player" while unset
    engine::Vec3 offset{0.0f, 0.0f, -10.0f};
    float shakeValue = 0.0f;  // the current shake offset in y
    bool onShaking = false;
    float shakingv = 0.0f;  // the shake strength

    // Shakes with strength `val` for `dur` seconds; ignored while a shake runs.
    void Shake(float val, float dur);
    void SetNewTarget(engine::GameObject* p) { player = p; }

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    engine::Routine Shaking(float dur);
    [[nodiscard]] float NextShake();
};

}  // namespace arpg::battle
