/*
 * Drives the revive countdown: OpenPanel arms delatTime and isOPen, and OnFrame subtracts the
 * clock's delta until the value drops below zero, then hides the overlay and calls InitGame.
 */
#include "screens/UIDeadPanel.h"

#include "battle/GameManage2d.h"
#include "platform/engine/Clock.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/TextField.h"

namespace arpg::screens {

void UIDeadPanel::Bind(PanelBinder& binder) {
    text = &binder.Bind<ui::TextField>("n1");
}

const std::string& UIDeadPanel::CountdownText() const {
    static const std::string kNone;
    return text ? text->Text() : kNone;
}

void UIDeadPanel::OpenPanel() {
    if (auto* battle = battle::GameManage2d::Instance()) battle->ClearGame();
    delatTime = kSeconds;
    isOPen = true;
    // The countdown is already armed here, so an unbound panel skips only the drawing.
    if (!IsBound()) return;
    ShowSecondsLeft();
    ShowPanel();
}

void UIDeadPanel::OnFrame() {
    if (!isOPen) return;
    delatTime -= engine::Clock::Delta();
    // With 0.01 s left and a 0.016 s frame the value becomes -0.006 and is never drawn.
    if (delatTime < 0.0f) {
        HidePanel();
        isOPen = false;
        if (auto* battle = battle::GameManage2d::Instance()) battle->InitGame();
        return;
    }
    ShowSecondsLeft();
}

void UIDeadPanel::ShowSecondsLeft() {
    if (text) text->SetText("复活中:" + runtime::FormatFixed(double(delatTime), 2) + "s");
}

}  // namespace arpg::screens
