#pragma once
// A tappable button with a title, a selected state and an enabled state. A check
// button flips its selected state on each tap, a radio button sets it; a button
// may also switch a page controller of an ancestor to a page when tapped.

#include <string>

#include "platform/ui/Widget.h"

namespace arpg::ui {

enum class ButtonMode { Common, Check, Radio };

class Button : public Widget {
public:
    static constexpr WidgetKind kKind = WidgetKind::Button;
    static constexpr bool Accepts(WidgetKind k) { return k == WidgetKind::Button; }

    explicit Button(std::string name = {}) : Widget(kKind, std::move(name)) {}

    [[nodiscard]] const std::string& Title() const { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }
    [[nodiscard]] const std::string* TextOrNull() const override { return &title_; }

    [[nodiscard]] bool Selected() const { return selected_; }
    void SetSelected(bool selected) { selected_ = selected; }
    // A disabled button takes no taps or touches.
    [[nodiscard]] bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    [[nodiscard]] ButtonMode Mode() const { return mode_; }
    void SetMode(ButtonMode mode) { mode_ = mode; }

    // On tap, the nearest ancestor's controller `controller` goes to `page`.
    void SetPageSwitch(std::string controller, int page);

protected:
    [[nodiscard]] bool AcceptsEvents() const override { return enabled_; }
    void OnTapped() override;

private:
    std::string title_;
    bool selected_ = false;
    bool enabled_ = true;
    ButtonMode mode_ = ButtonMode::Common;
    std::string switchController_;
    int switchPage_ = -1;
};

}  // namespace arpg::ui
