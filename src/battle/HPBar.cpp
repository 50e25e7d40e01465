/*
 * Both bars go through the same formula each frame, and a bar that is not set is skipped without
 * affecting the other.
 */
#include "battle/HPBar.h"

#include "battle/Status.h"
#include "model/BattleRole.h"
#include "platform/engine/GameObject.h"

namespace arpg::battle {

namespace {

constexpr float kEmpty = 0.4f;
constexpr float kSpan = 2.74f;
constexpr const char* kParameter = "_Percentage";

}  // namespace

float HPBar::Percentage(int64_t value, int64_t maximum) {
    if (maximum <= 0) return kEmpty;
    // The cast comes before the division, so fractions survive: 50 of 100 gives 50 × 2.74 / 100 +
    // 0.4 = 1.77.
    return static_cast<float>(value) * kSpan / static_cast<float>(maximum) + kEmpty;
}

void HPBar::OnFrame() {
    stat = GetTransform().Root().Object().Get<Status>();
    if (!stat || !stat->battleRole) return;
    const model::BattleRole& role = *stat->battleRole;
    if (engine::SpriteRenderer* bar = HPbar.Get())
        bar->SetMaterialFloat(kParameter, Percentage(role.hp, role.maxHp));
    if (engine::SpriteRenderer* bar = MPbar.Get())
        bar->SetMaterialFloat(kParameter, Percentage(role.mp, role.maxMP));
}

}  // namespace arpg::battle
