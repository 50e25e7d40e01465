/*
 * Draws two leaderboards over one fixed set of rows and polls the server for both while the screen
 * is shown. Row and tab views reach the screen through Instance, and the rows read the list that
 * index selects. OpenPanel and Select both go through Flush, which redraws from the lists already
 * held. Poll, driven by OnFrame, only sends the requests and sets the next time; it draws nothing
 * itself.
 */
#include "screens/UIRankListPanel.h"

#include <fmt/format.h>

#include "battle/GameManage2d.h"
#include "model/GamePlayer.h"
#include "model/GameUtil.h"
#include "model/SysBasicCfg.h"
#include "net/ArenaRequests.h"
#include "net/SmeltRequests.h"
#include "platform/ui/List.h"
#include "platform/ui/Loader.h"
#include "platform/ui/PageController.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextField.h"
#include "screens/HeldItems.h"

namespace arpg::screens {

namespace {

constexpr int32_t kMedals = 3;
// Controller pages 0 to 2 are the medal frames, so the first page after them is the plain one.
constexpr int32_t kPlainFrame = 3;
constexpr int32_t kTabSelected = 3;
constexpr int32_t kTabIdle = 0;
constexpr int64_t kFirstPollLeadMillis = 60 * 1000;

// Poll times are set and compared on this one clock; mixing in the device's clock would shift the
// interval.
int64_t NowMillis() {
    return runtime::MillisFromDateTime(battle::GameManage2d::CurDateTime());
}

// The static vector outlives the call, so callers may hold the returned reference.
const std::vector<model::RankItem>& NoEntries() {
    static const std::vector<model::RankItem> none;
    return none;
}

}  // namespace

UIRankItem::UIRankItem(int32_t index, ui::Widget& row)
    : obj(&row),
      controller(&ui::BindController(row, "c1")),
      name(&ui::Bind<ui::TextField>(row, "用户名")),
      lv(&ui::Bind<ui::TextField>(row, "等级")),
      rank(&ui::Bind<ui::TextField>(row, "排名")),
      power(&ui::Bind<ui::TextField>(row, "战力")),
      index(index),
      icon(&ui::Bind<ui::Loader>(row, "头像")) {
    auto& number = ui::Bind<ui::TextField>(row, "n");
    rank->SetText(fmt::format("排名:{0}", index + 1));
    // Rows 0 to 2 take the page of their own index and leave the number unset; row 3 writes "4"
    // and takes the plain page.
    if (index < kMedals) {
        controller->SetSelectedIndex(index);
        return;
    }
    number.SetText(fmt::format("{0}", index + 1));
    controller->SetSelectedIndex(kPlainFrame);
}

void UIRankItem::Flush() {
    const UIRankListPanel* screen = UIRankListPanel::Instance();
    const std::vector<model::RankItem>& list = screen ? screen->Shown() : NoEntries();
    // The last entry is the player's own: it is never a row.
    if (list.empty() || size_t(index) >= list.size() - 1) {
        name->SetText("虚位以待");
        lv->SetText("LV.0");
        power->SetText("-");
        // Rows are reused across tabs, so the icon is cleared or the previous entry's would stay
        // on a vacant row.
        icon->SetUrl({});
        return;
    }
    const model::RankItem& entry = list[size_t(index)];
    name->SetText(entry.name);
    lv->SetText(fmt::format("LV.{0}", entry.lv));
    power->SetText("战斗力:" + model::GameUtil::NumberToString(entry.power));
    icon->SetUrl(model::SysBasicCfg::GetJobUrl(entry.job));
}

UIRankTitle::UIRankTitle(int32_t index, ui::Widget& tab)
    : obj(&tab),
      controller(&ui::BindController(tab, "button")),
      title_Text(&ui::Bind<ui::TextField>(tab, "战力")),
      index(index) {}

void UIRankTitle::OnClick() {
    if (auto* screen = UIRankListPanel::Instance()) screen->Select(index);
}

void UIRankTitle::SetTitle(std::string_view text) {
    title_Text->SetText(std::string(text));
}

void UIRankTitle::Flush(int32_t select) {
    controller->SetSelectedIndex(select == index ? kTabSelected : kTabIdle);
}

void UIRankListPanel::OnCreate() {
    // Compared with the server clock below, so it starts from the game's now, not the
    // device's: a device clock ahead of the server would hold back the first poll.
    UpDtaeTime = runtime::DateTimeFromMillis(NowMillis() - kFirstPollLeadMillis);
    UIScreen<UIRankListPanel>::OnCreate();
}

void UIRankListPanel::Bind(PanelBinder& binder) {
    Name2_Text = &binder.Bind<ui::TextField>("角色名");
    LV2_Text = &binder.Bind<ui::TextField>("等级");
    FightValue2_Text = &binder.Bind<ui::TextField>("战力");
    myrank_Text = &binder.Bind<ui::TextField>("排名");
    binder.OnTap("返回按钮", [this] { ClosePanel(); });
    _list = &binder.Bind<ui::List>("玩家列表");
    _listObj.Attach(*_list, [](int32_t i, ui::Widget& row) { return UIRankItem(i, row); });
    _listObj.SetCount(kRows);
    _listTitle = &binder.Bind<ui::List>("排行类型");
    // As the view is returned by value, the tap captures the tab's index and looks the kept view
    // up when it fires.
    _listObjTitle.Attach(*_listTitle, [this](int32_t i, ui::Widget& tab) {
        UIRankTitle view(i, tab);
        tab.SetOnTap([this, i] {
            if (UIRankTitle* current = _listObjTitle.At(i)) current->OnClick();
        });
        return view;
    });
    // The titles can be set only after this, once the two tab views exist.
    _listObjTitle.SetCount(2);
    if (UIRankTitle* tab = _listObjTitle.At(0)) tab->SetTitle("战力");
    if (UIRankTitle* tab = _listObjTitle.At(1)) tab->SetTitle("斗法");
    // The rows read the screen's lists through Instance, which is this screen by now.
    Draw();
}

// Returns a reference into the screen, so the rows see the list as it is at each draw. An index
// other than 0 or 1 gives vacant rows.
const std::vector<model::RankItem>& UIRankListPanel::Shown() const {
    if (index == 1) return PVPList;
    if (index == 0) return RankList;
    return NoEntries();
}

void UIRankListPanel::OnFrame() {
    if (IsShown()) Poll();
}

void UIRankListPanel::Poll() {
    const int64_t now = NowMillis();
    // The first shown frame asks in any case: a screen made before the first time sync
    // took its start from the device's clock, which may run ahead of the server's.
    if (asked_ && now <= runtime::MillisFromDateTime(UpDtaeTime)) return;
    // Set once and not cleared on closing, so reopening the screen before UpDtaeTime sends
    // nothing.
    asked_ = true;
    (void)net::SmeltRequests::GetRankList();
    (void)net::ArenaRequests::GetPVPList();
    // Counted from this poll and not from the time it was due: after 20 minutes hidden, one poll
    // goes out and the next follows five minutes later, with no burst to catch up.
    UpDtaeTime = runtime::DateTimeFromMillis(now + kPollMillis);
}

void UIRankListPanel::OpenPanel() {
    ShowPanel();
    Flush();
}

void UIRankListPanel::ClosePanel() {
    HidePanel();
}

void UIRankListPanel::Select(int32_t i) {
    index = i;
    Flush();
}

// Bind calls Draw directly, so the first fill is not counted in Flushes.
void UIRankListPanel::Flush() {
    redraws.Note("Flush");
    Draw();
}

void UIRankListPanel::Draw() {
    if (!_list) return;  // not bound
    for (int32_t i = 0; i < _listObj.Count(); ++i) {
        if (UIRankItem* row = _listObj.At(i)) row->Flush();
    }
    // The fight-power list counts its ranks from 0, the arena's from 1.
    if (index == 1 && !PVPList.empty()) {
        // back() is the player's own entry. An arena rank of 7 is shown as 7, while a fight-power
        // rank of 6 is shown as 7.
        myrank_Text->SetText(fmt::format("我的排名:{0}", PVPList.back().rank));
    } else if (index == 0 && !RankList.empty()) {
        myrank_Text->SetText(fmt::format("我的排名:{0}", RankList.back().rank + 1));
    }
    for (int32_t i = 0; i < _listObjTitle.Count(); ++i) {
        if (UIRankTitle* tab = _listObjTitle.At(i)) tab->Flush(index);
    }
    const model::GamePlayer* player = CurrentPlayer();
    // Rows and tabs are drawn by now; without a player, only the name, level and power below are
    // left alone.
    if (!player) return;
    const model::PlayerData& data = player->getPlayerData();
    Name2_Text->SetText(data.getMainRole().getName());
    LV2_Text->SetText(fmt::format("LV.{0}", data.getMainRole().level));
    FightValue2_Text->SetText("战斗力:" +
                              model::GameUtil::NumberToString(model::GamePlayer::getFightValue(data)));
}

}  // namespace arpg::screens
