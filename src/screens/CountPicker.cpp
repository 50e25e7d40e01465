/*
 * Lets the player choose a count by typing, tapping or holding a button. Bind connects the widgets
 * and stores the callbacks for the limit and the refresh; Reset sets the starting count. Holding
 * only sets a flag, and the count then moves by one with each call of Step until the touch ends.
 * The handlers change itemCount and then call Refresh, while Show writes the count into the text
 * box.
 */
#include "screens/CountPicker.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextInput.h"
#include "screens/PanelBinder.h"

namespace arpg::screens {

// Takes an optional sign and then digits only; an empty text, a lone sign or any other character
// gives 0.
int64_t CountPicker::ParseCount(std::string_view text) {
    constexpr int64_t kHigh = std::numeric_limits<int32_t>::max();
    constexpr int64_t kLow = std::numeric_limits<int32_t>::min();
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return 0;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        // Past the range the digits no longer matter: the count is the range's end.
        value = std::min(value * 10 + (c - '0'), kHigh + 1);
    }
    // The cap above is one past kHigh so that "-2147483648" keeps its full value; "99999999999"
    // gives 2147483647.
    return negative ? std::max(-value, kLow) : std::min(value, kHigh);
}

// The handlers capture this, so the picker must stay at its address for as long as the widgets can
// call them.
void CountPicker::Bind(PanelBinder& binder, std::function<int32_t()> max, std::function<void()> refresh) {
    max_ = std::move(max);
    refresh_ = std::move(refresh);
    ui::Widget& box = binder.Bind("n14");
    buyCountText = &ui::Bind<ui::TextInput>(box, "n3");
    buyCountText->OnChange([this](const std::string& text) { OnTextChange(text); });
    ui::Bind<ui::Button>(box, "按钮1").OnTap([this] { StepDown(); });
    ui::Bind<ui::Button>(box, "按钮2").OnTap([this] { StepUp(); });
    auto& down = ui::Bind<ui::Button>(box, "按钮3");
    down.OnTouchBegin([this](ui::TapEvent&) { HoldDown(); });
    down.OnTouchEnd([this](ui::TapEvent&) { ReleaseDown(); });
    auto& up = ui::Bind<ui::Button>(box, "按钮4");
    up.OnTouchBegin([this](ui::TapEvent&) { HoldUp(); });
    up.OnTouchEnd([this](ui::TapEvent&) { ReleaseUp(); });
}

void CountPicker::Reset() {
    isonTouchEnd1 = false;
    isonTouchEnd2 = false;
    // Starts at 1, or at 0 when the limit is 0. The text box is not updated here.
    itemCount = std::min(1, Max());
}

// Returns whether a button is held, even when the count is already at its limit. Refreshing is
// left to the caller.
bool CountPicker::Step() {
    if (isonTouchEnd1) {
        itemCount = std::max(0, itemCount - 1);
    } else if (isonTouchEnd2) {
        itemCount = std::min(Max(), itemCount + 1);
    } else {
        return false;
    }
    return true;
}

void CountPicker::Show() {
    // The box pointer is null until Bind has run.
    if (buyCountText) buyCountText->SetText(fmt::format("{0}", itemCount));
}

void CountPicker::OnTextChange(const std::string& text) {
    const int64_t typed = ParseCount(text);
    // std::clamp needs its low bound no higher than its high one, so a negative limit is raised to
    // 0. With a limit of 99, "250" gives 99 and "-5" gives 0.
    itemCount = int32_t(std::clamp<int64_t>(typed, 0, std::max(0, Max())));
    Refresh();
}

void CountPicker::StepDown() {
    itemCount = std::max(0, itemCount - 1);
    Refresh();
}

// The limit is asked for at each tap, so a changed limit takes effect at once.
void CountPicker::StepUp() {
    itemCount = std::min(Max(), itemCount + 1);
    Refresh();
}

// isonTouchEnd1 is true while the down button is held. Clearing the other flag keeps one direction
// in force; the count itself waits for Step.
void CountPicker::HoldDown() {
    isonTouchEnd1 = true;
    isonTouchEnd2 = false;
    Refresh();
}

void CountPicker::HoldUp() {
    isonTouchEnd2 = true;
    isonTouchEnd1 = false;
    // Brings the count down if the limit has dropped since it was last set.
    itemCount = std::min(Max(), itemCount);
    Refresh();
}

// Clears both flags, so Step returns false from here on until the next hold.
void CountPicker::ReleaseDown() {
    isonTouchEnd1 = false;
    isonTouchEnd2 = false;
    itemCount = std::max(0, itemCount);
    Refresh();
}

void CountPicker::ReleaseUp() {
    isonTouchEnd1 = false;
    isonTouchEnd2 = false;
    itemCount = std::min(Max(), itemCount);
    Refresh();
}

}  // namespace arpg::screens
