#pragma once
// The count component of the count pickers ("n14": the input "n3", one step down "按钮1",
// one step up "按钮2", hold to count down "按钮3", hold to count up "按钮4"): the chosen
// count between 0 and the picker's maximum, and the two holds that move it one step a
// frame. Owned by its picker, which gives it the maximum and its refresh; main thread only.

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/ui/Fwd.h"

namespace arpg::screens {

class PanelBinder;

class CountPicker {
public:
    // The typed text as a count: a whole number (an optional sign, then digits); anything
    // else counts as 0; beyond the 32-bit range it is the range's end. Not clamped.
    [[nodiscard]] static int64_t ParseCount(std::string_view text);

    // Binds "n14" → "n3" and the four buttons. `max` is the picker's maximum; `refresh`
    // redraws the picker (it calls Show to write the count).
    void Bind(PanelBinder& binder, std::function<int32_t()> max, std::function<void()> refresh);

    // An opening: count 1, lowered to the maximum (which may be 0).
    void Reset();
    // The per-frame step: one step down or up while a hold is on; true when a hold is on.
    bool Step();
    // Writes the count into the input ("{0}").
    void Show();

    void OnTextChange(const std::string& text);
    void StepDown();
    void StepUp();
    void HoldDown();
    void HoldUp();
    void ReleaseDown();
    void ReleaseUp();

    int32_t itemCount = 0;
    bool isonTouchEnd1 = false;  // "按钮3" held: count down each frame
    bool isonTouchEnd2 = false;  // "按钮4" held: count up each frame
    ui::TextInput* buyCountText = nullptr;

private:
    [[nodiscard]] int32_t Max() const { return max_ ? max_() : 0; }
    void Refresh() {
        if (refresh_) refresh_();
    }

    std::function<int32_t()> max_;
    std::function<void()> refresh_;
};

}  // namespace arpg::screens
