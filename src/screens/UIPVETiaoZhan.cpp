// The challenge tab of the map screen: the profession's floors nine to a page, the
// selected floor's rewards, the attempts left and the fight, sweep and buy buttons.

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "gamedata/EquipTables.h"
#include "gamedata/ItemTables.h"
#include "gamedata/mapDBModel.h"
#include "model/GamePlayer.h"
#include "model/StateEntity.h"
#include "model/SysBasicCfg.h"
#include "net/MapRequests.h"
#include "platform/ui/Button.h"
#include "platform/ui/List.h"
#include "platform/ui/PageController.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextField.h"
#include "screens/HeldItems.h"
#include "screens/UIBuyPanel.h"
#include "screens/UIPVE.h"
#include "screens/UITiaoZhanSaoDangPanel.h"

namespace arpg::screens {

namespace {

// Reward lists show only what has an item or an equipment row.
bool Shown(int32_t id) {
    return gamedata::itemCfgDBModel::Instance().Get(id) || gamedata::equipCfgDBModel::Instance().Get(id);
}

}  // namespace

void UIPVE::InitTiaozhanMap(PanelBinder& binder) {
    // Gives the group and page fields real values before the lists are built.
    RefreshTiaozhanGroup();
    Tiaozhan_mapList = &binder.Bind<ui::List>("Boss列表");
    TiaozhanMapListObj.Attach(*Tiaozhan_mapList, [this](int32_t index, ui::Widget& row) {
        return std::make_unique<UITiaoZhanMapItem>(*this, row, index);
    });
    // The nine floor views are created once and then reused for each page; a page turn only
    // flushes them with other data.
    TiaozhanMapListObj.SetCount(kFloorsPerPage);
    auto rewardView = [](int32_t, ui::Widget& row) { return UIRewardItem(row); };
    Tiaozhan_rewardList = &binder.Bind<ui::List>("奖励列表/奖励");
    TiaozhanRewardListObj.Attach(*Tiaozhan_rewardList, rewardView);
    Tiaozhan_rewardList2 = &binder.Bind<ui::List>("奖励列表/扫荡奖励");
    TiaozhanRewardListObj2.Attach(*Tiaozhan_rewardList2, rewardView);
    Tiaozhan_Btn = &binder.Bind<ui::Button>("领取按钮1");
    Tiaozhan_Btn->OnTap([this] { OnClickTiaozhanStart(); });
    Tiaozhan_Btn2 = &binder.Bind<ui::Button>("领取按钮");
    Tiaozhan_Btn2->OnTap([this] { OnClickTiaozhanShaoDang(); });
    TiaoZanCount_Text = &binder.Bind<ui::TextField>("次数");
    binder.OnTap("购买扫荡次数", [] {
        if (auto* buy = UIBuyPanel::Instance()) buy->OpenPanel(UIBuyPanel::kChallengeTimes);
    });
}

// Reads the profession anew and fits the page number into its group's pages. The upper bound is
// raised to at least 1 because std::clamp needs its low bound not to exceed the high one; a group
// without levels thus ends on page 1 of 0.
void UIPVE::RefreshTiaozhanGroup() {
    const model::GamePlayer* player = CurrentPlayer();
    TiaozhanGroup = player ? player->getProf() : 0;
    // A group without floors has no pages: its tab stays empty and locked.
    Tiaozhan_mapPageIndexMax = int32_t(gamedata::mapDBModel::Instance().GetLevels(TiaozhanGroup).size());
    Tiaozhan_mapPageIndex = std::clamp(Tiaozhan_mapPageIndex, 1, std::max(1, Tiaozhan_mapPageIndexMax));
}

// A page is one level value of the group: with levels 30 and 40, page 2 holds the floors of level
// 40. The page is checked before the subtraction and the cast, as page 0 would otherwise wrap to a
// huge index. Pages or indexes out of range give null, which callers use to notice the end.
const gamedata::mapEntity* UIPVE::FloorOnPage(int32_t page, int32_t index) const {
    const auto& table = gamedata::mapDBModel::Instance();
    const std::vector<int32_t> levels = table.GetLevels(TiaozhanGroup);
    if (page < 1 || page > int32_t(levels.size()) || index < 0) return nullptr;
    const auto* floors = table.getEliteMaps(TiaozhanGroup, levels[size_t(page - 1)]);
    if (!floors || index >= int32_t(floors->size())) return nullptr;
    return (*floors)[size_t(index)];
}

const gamedata::mapEntity* UIPVE::GetTiaozhanMapCfg(int32_t index) const {
    return FloorOnPage(Tiaozhan_mapPageIndex, index);
}

const gamedata::mapEntity* UIPVE::GetNextTiaozhanMapCfg(int32_t index) const {
    return FloorOnPage(Tiaozhan_mapPageIndex + 1, index);
}

int32_t UIPVE::FloorPage(const gamedata::mapEntity& floor) const {
    // The page of its level value; the data holds nine floors to a level, numbered in a run.
    const std::vector<int32_t> levels = gamedata::mapDBModel::Instance().GetLevels(TiaozhanGroup);
    // With levels 30 and 40, a floor of level 40 is found at offset 1 and so lies on page 2.
    auto it = std::find(levels.begin(), levels.end(), floor.limitLevel);
    return it == levels.end() ? 0 : int32_t(it - levels.begin()) + 1;
}

const gamedata::mapEntity* UIPVE::SelectedFloor() const {
    // The markers -1 and -2 are not floors, so they give null. The group check below also drops a
    // floor selected before the profession changed.
    if (Tiaozhan_mapSelectMapId <= 0) return nullptr;
    const gamedata::mapEntity* floor = gamedata::mapDBModel::Instance().Get(Tiaozhan_mapSelectMapId);
    return floor && floor->mapGroup == TiaozhanGroup ? floor : nullptr;
}

// Replaces a marker in Tiaozhan_mapSelectMapId with a real floor id. A real id matches neither
// branch and is kept, so ordinary redraws do not move the selection. If no floor can be found, the
// marker stays and the next redraw tries again.
void UIPVE::SelectTiaozhanFloor() {
    const model::StateEntity* state = DayState();
    // A player who has beaten nothing is placed on floor 1; a record of 12 places them on floor
    // 12.
    const int32_t number = std::max(state ? state->TiaoZanMapId : 0, 1);
    const gamedata::mapEntity* player =
        gamedata::mapDBModel::Instance().GetTiaoZhanByIndex(TiaozhanGroup, number);
    if (Tiaozhan_mapSelectMapId == kSelectInPage) {
        // The page's first floor is the fallback; the player's own floor replaces it on the next
        // line when it lies on this page.
        if (const gamedata::mapEntity* first = GetTiaozhanMapCfg(0)) Tiaozhan_mapSelectMapId = first->Id;
        if (player && FloorPage(*player) == Tiaozhan_mapPageIndex) Tiaozhan_mapSelectMapId = player->Id;
    } else if (Tiaozhan_mapSelectMapId == kSelectPlayerFloor && player) {
        Tiaozhan_mapSelectMapId = player->Id;
        // The page follows the selected floor, but a floor on no known page (0) leaves the page
        // number unchanged.
        if (const int32_t page = FloorPage(*player); page > 0) Tiaozhan_mapPageIndex = page;
    }
}

void UIPVE::FlushTiaoZhanMap() {
    // Noted before the checks, so ChallengeFlushes also counts calls that return without drawing.
    redraws.Note("FlushTiaoZhanMap");
    if (!IsBound() || controller->SelectedIndex() != Tiaozhan_mapSelectIndex) return;
    // Order matters here: the group decides which floors exist, and selecting the floor may change
    // the page, so the page buttons, title and rows must come after both.
    RefreshTiaozhanGroup();
    SelectTiaozhanFloor();
    _preBtn->SetEnabled(Tiaozhan_mapPageIndex > 1);
    _nextBtn->SetEnabled(Tiaozhan_mapPageIndex < Tiaozhan_mapPageIndexMax);
    _mapIndexText->SetText(fmt::format("第{0}层", Tiaozhan_mapPageIndex));
    for (auto& [index, row] : TiaozhanMapListObj.Views())
        row->Flush(Tiaozhan_mapSelectMapId);
    const model::StateEntity* state = DayState();
    const int32_t left = state ? state->TiaoZhanDayTimes : 0;
    TiaoZanCount_Text->SetText(
        fmt::format("今日次数:{0}/{1}", left,
                    model::SysBasicCfg::TiaoZhanBuyCount + model::SysBasicCfg::TiaoZhanFreeCount));
    const gamedata::mapEntity* selected = SelectedFloor();
    FlushTiaozhanRewards(selected);
    // With nine floors beaten, floor 10 can be fought, floors 1 to 9 can be swept, and floor 11
    // allows neither. Without a selected floor both buttons are disabled.
    const int32_t beaten = state ? state->TiaoZanMapId : 0;
    Tiaozhan_Btn->SetEnabled(selected && selected->TiaoZanChenshu == beaten + 1);
    Tiaozhan_Btn2->SetEnabled(selected && selected->TiaoZanChenshu <= beaten);
}

void UIPVE::FlushTiaozhanRewards(const gamedata::mapEntity* floor) {
    // First-clear rewards keep their counts and any repeated ids; sweep rewards are listed by id
    // alone, each once.
    std::vector<std::pair<int32_t, int32_t>> first;
    std::vector<int32_t> sweep;
    if (floor) {
        if (const model::DropItems* drops = floor->getFirstDrop()) {
            for (const auto& item : drops->getDropItems())
                if (Shown(item.id)) first.emplace_back(item.id, item.count);
        }
        std::set<int32_t> seen;
        // The order of the two sources sets the order of the list, as an id stays where it was
        // first seen: 1, 2 from the first and 2, 3 from the second give 1, 2, 3.
        for (const model::DropItems* drops : {&floor->getNormalDrop2(), &floor->getNormalDrop()}) {
            for (const auto& item : drops->getDropItems())
                if (Shown(item.id) && seen.insert(item.id).second) sweep.push_back(item.id);
        }
    }
    // The counts are set even without a floor: both lists then shrink to zero rows, so no rewards
    // of an earlier floor remain.
    TiaozhanRewardListObj.SetCount(int32_t(first.size()));
    for (int32_t i = 0; i < TiaozhanRewardListObj.Count(); ++i)
        if (UIRewardItem* row = TiaozhanRewardListObj.At(i))
            row->Show(first[size_t(i)].first, first[size_t(i)].second, true);
    TiaozhanRewardListObj2.SetCount(int32_t(sweep.size()));
    for (int32_t i = 0; i < TiaozhanRewardListObj2.Count(); ++i)
        if (UIRewardItem* row = TiaozhanRewardListObj2.At(i)) row->Show(sweep[size_t(i)], 0, false);
}

void UIPVE::OnClickTiaozhanStart() {
    // The guard is asked first, so a tap uses it up even when no floor is selected. Which floor
    // may be fought is decided in FlushTiaoZhanMap through the button's enabled state.
    if (!lastClickDateTime.TryPass()) return;
    if (!SelectedFloor()) return;
    (void)net::MapRequests::SubmitTiaoZanStart(Tiaozhan_mapSelectMapId);
}

void UIPVE::OnClickTiaozhanShaoDang() {
    if (!lastClickDateTime.TryPass()) return;
    // SelectedFloor also ensures that the id handed on is a real floor of the current group and
    // not one of the negative markers.
    if (!SelectedFloor()) return;
    if (auto* sweep = UITiaoZhanSaoDangPanel::Instance()) sweep->OpenPanel(Tiaozhan_mapSelectMapId);
}

}  // namespace arpg::screens
