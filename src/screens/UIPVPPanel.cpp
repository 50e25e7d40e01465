/*
 * Fills the arena screen and turns its taps into a fight or another screen. OpenPanel empties the
 * list, checks the player's level, asks for the opponents and shows the panel; Flush later lays
 * PVPList over the rows. The row views live in _listObj, and a tap finds its view there by index.
 * Starting a fight closes the screen and spends the row's view, which ignores taps until Flush
 * fills it again.
 */
#include "screens/UIPVPPanel.h"

#include <fmt/format.h>

#include "battle/GameManage2d.h"
#include "framework/MessageExtension.h"
#include "model/GamePlayer.h"
#include "model/GameUtil.h"
#include "model/PlayerData.h"
#include "model/StateEntity.h"
#include "model/SysBasicCfg.h"
#include "net/ArenaRequests.h"
#include "platform/ui/Button.h"
#include "platform/ui/List.h"
#include "platform/ui/Loader.h"
#include "platform/ui/PageController.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextField.h"
#include "screens/HeldItems.h"
#include "screens/RowTemplateCheck.h"
#include "screens/UIBuyPanel.h"
#include "screens/UIHelpInfoPanel.h"
#include "screens/UIRankListPanel.h"

namespace arpg::screens {

UIPVPtem::UIPVPtem(int32_t index, ui::Widget& row)
    : 人名(&ui::Bind<ui::TextField>(row, "用户名")),
      工会(&ui::Bind<ui::TextField>(row, "工会")),
      排名(&ui::Bind<ui::TextField>(row, "排名")),
      战力(&ui::Bind<ui::TextField>(row, "战力")),
      LV(&ui::Bind<ui::TextField>(row, "等级")),
      btn(&ui::Bind<ui::Button>(row, "n7")),
      icon(&ui::Bind<ui::Loader>(row, "头像")),
      _obj(&row),
      _index(index) {}

void UIPVPtem::Flush(const model::RankItem& rankItem) {
    // The view keeps its own copy of the entry, so a tap uses the opponent this row was drawn with
    // even if PVPList has changed since.
    _rankItem = rankItem;
    // isClick starts as true, so a view that was never filled ignores taps; filling it is what
    // arms it.
    isClick = false;
    排名->SetText(fmt::format("排名:{0}", rankItem.rank));
    人名->SetText(rankItem.name);
    战力->SetText("战力:" + model::GameUtil::NumberToString(rankItem.power));
    工会->SetText({});
    LV->SetText(fmt::format("lV.{0}", rankItem.lv));
    icon->SetUrl(model::SysBasicCfg::GetJobUrl(rankItem.job));
}

void UIPVPtem::OnClick() {
    if (isClick) return;
    const auto* battle = battle::GameManage2d::Instance();
    // A refused tap returns before the view is spent and before the screen closes, so the same row
    // can be tapped again after the battle.
    if (battle && battle->IsPvp()) {
        framework::MessageExtension::DisplayMessage("正在竞技中");
        return;
    }
    // ClosePanel must leave the row views in place: the lines below still read and write this one.
    if (auto* arena = UIPVPPanel::Instance()) arena->ClosePanel();
    // The id has to be read out before the reset drops the entry. A view with no entry would send
    // 0.
    const int64_t opponent = _rankItem ? int64_t{_rankItem->id} : 0;
    _rankItem.reset();
    isClick = true;
    (void)net::ArenaRequests::StartPVPBattleRequest(opponent);
}

void UIPVPPanel::Bind(PanelBinder& binder) {
    controller = &binder.Controller("c1");
    binder.OnTap("返回按钮", [this] { ClosePanel(); });
    _list = &binder.Bind<ui::List>("玩家列表");
    // The trial view looks up the widget names a row needs while the screen is being bound. Its
    // index 0 is arbitrary, since the constructor only stores it.
    CheckRowTemplate(kName, *_list, [](ui::Widget& row) { return UIPVPtem(0, row); });
    _listObj.Attach(*_list, [this](int32_t index, ui::Widget& row) {
        // This view is a local that is returned by value, so the tap captures the index and not
        // the view's address, which would dangle.
        UIPVPtem view(index, row);
        // The renderer runs again over kept rows: the tap acts on the view now kept there.
        view.btn->SetOnTap([this, index] {
            if (UIPVPtem* current = _listObj.At(index)) current->OnClick();
        });
        return view;
    });
    CountTxt = &binder.Bind<ui::TextField>("次数");
    荣誉值 = &binder.Bind<ui::TextField>("荣誉点数");
    binder.OnTap("查看按钮", [] {
        if (auto* ranks = UIRankListPanel::Instance()) {
            // The tab is chosen before opening because OpenPanel draws at once from index; 1 is
            // the arena list.
            ranks->index = 1;
            ranks->OpenPanel();
        }
    });
    binder.OnTap("问号", [] {
        if (auto* help = UIHelpInfoPanel::Instance()) help->OpenPanel(kHelpId);
    });
    binder.OnTap("购买斗法次数", [] {
        if (auto* picker = UIBuyPanel::Instance()) picker->OpenPanel(UIBuyPanel::kArenaFights);
    });
}

void UIPVPPanel::OpenPanel() {
    // Emptied ahead of the checks, so no opponents from an earlier visit remain, even when the
    // opening is refused.
    _listObj.SetCount(0);
    model::GamePlayer* player = CurrentPlayer();
    if (!player) return;
    // The limit itself is enough: with a limit of 30, level 29 gets the toast and level 30 enters.
    if (player->getLevel() < model::SysBasicCfg::pvpLimit) {
        framework::MessageExtension::DisplayMessage(
            fmt::format("{0}级解锁斗法功能", model::SysBasicCfg::pvpLimit));
        return;
    }
    (void)net::ArenaRequests::GetPVPBattleListRequest();
    ShowPanel();
}

void UIPVPPanel::ClosePanel() {
    HidePanel();
}

void UIPVPPanel::Flush() {
    redraws.Note("Flush");
    FlushData();
    // Sizing the rows to PVPList first keeps the index below within the list.
    _listObj.SetCount(static_cast<int32_t>(PVPList.size()));
    for (int32_t i = 0; i < _listObj.Count(); ++i) {
        if (UIPVPtem* row = _listObj.At(i)) row->Flush(PVPList[size_t(i)]);
    }
}

// The second number adds the bought and the free allowance: with pvpDayTimes 2, 3 bought and 5
// free it reads "次数:2/8". The call is noted before the guard, so it counts even when nothing is
// drawn.
void UIPVPPanel::FlushData() {
    redraws.Note("FlushData");
    const model::GamePlayer* player = CurrentPlayer();
    if (!IsBound() || !player) return;
    // The field as the last reply wrote it: a redraw does not start the day's reset.
    CountTxt->SetText(fmt::format("次数:{0}/{1}", player->getPlayerData().stateEntity.pvpDayTimes,
                                  model::SysBasicCfg::pvpBuyCount + model::SysBasicCfg::pvpFreeCount));
    // The whole count: a 32-bit narrowing would show a large honour as a wrong number.
    荣誉值->SetText(fmt::format("荣誉:{0}", player->GetRongYu()));
}

}  // namespace arpg::screens
