/*
 * Holds the toggles as local state between loading and saving. Bind copies the settings map into
 * the items, and a tap then changes only the item's flag and page. OnSave carries the flags to the
 * map, the sound preference and the server, in that order, and closes the popup.
 */
#include "screens/UISystemSettingPanel.h"

#include "battle/GameManage2d.h"
#include "framework/Contains.h"
#include "model/GamePlayer.h"
#include "model/PlayerData.h"
#include "model/StateEntity.h"
#include "net/ItemRequests.h"
#include "platform/ui/PageController.h"
#include "platform/ui/Panel.h"
#include "screens/HeldItems.h"

namespace arpg::screens {

namespace {

// The settings map of the player state; null before the player model exists.
model::InsertionMap<int32_t, int32_t>* Settings() {
    model::StateEntity* state = DayState();
    return state ? &state->getAutoSellEquip() : nullptr;
}

void ApplySound(const model::InsertionMap<int32_t, int32_t>& settings) {
    const auto it = settings.find(int32_t(SystemEnum::音乐));
    // The setting is inverted: 0 or no entry means sound on, and another value means off.
    framework::Contains::SetIsSoundOn(it == settings.end() || it->second == 0);
    if (auto* battle = battle::GameManage2d::Instance()) battle->SetSound();
}

}  // namespace

UISystemSettingItem::UISystemSettingItem(ui::Widget& obj, SystemEnum id)
    : controller(&ui::BindController(obj, "c1")), systemEnum(id) {
    obj.OnTap([this] { OnClick(); });
}

void UISystemSettingItem::OnClick() {
    Select(!isSelect);
}

void UISystemSettingItem::Select(bool selected) {
    isSelect = selected;
    controller->SetSelectedIndex(selected ? 1 : 0);
}

void UISystemSettingPanel::Bind(PanelBinder& binder) {
    binder.OnTap("差", [this] { ClosePanel(); });
    binder.OnTap("取消按钮", [this] { ClosePanel(); });
    // try_emplace keeps an existing key, so without clearing, a second Bind would leave items tied
    // to the former widgets.
    sysSetings.clear();
    for (const Toggle& toggle : kToggles)
        sysSetings.try_emplace(toggle.id, binder.Bind(toggle.widget), toggle.id);
    binder.OnTap("确定按钮", [this] { OnSave(); });
    JoinCloseAll(&UISystemSettingPanel::ClosePanelByOther);
    auto* settings = Settings();
    // Without player state the toggles stay unselected and the sound preference is untouched.
    if (!settings) return;
    for (auto& [id, item] : sysSetings) {
        // emplace leaves a stored value alone and adds 0 only for an absent id.
        const auto it = settings->emplace(int32_t(id), 0).first;
        item.Select(it->second == 1);
    }
    ApplySound(*settings);
}

void UISystemSettingPanel::OpenPanel() {
    if (!IsBound()) return;
    HoldBackdrop();
    ShowPanel();
}

void UISystemSettingPanel::OnSave() {
    auto* settings = Settings();
    if (settings) {
        for (const auto& [id, item] : sysSetings)
            (*settings)[int32_t(id)] = item.isSelect ? 1 : 0;
        ApplySound(*settings);
        // The copy takes the whole map, including ids that have no toggle here.
        const std::map<int32_t, int32_t> all(settings->begin(), settings->end());
        (void)net::ItemRequests::SetSysSetting(&all);
    }
    ClosePanel();
}

// Gives back the backdrop hold taken in OpenPanel.
void UISystemSettingPanel::ClosePanel() {
    ReleaseBackdrop();
    HidePanel();
}

void UISystemSettingPanel::ClosePanelByOther() {
    HidePanel();
}

}  // namespace arpg::screens
