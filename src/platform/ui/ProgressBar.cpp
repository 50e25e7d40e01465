/*
 * Computes how full the bar is, clamped at both ends.
 */
#include "platform/ui/ProgressBar.h"

#include <algorithm>

namespace arpg::ui {

double ProgressBar::Fraction() const {
    // Written as a negation so a NaN max also gives 0.
    if (!(max_ > 0.0)) return 0.0;
    double f = value_ / max_;
    if (!(f > 0.0)) return 0.0;  // also NaN
    return std::min(f, 1.0);
}

}  // namespace arpg::ui
