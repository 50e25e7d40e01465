#pragma once
// The base of the count pickers: a popup over the backdrop with the count component, the
// close buttons "差" and "取消按钮", and an OK guarded for 200 ms that refuses a count of 0.
// T is the picker, which gives GetMaxCount() and Flush(). A scene singleton on the popup
// layer; main thread only.

#include <algorithm>
#include <string_view>

#include "framework/MessageExtension.h"
#include "screens/CountPicker.h"
#include "screens/TapGuard.h"
#include "screens/UIScreen.h"

namespace arpg::screens {

template <typename T>
class PickerPopup : public UIScreen<T> {
public:
    static constexpr ui::Layer kLayer = ui::Layer::Popups;

    // Hides the popup and lets the backdrop go.
    void ClosePanel() {
        this->HidePanel();
        this->ReleaseBackdrop();
    }
    // Hides the popup only (the backdrop's close-all).
    void ClosePanelByOther() { this->HidePanel(); }
    // Moves the count one step a frame while a hold is on.
    void OnFrame() override { (void)StepHold(); }

    CountPicker count;
    TapGuard lastCilckTime{200};

protected:
    // Binds the close buttons, the count component and the close-all.
    void BindPicker(PanelBinder& binder) {
        binder.OnTap("差", [this] { ClosePanel(); });
        binder.OnTap("取消按钮", [this] { ClosePanel(); });
        count.Bind(
            binder, [this] { return Self().GetMaxCount(); }, [this] { Self().Flush(); });
        this->JoinCloseAll(&T::ClosePanelByOther);
    }
    // An opening: the count starts again at 1 (or the maximum below it), then shows.
    void Open() {
        count.Reset();
        Self().Flush();
        this->ShowPanel();
        this->HoldBackdrop();
    }
    // The per-frame step: one count step while a hold is on; true when it moved.
    bool StepHold() {
        if (!this->IsShown() || !count.Step()) return false;
        Self().Flush();
        return true;
    }
    // The OK tap's guard: false for a tap too soon, and, with the toast `refusal`, for a
    // count of 0 once lowered to the maximum.
    bool PassOk(std::string_view refusal) {
        if (!lastCilckTime.TryPass()) return false;
        // The maximum may have fallen since the count was chosen (a reply spent attempts or
        // items): what goes out is never more than it.
        count.itemCount = std::min(count.itemCount, Self().GetMaxCount());
        if (count.itemCount > 0) return true;
        framework::MessageExtension::DisplayMessage(refusal);
        return false;
    }

private:
    T& Self() { return static_cast<T&>(*this); }
};

}  // namespace arpg::screens
