#include "screens/UIItemInfoPanel.h"

#include <fmt/format.h>

#include "model/GamePlayer.h"
#include "model/SysBasicCfg.h"
#include "net/ItemRequests.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Loader.h"
#include "platform/ui/TextField.h"
#include "screens/HeldItems.h"

namespace arpg::screens {

namespace {

using model::SysBasicCfg;

// The logged-in player's stack of that item, or null.
const model::ItemEntity* HeldStack(int32_t itemId) {
    model::GamePlayer* player = CurrentPlayer();
    return player ? player->getPlayerData().getItemByItemId(itemId) : nullptr;
}

// The profession a profession item changes to, or 0 for another item.
int32_t ProfessionOf(int32_t itemId) {
    switch (itemId) {
        case SysBasicCfg::ZhanShiItmeID:
            return SysBasicCfg::ZhanShi;
        case SysBasicCfg::SheShouItmeID:
            return SysBasicCfg::GongShou;
        case SysBasicCfg::FaShiItmeID:
            return SysBasicCfg::FaShi;
        default:
            return 0;
    }
}

}  // namespace

void UIItemInfoPanel::Bind(PanelBinder& binder) {
    binder.OnTap("确定按钮", [this] { OnClick(); });
    binder.OnTap("返回按钮", [this] { ClosePanel(); });
    nameText = &binder.Bind<ui::TextField>("标题");
    countText = &binder.Bind<ui::TextField>("数量");
    icon = &binder.Bind<ui::Loader>("道具");
    btnName = &binder.Bind<ui::TextField>("确定");
    descText = &binder.Bind<ui::TextField>("描述");
    btnName2 = &binder.Bind<ui::TextField>("取消");
    btn2 = &binder.OnTap("取消按钮", [this] { OnClickNo(); });
    JoinCloseAll(&UIItemInfoPanel::ClosePanelByOther);
}

void UIItemInfoPanel::OpenPanel(int32_t id, bool canUse) {
    if (!IsBound()) return;
    itemId = id;
    isCanUse = canUse;
    item = HeldStack(id);
    // An item the player does not hold (the shop shows items not held) counts 0.
    countText->SetText(fmt::format("X{0}", item ? item->itemCount : 0));
    cfg = gamedata::itemCfgDBModel::Instance().Get(id);
    if (cfg) {
        icon->SetUrl(cfg->GetUrl());
        nameText->SetText(cfg->name);
        descText->SetText(cfg->desc);
    } else {
        // Nothing of an earlier opening stays on the popup.
        icon->SetUrl({});
        nameText->SetText({});
        descText->SetText({});
    }
    const char* label = kOkLabel;
    if (isCanUse && id == SysBasicCfg::expAddItem) label = kUseLabel;
    if (isCanUse && ProfessionOf(id) != 0) label = kChangeJobLabel;
    btnName->SetText(label);
    HoldBackdrop();
    ShowPanel();
}

void UIItemInfoPanel::OnClick() {
    // The stack may have gone since the opening (used up by a reply).
    item = HeldStack(itemId);
    if (cfg && item && isCanUse) {
        if (itemId == SysBasicCfg::expAddItem) {
            if (openUseItemPanel) {
                openUseItemPanel(itemId);
            } else {
                runtime::LogWarn("UIItemInfoPanel: no count picker to use item {}", itemId);
            }
        } else if (const int32_t profession = ProfessionOf(itemId); profession != 0) {
            (void)net::ItemRequests::SubmitChangeJob(profession);
        }
    }
    ClosePanel();
}

void UIItemInfoPanel::OnClickNo() {
    ClosePanel();
}

void UIItemInfoPanel::ClosePanel() {
    ReleaseBackdrop();
    HidePanel();
}

void UIItemInfoPanel::ClosePanelByOther() {
    HidePanel();
}

}  // namespace arpg::screens
