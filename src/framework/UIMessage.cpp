/*
 * Shows two kinds of pop-up from one layout: a short text toast that hides itself, and an item
 * information panel that stays until CloseMessage. OnCreate binds the widgets all together or,
 * after a load error, leaves them all null, so the display methods test one pointer and may then
 * use the rest. Both pop-ups grow from scale zero by tweens, and visibility is switched on the
 * enclosing widgets.
 */
#include "framework/UIMessage.h"

#include <fmt/format.h>

#include <initializer_list>

#include "platform/runtime/LoadError.h"
#include "platform/runtime/Log.h"
#include "platform/tween/WidgetTweens.h"
#include "platform/ui/Loader.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Stage.h"
#include "platform/ui/TextField.h"

namespace arpg::framework {

namespace {

constexpr ui::Vec2 kZero{0.0f, 0.0f};
constexpr ui::Vec2 kOne{1.0f, 1.0f};
constexpr float kPopSeconds = 0.1f;
constexpr float kHoldSeconds = 1.0f;

}  // namespace

UIMessage::UIMessage() = default;
UIMessage::~UIMessage() = default;

void UIMessage::OnCreate() {
    Singleton<UIMessage>::OnCreate();
    // A duplicate has just destroyed its object; it never shows anything.
    if (Instance() != this) return;
    // A layout that fails to load costs only the pop-ups: the error is logged and later display
    // calls return early.
    try {
        Bind();
    } catch (const runtime::LoadError& e) {
        runtime::LogError("toast: {}", e.what());
        ClearBindings();
    }
}

// Fills the members one by one from a local panel. If a LoadError leaves part-way, that panel is
// destroyed and the pointers already set lead nowhere, which is why OnCreate then calls
// ClearBindings.
void UIMessage::Bind() {
    auto panel = ui::Panel::Load(layout);
    transform_ui_message = &panel->Bind("transform_ui_message");
    panel_message = &panel->Bind("panel_message");
    text_message = &panel->Bind<ui::TextField>("text_message");
    transform_ui_information = &panel->Bind("transform_ui_information");
    panel_information = &panel->Bind("panel_information");
    icon_item = &panel->Bind<ui::Loader>("icon_item");
    text_level = &panel->Bind<ui::TextField>("text_level");
    text_ability_message = &panel->Bind<ui::TextField>("text_ability_message");
    text_block_change = &panel->Bind<ui::TextField>("text_block_change");
    text_damage = &panel->Bind<ui::TextField>("text_damage");
    text_def = &panel->Bind<ui::TextField>("text_def");
    text_hp = &panel->Bind<ui::TextField>("text_hp");
    transform_warning_boss = &panel->Bind("transform_warning_boss");
    panel_warning_boss = &panel->Bind("panel_warning_boss");
    ui::Stage::Main().Attach(*panel, ui::Layer::Toasts);
    // Ownership moves to the member only once everything is bound. The panel object itself stays
    // where it is, so the widget pointers remain good.
    panel_ = std::move(panel);
}

// Every pointer set in Bind has to be reset here as well; one left out would dangle after a failed
// load and pass the null tests.
void UIMessage::ClearBindings() {
    for (ui::Widget** w : {&transform_ui_message, &panel_message, &transform_ui_information,
                           &panel_information, &transform_warning_boss, &panel_warning_boss}) {
        *w = nullptr;
    }
    for (ui::TextField** t : {&text_message, &text_level, &text_ability_message, &text_block_change,
                              &text_damage, &text_def, &text_hp}) {
        *t = nullptr;
    }
    icon_item = nullptr;
    panel_.reset();
}

void UIMessage::OnDestroy() {
    // Stops the tweens before this object goes, as the information panel's end callback captures
    // it by plain pointer. The panels are null if binding failed.
    if (panel_message) tween::KillAll(panel_message);
    if (panel_information) tween::KillAll(panel_information);
    Singleton<UIMessage>::OnDestroy();
}

// Leaves the text colour alone, so it stays as last set.
void UIMessage::DisplayMessage(std::string_view text) {
    if (!text_message) return;
    text_message->SetText(std::string(text));
    PlayToast();
}

void UIMessage::DisplayMessage(std::string_view text, ui::Color colour) {
    if (!text_message) return;
    text_message->SetText(std::string(text));
    text_message->SetColor(colour);
    PlayToast();
}

// Callers have tested text_message, and the bindings are set all or none, so panel_message is
// there too. A toast takes 0.1 s to pop in, holds for 1 s and pops out in 0.1 s, 1.2 s in all.
void UIMessage::PlayToast() {
    panel_message->SetScale(kZero);
    // The pop-in, hold and pop-out are one sequence, so ending it here ends all
    // of the last toast (its hide included) and nothing of it is left to cut the
    // new toast short.
    tween::CompleteAll(panel_message);
    auto& popIn = tween::ScaleTo(*panel_message, kOne, kPopSeconds).SetEase(tween::Ease::OutBack);
    auto& popOut = tween::ScaleTo(*panel_message, kZero, kPopSeconds)
                       .SetEase(tween::Ease::InBack)
                       .SetDelay(kHoldSeconds);
    // Linked to the panel's life, so the sequence does not run on a destroyed widget. Its end
    // callback looks the instance up again and does not capture this.
    tween::Sequence()
        .SetTarget(panel_message)
        .SetLink(panel_message->LifeToken())
        .SetUpdate(tween::UpdateMode::Late)
        .Append(popIn)
        .Append(popOut)
        .OnComplete([] {
            if (auto* m = Instance(); m && m->transform_ui_message)
                m->transform_ui_message->SetVisible(false);
        });
    // Has to come after CompleteAll, because completing the last toast hides this widget.
    if (!transform_ui_message->Visible()) transform_ui_message->SetVisible(true);
}

void UIMessage::DisplayMessage(std::string_view icon, int32_t lvl, std::string_view ability,
                               float block_change, int32_t def, int32_t min_damage, int32_t max_damage,
                               int32_t hp) {
    // While a panel is fully open a further call is ignored, so the first item stays until
    // CloseMessage.
    if (!panel_information || is_enabled_information) return;
    icon_item->SetUrl(std::string(icon));
    text_ability_message->SetText(std::string(ability));
    text_level->SetText(fmt::format("{}", lvl));
    const float percent = block_change * 100.0f;  // float on purpose: the shown digits depend on it
    // A block_change of 0.125 is shown as 12.5%.
    text_block_change->SetText(fmt::format("{}%", percent));
    text_damage->SetText(fmt::format("{} - {}", min_damage, max_damage));
    text_def->SetText(fmt::format("{}", def));
    text_hp->SetText(fmt::format("{}", hp));
    // Shrunk before it is made visible below, or it could flash at full size.
    // is_enabled_information turns true only when the pop-in ends, 0.1 s later.
    panel_information->SetScale(kZero);
    (void)tween::ScaleTo(*panel_information, kOne, kPopSeconds)
        .SetEase(tween::Ease::OutBack)
        .SetUpdate(tween::UpdateMode::Late)
        .OnComplete([this] { is_enabled_information = true; });
    transform_ui_information->SetVisible(true);
}

void UIMessage::CloseMessage() {
    // Does nothing until the pop-in has ended. The flag also stands in for a null test, since it
    // is set by the tween of a bound panel.
    if (!is_enabled_information) return;
    transform_ui_information->SetVisible(false);
    is_enabled_information = false;
}

}  // namespace arpg::framework
