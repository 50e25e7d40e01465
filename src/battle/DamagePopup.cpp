/*
 * Moves and ages one floating number: its start schedules the removal, and each frame then either
 * lifts it steadily or flies it along a velocity whose upward part drops step by step. The writers
 * and the start go through SetText, which copies text and colour but not the size, so a late write
 * leaves the shrinking alone.
 */
#include "battle/DamagePopup.h"

#include <utility>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"

namespace arpg::battle {

namespace {

constexpr float kStepSeconds = 0.05f;
constexpr float kFallPerStep = 1.0f;
constexpr int32_t kStartGrowth = 10;
constexpr float kPlainRise = 1.0f;

}  // namespace

void DamagePopup::SetDamage(std::string text) {
    damage = std::move(text);
    SetText();
}

void DamagePopup::SetFontColor(engine::Color colour) {
    fontColor = colour;
    SetText();
}

void DamagePopup::SetText() {
    if (!textSource) return;
    textSource->text = damage;
    textSource->color = fontColor;
}

void DamagePopup::OnStart() {
    GetTransform().SetEulerAngles({});
    SetText();
    StartRoutine("Remove", RemoveAfter(duration));
    if (!normalFloat && textSource) textSource->fontSize += kStartGrowth;
}

void DamagePopup::OnFrame() {
    const float dt = engine::Clock::Delta();
    if (normalFloat) {
        GetTransform().Translate({0.0f, kPlainRise * dt, 0.0f});
        return;
    }
    GetTransform().Translate(velocity * dt);
    // The surplus is dropped: at 0.02 s a frame, wait reaches 0.06 after three frames and the
    // fourth one steps.
    if (wait >= kStepSeconds) {
        velocity.y -= kFallPerStep;
        if (textSource) textSource->fontSize -= 1;
        wait = 0.0f;
    } else {
        wait += dt;
    }
}

engine::Routine DamagePopup::RemoveAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    Object().Destroy();
}

}  // namespace arpg::battle
