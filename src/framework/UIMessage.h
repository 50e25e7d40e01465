#pragma once
// The toast: a one-line text that pops in, stays a second and pops out, and the
// item information card on the same object. A scene singleton; its widgets come
// from the toast layout, drawn above everything on the main stage. Main thread.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Singleton.h"
#include "platform/ui/Fwd.h"
#include "platform/ui/Geometry.h"

namespace arpg::framework {

class UIMessage : public engine::Singleton<UIMessage> {
public:
    // The layout the widgets below are bound from, by these same editor names.
    // Set in the scene builder before the object wakes to use another.
    std::string layout = "Common/Message";

    ui::Widget* transform_ui_message = nullptr;  // shown and hidden
    ui::Widget* panel_message = nullptr;         // the part that is scaled
    ui::TextField* text_message = nullptr;       // keeps its colour from one toast to the next

    ui::Widget* transform_ui_information = nullptr;
    ui::Widget* panel_information = nullptr;
    ui::Loader* icon_item = nullptr;
    ui::TextField* text_level = nullptr;
    ui::TextField* text_ability_message = nullptr;
    ui::TextField* text_block_change = nullptr;
    ui::TextField* text_damage = nullptr;
    ui::TextField* text_def = nullptr;
    ui::TextField* text_hp = nullptr;
    bool is_enabled_information = false;  // true while the card is fully shown

    // Bound with the rest; no code uses them.
    ui::Widget* transform_warning_boss = nullptr;
    ui::Widget* panel_warning_boss = nullptr;

    UIMessage();
    ~UIMessage() override;

    // Wake step: registers (base step), then loads and binds the layout. A layout
    // that fails to load is logged and leaves the toast without widgets, so every
    // toast is dropped; the wake step never throws.
    void OnCreate() override;
    void OnDestroy() override;

    void DisplayMessage(std::string_view text);
    void DisplayMessage(std::string_view text, ui::Color colour);
    // The item card; `icon` is the picture's resource path.
    void DisplayMessage(std::string_view icon, int32_t lvl, std::string_view ability, float block_change,
                        int32_t def, int32_t min_damage, int32_t max_damage, int32_t hp);
    void CloseMessage();

private:
    void Bind();
    void ClearBindings();
    void PlayToast();

    std::unique_ptr<ui::Panel> panel_;
};

}  // namespace arpg::framework
