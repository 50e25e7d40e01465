#pragma once
// The death overlay of the game scene: opened when the hero dies, it clears the field,
// counts down 3 s ("复活中:2.98s") and restarts the battle of the current mode, which
// revives the hero. A scene singleton on the popup layer; it never touches the backdrop.
// Main thread only.

#include <string_view>

#include "platform/ui/Fwd.h"
#include "screens/UIScreen.h"

namespace arpg::screens {

class UIDeadPanel : public UIScreen<UIDeadPanel> {
public:
    static constexpr std::string_view kName = "UIDeadPanel";
    static constexpr std::string_view kLayout = "Main/DeadPanel";
    static constexpr ui::Layer kLayer = ui::Layer::Popups;
    static constexpr float kSeconds = 3.0f;

    // Binding step: the countdown text "n1".
    void Bind(PanelBinder& binder);
    // Clears the field and starts the countdown.
    void OpenPanel();
    // The countdown; at its end the overlay hides and the battle restarts.
    void OnFrame() override;

    [[nodiscard]] const std::string& CountdownText() const;

    ui::TextField* text = nullptr;
    float delatTime = 0.0f;  // seconds left
    bool isOPen = false;

private:
    void ShowSecondsLeft();
};

}  // namespace arpg::screens
