/*
 * Shows the terms of the next bag or storage extension and sends the matching request. OpenPanel
 * stores the type in panelType, and OnClick later picks the request from it, so the texts and the
 * request depend on the same opening. The backdrop is held from OpenPanel until ClosePanel, which
 * also serves the close-all.
 */
#include "screens/UICommonPanel.h"

#include <fmt/format.h>

#include "model/GamePlayer.h"
#include "model/PlayerData.h"
#include "model/StateEntity.h"
#include "model/SysBasicCfg.h"
#include "model/UserData.h"
#include "net/EquipRequests.h"
#include "platform/ui/Loader.h"
#include "platform/ui/TextField.h"

namespace arpg::screens {

namespace {

// What differs between the two dialogs, so that one block of code can fill the texts for both.
struct Extension {
    const char* title;
    const char* format;  // slots added, extensions left, most extensions
    int32_t done;
    int32_t left;
    int32_t most;
};

}  // namespace

void UICommonPanel::Bind(PanelBinder& binder) {
    icon = &binder.Bind<ui::Loader>("道具");
    cost_Text = &binder.Bind<ui::TextField>("数量");
    desc_Text = &binder.Bind<ui::TextField>("描述");
    title_Text = &binder.Bind<ui::TextField>("进入关卡");
    binder.OnTap("返回按钮", [this] { ClosePanel(); });
    binder.OnTap("购买次数按钮", [this] { OnClick(); });
    JoinCloseAll(&UICommonPanel::ClosePanel);
}

void UICommonPanel::OpenPanel(UICommonPanelType commonPanelType) {
    if (!IsBound()) return;
    // Stored before the player data is looked at, so the button works for this type even when the
    // texts could not be filled.
    panelType = commonPanelType;
    model::UserData* user = model::UserData::Instance();
    if (user && user->GamePlayer &&
        (panelType == UICommonPanelType::BagExtend || panelType == UICommonPanelType::StorageExtend)) {
        const model::StateEntity& state = user->GamePlayer->getPlayerData().getStateEntity();
        using Cfg = model::SysBasicCfg;
        const Extension e =
            panelType == UICommonPanelType::BagExtend
                ? Extension{"背包扩展", "增加{0}个背包格子，剩余次数:{1}/{2}", state.getEquipBagExtendTimes(),
                            state.getLeftEquipBagExtendTimes(), Cfg::equipExtendTimes}
                : Extension{"仓库扩展", "增加{0}个仓库格子，剩余次数:{1}/{2}",
                            state.getEquiStorageExtendTimes(), state.getLeftEquipStorageExtendTimes(),
                            Cfg::equipStorageExtendTimes};
        title_Text->SetText(e.title);
        icon->SetUrl(std::string(Cfg::GoldUrl));
        // The n-th extension costs n times the base price; 64-bit so no count overflows it.
        cost_Text->SetText(fmt::format("X{0}", int64_t(Cfg::equipExtendGoldCost) * (int64_t(e.done) + 1)));
        // The format is picked at run time, so fmt::runtime is needed where fmt checks format
        // strings while compiling. A placeholder beyond {2} would throw here instead of failing
        // the build.
        desc_Text->SetText(fmt::format(fmt::runtime(e.format), Cfg::equipExtendSize, e.left, e.most));
    }
    ShowPanel();
    HoldBackdrop();
}

void UICommonPanel::OnClick() {
    switch (panelType) {
        case UICommonPanelType::BagExtend:
            (void)net::EquipRequests::onEquipBagExtend();
            break;
        case UICommonPanelType::StorageExtend:
            (void)net::EquipRequests::onEquipStorageExtend();
            break;
        default:
            // Returns before ClosePanel, so for another type the dialog stays open.
            return;
    }
    ClosePanel();
}

void UICommonPanel::ClosePanel() {
    ReleaseBackdrop();
    HidePanel();
}

}  // namespace arpg::screens
