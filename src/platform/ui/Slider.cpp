/*
 * Clamps a dragged value into the range and tells the handlers when it changed; SetRange takes its
 * bounds in either order and leaves the current value as it is.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

namespace arpg::ui {

void Slider::SetRange(double min, double max) {
    min_ = std::min(min, max);
    max_ = std::max(min, max);
}

bool Slider::Slide(double value) {
    if (!TakesInput()) return false;
    if (value != value) return false;  // NaN from a broken input feed
    value = std::clamp(value, min_, max_);
    if (value == value_) return true;
    value_ = value;
    // Runs over a copy, since a handler may add another.
    auto handlers = handlers_;
    for (auto& h : handlers)
        h(value_);
    return true;
}

void Slider::OnChange(std::function<void(double)> handler) {
    if (handler) handlers_.push_back(std::move(handler));
}

}  // namespace arpg::ui
