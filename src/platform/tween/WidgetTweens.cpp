#include "platform/tween/WidgetTweens.h"

namespace arpg::tween {

namespace {

// The widget pointer is safe in the accessors: the link kills the tween before
// any accessor runs once the widget is gone.
Tween& Bound(ui::Widget& widget, Tween& tween) {
    return tween.SetTarget(&widget).SetLink(widget.LifeToken());
}

}  // namespace

Tween& ScaleTo(ui::Widget& widget, ui::Vec2 scale, float duration) {
    ui::Widget* w = &widget;
    return Bound(widget, To<ui::Vec2>([w] { return w->Scale(); }, [w](ui::Vec2 v) { w->SetScale(v); }, scale,
                                      duration));
}

Tween& MoveTo(ui::Widget& widget, ui::Vec2 position, float duration) {
    ui::Widget* w = &widget;
    return Bound(widget, To<ui::Vec2>([w] { return w->Position(); }, [w](ui::Vec2 v) { w->SetPosition(v); },
                                      position, duration));
}

Tween& FadeTo(ui::Widget& widget, float alpha, float duration) {
    ui::Widget* w = &widget;
    return Bound(widget,
                 To<float>([w] { return w->Alpha(); }, [w](float a) { w->SetAlpha(a); }, alpha, duration));
}

Tween& ColorTo(ui::Widget& widget, ui::Color color, float duration) {
    ui::Widget* w = &widget;
    return Bound(widget, To<ui::Color>([w] { return w->GetColor(); }, [w](ui::Color c) { w->SetColor(c); },
                                       color, duration));
}

}  // namespace arpg::tween
