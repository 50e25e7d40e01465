/*
 * Draws the forging offer with its costs and turns the buttons into server requests. Opening asks
 * for the current offer but draws straight away from what the model already holds. The requests
 * change nothing on screen themselves, so new data appears only when Flush runs again. Flush is
 * therefore the single place where the offer, the refresh price and the smelt value are written.
 */
#include "screens/UIEquipSmeltCreatePanel.h"

#include <fmt/format.h>

#include "framework/MessageExtension.h"
#include "gamedata/EquipTables.h"
#include "model/EquipEntity.h"
#include "model/GameUtil.h"
#include "model/StateEntity.h"
#include "model/SysBasicCfg.h"
#include "model/UserData.h"
#include "net/SmeltRequests.h"
#include "platform/ui/List.h"
#include "platform/ui/Loader.h"
#include "platform/ui/PageController.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextField.h"
#include "screens/HeldItems.h"
#include "screens/ScreenTexts.h"

namespace arpg::screens {

namespace {

using model::SysBasicCfg;

}  // namespace

void UIEquipSmeltCreatePanel::Bind(PanelBinder& binder) {
    CostCounttxt = &binder.Bind<ui::TextField>("刷新消耗数量");
    freeCounttxt = &binder.Bind<ui::TextField>("刷新次数");
    smeltValueTxt = &binder.Bind<ui::TextField>("打造消耗数量");
    _controller = &binder.Controller("c1");
    ronglian_icon = &binder.Bind<ui::Loader>("打造icon");
    // This icon and the gold one below are set once here; Flush never touches them.
    ronglian_icon->SetUrl(SysBasicCfg::GetRongLianUrl());
    ReflushCost_icon = &binder.Bind<ui::Loader>("刷新icon");
    ReflushCost_icon->SetUrl(SysBasicCfg::GetGoldUrl());
    ui::Widget& piece = binder.Bind("n23");
    name_Text = &ui::Bind<ui::TextField>(piece, "装备名");
    job_Text = &ui::Bind<ui::TextField>(piece, "部位名");
    score_Text = &ui::Bind<ui::TextField>(piece, "评分");
    equiped_baseList = &ui::Bind<ui::List>(piece, "基础属性列表");
    // Created here because the icon needs its widget. Flush dereferences it without a check and
    // relies on binding having come before showing.
    _uiEquipIcon.emplace(ui::BindWidget(piece, "装备按钮"), EquipIconType::NoAaction);
    Equiped_baselistObj.Attach(*equiped_baseList, "属性");
    binder.OnTap("打造按钮", [this] { onEquipSmeltCreate(); });
    binder.OnTap("打造10次按钮", [this] { onEquipSmeltCreate10(); });
    binder.OnTap("打造100次按钮", [this] { onEquipSmeltCreate100(); });
    binder.OnTap("刷新按钮", [this] { onEquipSmeltRefresh(); });
    binder.OnTap("返回按钮", [this] { ClosePanel(); });
    JoinCloseAll(&UIEquipSmeltCreatePanel::ClosePanelByOther);
}

void UIEquipSmeltCreatePanel::OpenPanel() {
    if (!IsBound()) return;
    HoldBackdrop();
    (void)net::SmeltRequests::onEquipSmeltInfo();
    // Must come before Flush, which returns early while the popup is not shown.
    ShowPanel();
    Flush();
}

void UIEquipSmeltCreatePanel::Flush() {
    // Noted ahead of the checks, so a call on a closed popup is recorded too.
    redraws.Note("Flush");
    model::GamePlayer* player = CurrentPlayer();
    // Only an open popup reads the day's state (reading it starts a new day's refreshes).
    if (!IsShown() || !player) return;
    model::StateEntity& state = player->getPlayerData().getStateEntity();
    const int32_t free = state.getEquipSmeltRefesh();
    // Page 1 shows the gold price and page 0 the free refreshes left. With 3 left, page 0 is
    // chosen and its text starts with 3; with 0 left, page 1 compares the player's gold with the
    // price.
    if (free <= 0) {
        _controller->SetSelectedIndex(1);
        const int64_t gold = player->getGold();
        CostCounttxt->SetText(
            fmt::format("{0}/{1}", model::GameUtil::NumberToString(gold), SysBasicCfg::EQUIP_CREATE_REFRESH));
        CostCounttxt->SetColor(gold >= SysBasicCfg::EQUIP_CREATE_REFRESH ? kEnoughColour : kShortColour);
    } else {
        _controller->SetSelectedIndex(0);
        freeCounttxt->SetText(fmt::format("今日免费:{0}/{1}", free, SysBasicCfg::INIT_EQUIP_SMELT_REFRESH));
    }
    // Stays 0 when there is no offer, so the smelt text then ends in "/0".
    int32_t cost = 0;
    model::EquipEntity* offer = state.getEquipSmeltCreateEntity();
    if (offer && offer->equipId > 0) {
        const gamedata::equipCfgEntity* row = gamedata::equipCfgDBModel::Instance().Get(offer->equipId);
        if (!row) {
            framework::MessageExtension::DisplayMessage("配置数据错误");
            return;
        }
        (void)_uiEquipIcon->Show(offer);
        ShowQualityName(*name_Text, *row);
        job_Text->SetText("部位:" + row->partName + "(" + row->professionLimiName + ")");
        score_Text->SetText("装备评分:?");
        Equiped_baselistObj.Fill(offer->GetBaseAttr());
        // The row's cost is shown as it stands; the 10 and 100 buttons do not multiply it.
        cost = row->forgeSmeltNeed;
    }
    const int64_t held = player->getSmeltValue();
    smeltValueTxt->SetText(fmt::format("{0}/{1}", model::GameUtil::NumberToString(held), cost));
    // Holding exactly the cost counts as enough: at cost 200, a held value of 199 takes the short
    // colour and 200 the enough colour.
    smeltValueTxt->SetColor(held < cost ? kShortColour : kEnoughColour);
}

void UIEquipSmeltCreatePanel::Forge(int32_t count) {
    // The guard is shared with the refresh button, so a refresh tapped 150 ms after an accepted
    // forge is dropped as well.
    if (!lastCilckTime.TryPass()) return;
    // No cost check here: the server refuses a forge the player cannot pay.
    (void)net::SmeltRequests::onEquipSmeltCreate(count);
}

void UIEquipSmeltCreatePanel::onEquipSmeltCreate() {
    Forge(1);
}
void UIEquipSmeltCreatePanel::onEquipSmeltCreate10() {
    Forge(10);
}
void UIEquipSmeltCreatePanel::onEquipSmeltCreate100() {
    Forge(100);
}

void UIEquipSmeltCreatePanel::onEquipSmeltRefresh() {
    if (!lastCilckTime.TryPass()) return;
    (void)net::SmeltRequests::onEquipSmeltRefresh();
}

void UIEquipSmeltCreatePanel::ClosePanel() {
    HidePanel();
    ReleaseBackdrop();
}

// Leaves the backdrop alone, unlike ClosePanel, because this one runs as part of the backdrop's
// close-all.
void UIEquipSmeltCreatePanel::ClosePanelByOther() {
    HidePanel();
}

}  // namespace arpg::screens
