#pragma once
// A bar filled to value / max.

#include "platform/ui/Widget.h"

namespace arpg::ui {

class ProgressBar : public Widget {
public:
    static constexpr WidgetKind kKind = WidgetKind::ProgressBar;
    static constexpr bool Accepts(WidgetKind k) { return k == WidgetKind::ProgressBar; }

    explicit ProgressBar(std::string name = {}) : Widget(kKind, std::move(name)) {}

    [[nodiscard]] double Value() const { return value_; }
    void SetValue(double value) { value_ = value; }
    [[nodiscard]] double Max() const { return max_; }
    void SetMax(double max) { max_ = max; }
    // value / max within 0 … 1; 0 when max is not positive.
    [[nodiscard]] double Fraction() const;

private:
    double value_ = 0.0;
    double max_ = 100.0;
};

}  // namespace arpg::ui
