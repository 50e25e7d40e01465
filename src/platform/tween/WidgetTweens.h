#pragma once
// Tweens of a widget's scale, position, alpha and colour. Each targets the
// widget (for CompleteAll / KillAll) and dies with it.

#include "platform/tween/Tween.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Widget.h"

namespace arpg::tween {

[[nodiscard]] Tween& ScaleTo(ui::Widget& widget, ui::Vec2 scale, float duration);
[[nodiscard]] Tween& MoveTo(ui::Widget& widget, ui::Vec2 position, float duration);
[[nodiscard]] Tween& FadeTo(ui::Widget& widget, float alpha, float duration);
[[nodiscard]] Tween& ColorTo(ui::Widget& widget, ui::Color color, float duration);

}  // namespace arpg::tween
