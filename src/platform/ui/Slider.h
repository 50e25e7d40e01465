#pragma once
// A handle the user drags between min and max. Code sets the value quietly; a
// drag (Slide) clamps it and raises the change event.

#include <functional>
#include <vector>

#include "platform/ui/Widget.h"

namespace arpg::ui {

class Slider : public Widget {
public:
    static constexpr WidgetKind kKind = WidgetKind::Slider;
    static constexpr bool Accepts(WidgetKind k) { return k == WidgetKind::Slider; }

    explicit Slider(std::string name = {}) : Widget(kKind, std::move(name)) {}

    [[nodiscard]] double Value() const { return value_; }
    void SetValue(double value) { value_ = value; }
    [[nodiscard]] double Min() const { return min_; }
    [[nodiscard]] double Max() const { return max_; }
    void SetRange(double min, double max);

    // False (nothing changes) when the slider is out of reach of input (TakesInput).
    bool Slide(double value);
    void OnChange(std::function<void(double)> handler);

private:
    double value_ = 0.0;
    double min_ = 0.0;
    double max_ = 100.0;
    std::vector<std::function<void(double)>> handlers_;
};

}  // namespace arpg::ui
