/*
 * Sets up the map selection screen, switches its tabs and turns its pages. The tabs share one page
 * controller and one pair of page buttons, so the handlers look at the controller's selected index
 * to learn which tab they act for. They change the page or selection fields first and then call
 * FlushMap or FlushTiaoZhanMap, which read those fields to redraw. The value -1 in mapSelectId,
 * and the negative markers in Tiaozhan_mapSelectMapId, ask the next redraw to choose a position
 * itself.
 */
#include "screens/UIPVE.h"

#include <fmt/format.h>

#include "battle/GameManage2d.h"
#include "framework/MessageExtension.h"
#include "gamedata/mapDBModel.h"
#include "model/GamePlayer.h"
#include "model/PlayerData.h"
#include "model/StateEntity.h"
#include "model/SysBasicCfg.h"
#include "platform/ui/Button.h"
#include "platform/ui/PageController.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextField.h"
#include "screens/HeldItems.h"
#include "screens/UIHelpInfoPanel.h"

namespace arpg::screens {

int64_t UIPVE::FightPower() {
    const model::GamePlayer* player = CurrentPlayer();
    return player ? model::GamePlayer::getFightValue(player->getPlayerData()) : 0;
}

void UIPVE::Bind(PanelBinder& binder) {
    uiTop.Init(binder, binder.Bind("顶栏"), false);
    controller = &binder.Controller("c1");
    binder.OnTap("返回按钮", [this] { ClosePanel(); });
    mapBtn = &binder.Bind<ui::Button>("地图按钮");
    mapBtn->OnTap([this] { OnClickMapTab(); });
    tiaoZanBtn = &binder.Bind<ui::Button>("挑战按钮");
    tiaoZanBtn->OnTap([this] { OnClickTiaoZhanTab(); });
    tiaoZhanLimit_Text = &binder.Bind<ui::TextField>("挑战按钮/解锁信息");
    binder.OnTap("问号", [] {
        if (auto* help = UIHelpInfoPanel::Instance()) help->OpenPanel(kHelpId);
    });
    paTaBtn = &binder.Bind<ui::Button>("爬塔按钮");
    paTaBtn->OnTap([this] { OnClickPaTa(); });
    InitMap(binder);
    InitTiaozhanMap(binder);
    // Closing and the level gate come last: CheckTiaoZhan uses the challenge button and its text,
    // which must be bound by then.
    ClosePanel();
    CheckTiaoZhan();
}

void UIPVE::OnFrame() {
    if (IsShown()) uiTop.UpDate();
}

void UIPVE::OpenPanel() {
    if (!IsBound()) return;
    // Both selections are reset before the redraw, because FlushMap moves to the player's chapter
    // only while mapSelectId is -1. Without a battle the last difficulty stays selected.
    mapSelectId = -1;
    Tiaozhan_mapSelectMapId = kSelectPlayerFloor;
    ShowPanel();
    if (const auto* battle = battle::GameManage2d::Instance()) SelectNandu = battle->NanDu;
    RefreshTiaozhanGroup();
    FlushMap();
}

void UIPVE::ClosePanel() {
    HidePanel();
}

void UIPVE::CheckTiaoZhan() {
    // Before Bind there is no text widget, so an early call does nothing. Without a player the
    // level counts as 0. With a limit of 30, level 29 shows "30级解锁" and level 30 clears the text
    // and enables the button.
    if (!tiaoZhanLimit_Text) return;
    const model::GamePlayer* player = CurrentPlayer();
    const int32_t level = player ? player->getLevel() : 0;
    const bool open = level >= model::SysBasicCfg::TiaoZanLimit;
    tiaoZhanLimit_Text->SetText(open ? std::string()
                                     : fmt::format("{0}级解锁", model::SysBasicCfg::TiaoZanLimit));
    tiaoZanBtn->SetEnabled(open);
}

void UIPVE::SelectTabs(bool map, bool tiaoZhan) {
    mapBtn->SetSelected(map);
    tiaoZanBtn->SetSelected(tiaoZhan);
    paTaBtn->SetSelected(false);
}

void UIPVE::OnClickMapTab() {
    SelectTabs(true, false);
    // The page must be switched before FlushMap, which stops early while another tab is shown.
    // mapSelectId is not reset here, so tapping the tab while already on it keeps the chapter;
    // coming from the challenge tab, it was set to -1 there.
    controller->SetSelectedIndex(_mapSelectIndex);
    Tiaozhan_mapSelectMapId = kSelectPlayerFloor;
    if (const auto* battle = battle::GameManage2d::Instance()) SelectNandu = battle->NanDu;
    FlushMap();
}

void UIPVE::OnClickTiaoZhanTab() {
    const model::GamePlayer* player = CurrentPlayer();
    // The level is read again at the tap instead of relying on the button state CheckTiaoZhan last
    // set.
    if (!player || player->getLevel() < model::SysBasicCfg::TiaoZanLimit) {
        tiaoZanBtn->SetSelected(false);
        framework::MessageExtension::DisplayMessage(
            fmt::format("{0}级解锁挑战副本", model::SysBasicCfg::TiaoZanLimit));
        return;
    }
    SelectTabs(false, true);
    controller->SetSelectedIndex(Tiaozhan_mapSelectIndex);
    mapSelectId = -1;
    FlushTiaoZhanMap();
}

void UIPVE::OnClickPaTa() {
    // The tab marks are cleared but the controller is left alone, so the page below stays the one
    // shown before.
    SelectTabs(false, false);
    framework::MessageExtension::DisplayMessage("暂未开放");
}

void UIPVE::OnClickPrePage() {
    if (controller->SelectedIndex() == _mapSelectIndex && _mapPageIndex >= 2) {
        --_mapPageIndex;
        FlushMap();
    }
    if (controller->SelectedIndex() == Tiaozhan_mapSelectIndex && Tiaozhan_mapPageIndex > 1) {
        --Tiaozhan_mapPageIndex;
        // The old selection belongs to the page being left; this marker makes the redraw pick a
        // floor on the new one.
        Tiaozhan_mapSelectMapId = kSelectInPage;
        FlushTiaoZhanMap();
    }
}

void UIPVE::OnClickNextPage() {
    if (controller->SelectedIndex() == _mapSelectIndex) {
        const int32_t passed = PassedMaps();
        const int32_t c = _mapPageIndex;
        if (c < _mapPageIndexMax) {
            // Leaving chapter c takes 5 * c passed maps: from chapter 1, five passed gives 5 / 5
            // >= 1. With four passed, 0 >= 1 fails, but map 5 is next and closes chapter 1, so
            // enough fight power for it opens chapter 2 as well. With three passed the page stays
            // shut.
            bool opens = passed / kMapsPerChapter >= c;
            if (!opens && (passed + 1) % kMapsPerChapter == 0 && passed / kMapsPerChapter + 1 == c) {
                // The next map closes the chapter: its boss opens the next one once it can be fought.
                auto it = _maps.find(MapIdAt(passed + 1));
                opens = it != _maps.end() && FightPower() >= it->second->limitPower;
            }
            if (opens) {
                _mapPageIndex = c + 1;
                FlushMap();
            } else {
                framework::MessageExtension::DisplayMessage("请通关上一章节");
            }
        }
    }
    if (controller->SelectedIndex() == Tiaozhan_mapSelectIndex) {
        // The group and page count are refreshed first, since the page comparison and the lookup
        // of the next page's first floor depend on them.
        RefreshTiaozhanGroup();
        if (Tiaozhan_mapPageIndex >= Tiaozhan_mapPageIndexMax) return;
        const gamedata::mapEntity* first = GetNextTiaozhanMapCfg(0);
        const model::StateEntity* state = DayState();
        if (!first || !state) return;
        // If the next page starts at floor 10, a record of 9 lets the player on (10 < 10 is
        // false), while 8 is refused.
        if (state->TiaoZanMapId + 1 < first->TiaoZanChenshu) {
            framework::MessageExtension::DisplayMessage("请通关上一章节");
            return;
        }
        Tiaozhan_mapSelectMapId = kSelectInPage;
        ++Tiaozhan_mapPageIndex;
        FlushTiaoZhanMap();
    }
}

}  // namespace arpg::screens
