/*
 * Checks a typed character name and the player's gold before sending a rename request. OpenPanel
 * refreshes the cost text on each opening, and OnclickOK closes the popup only after a request
 * went out.
 */
#include "screens/UIChangeNamePanel.h"

#include <fmt/format.h>

#include "framework/MessageExtension.h"
#include "model/GamePlayer.h"
#include "model/SysBasicCfg.h"
#include "net/ItemRequests.h"
#include "platform/runtime/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextInput.h"
#include "screens/HeldItems.h"

namespace arpg::screens {

void UIChangeNamePanel::Bind(PanelBinder& binder) {
    binder.Bind<ui::TextField>("进入关卡").SetText("角色改名");
    binder.OnTap("返回按钮", [this] { ClosePanel(); });
    binder.OnTap("购买次数按钮", [this] { OnclickOK(); });
    value = &binder.Bind<ui::TextInput>("输入信息");
    value2 = &binder.Bind<ui::TextField>("描述");
    value->SetText({});
    value2->SetText({});
}

void UIChangeNamePanel::OpenPanel() {
    if (!IsBound()) return;
    value2->SetText(fmt::format("改名费用:{0}仙石", model::SysBasicCfg::ChangeNameGold));
    ShowPanel();
}

void UIChangeNamePanel::OnclickOK() {
    if (!IsBound() || !lastClickDateTime.TryPass()) return;
    const std::string& name = value->Text();
    const model::GamePlayer* player = CurrentPlayer();
    // Without a player the gold counts as 0, so any positive fee stops the rename.
    const int64_t gold = player ? player->getGold() : 0;
    // The first failing check gives the only toast and leaves the popup open with the typed name.
    // Length counts UTF-16 units, not bytes: a common Chinese character is 1, though 3 bytes in
    // UTF-8, and an emoji outside the basic plane is 2.
    if (name.empty()) {
        framework::MessageExtension::DisplayMessage("角色名不能为空");
    } else if (runtime::Utf16Length(name) > kMaxNameUnits) {
        framework::MessageExtension::DisplayMessage("角色名不能超过8个字");
    } else if (gold < model::SysBasicCfg::ChangeNameGold) {
        framework::MessageExtension::DisplayMessage("仙石不足,无法改名");
    } else {
        (void)net::ItemRequests::SubmitTribeNameChange(name);
        ClosePanel();
    }
}

void UIChangeNamePanel::ClosePanel() {
    HidePanel();
}

}  // namespace arpg::screens
