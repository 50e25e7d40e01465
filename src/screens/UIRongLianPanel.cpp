/*
 * Keeps three icon lists in step with the player's bag: candidates, picks and expected gains.
 * FlushData rebuilds the candidates and then runs FlushSelect and FlushCanGetItems; a tap on a
 * candidate changes the picked ids and the gain map first and then runs just those two. Picks are
 * stored as ids and turned back into pieces through SelectedPieces at each use, whereas the
 * candidates are plain pointers owned by the player's data and renewed by FlushData. Smelting goes
 * through OnClickAddRongLian, which submits at once or hands the lost stone count to the tip
 * dialog.
 */
#include "screens/UIRongLianPanel.h"

#include <fmt/format.h>

#include <algorithm>

#include "framework/MessageExtension.h"
#include "gamedata/EquipTables.h"
#include "model/EquipEntity.h"
#include "model/ItemEntity.h"
#include "model/SysBasicCfg.h"
#include "model/UserData.h"
#include "net/SmeltRequests.h"
#include "platform/ui/Button.h"
#include "platform/ui/List.h"
#include "platform/ui/PageController.h"
#include "platform/ui/Panel.h"
#include "screens/HeldItems.h"
#include "screens/UITipPanel.h"

namespace arpg::screens {

using model::SysBasicCfg;

void UIRongLianPanel::Bind(PanelBinder& binder) {
    Select_List = &binder.Bind<ui::List>("熔炼物品");
    GetItem_List = &binder.Bind<ui::List>("随机物品");
    Equips_List = &binder.Bind<ui::List>("背包栏");
    Select_ListObj.Attach(*Select_List, [](int32_t, ui::Widget& row) {
        return UIEquipIcon(row, EquipIconType::RongLianSelect);
    });
    GetItem_ListObj.Attach(*GetItem_List, [](int32_t, ui::Widget& row) {
        return UIEquipIcon(row, EquipIconType::RongLianGetItem);
    });
    Equips_ListObj.Attach(
        *Equips_List, [](int32_t, ui::Widget& row) { return UIEquipIcon(row, EquipIconType::RongLianBag); });
    Select_ListObj.SetCount(kSelectSlots);
    GetItem_ListObj.SetCount(kGainSlots);
    binder.OnTap("添加按钮", [this] { OnClickAdd(); });
    binder.OnTap("熔炼按钮", [this] { OnClickAddRongLian(); });
    // The filter button carries its own controller, whose page index follows isnotJob: 0 for
    // unfiltered, 1 for filtered.
    ui::Widget& notJob = binder.OnTap("非本职业按钮", [this] { notJobClick(); });
    _controller = &ui::BindController(notJob, "c1");
    binder.OnTap("返回按钮", [this] { ClosePanel(); });
    JoinCloseAll(&UIRongLianPanel::ClosePanelByOther);
}

// The filter goes back to off even when the popup then cannot open. The old picks and gains are
// cleared before FlushData, which would otherwise draw them again.
void UIRongLianPanel::OpenPanel() {
    isnotJob = 0;
    if (_controller) _controller->SetSelectedIndex(0);
    if (!CurrentPlayer() || !IsBound()) return;
    HoldBackdrop();
    ClearSelection();
    isOPen = true;
    ShowPanel();
    FlushData();
}

void UIRongLianPanel::Flush() {
    redraws.Note("Flush");
    FlushData();
}

void UIRongLianPanel::ClearSelection() {
    SelectEquipEntitys.clear();
    GetItemEntities.clear();
}

bool UIRongLianPanel::IsSelected(int64_t id) const {
    return std::find(SelectEquipEntitys.begin(), SelectEquipEntitys.end(), id) != SelectEquipEntitys.end();
}

// Ids the bag no longer knows are skipped, so the result can be shorter than SelectEquipEntitys;
// FlushSelect relies on that difference. Without a player the result is empty.
std::vector<model::EquipEntity*> UIRongLianPanel::SelectedPieces() const {
    std::vector<model::EquipEntity*> pieces;
    model::GamePlayer* player = CurrentPlayer();
    if (!player) return pieces;
    for (const int64_t id : SelectEquipEntitys) {
        if (model::EquipEntity* piece = player->getPlayerData().getEquipById(id)) pieces.push_back(piece);
    }
    return pieces;
}

void UIRongLianPanel::FlushData() {
    redraws.Note("FlushData");
    model::GamePlayer* player = CurrentPlayer();
    if (!IsBound() || !player) return;
    model::PlayerData& data = player->getPlayerData();
    const auto& table = gamedata::equipCfgDBModel::Instance();
    const int32_t job = player->getProf();
    EquipEntitys.clear();
    for (const auto& piece : data.equipEntities) {
        if (!piece || piece->IsILock || data.checkEquipInDress(piece->Id)) continue;
        const gamedata::equipCfgEntity* row = table.Get(piece->equipId);
        if (!row) continue;
        // With the filter on, rows of profession 0 and of the player's own are left out: for job
        // 2, professions 0 and 2 go and 1 and 3 stay.
        if (isnotJob == 1 && (row->profession == 0 || row->profession == job)) continue;
        EquipEntitys.push_back(piece.get());
    }
    Equips_ListObj.SetCount(int32_t(EquipEntitys.size()));
    // Icon k stands for candidate k; FlushSelect uses the same pairing to mark the picked ones, so
    // list and vector must keep the same order.
    for (int32_t k = 0; k < Equips_ListObj.Count(); ++k) {
        UIEquipIcon* icon = Equips_ListObj.At(k);
        if (!icon) continue;
        icon->UnShow();
        icon->SetEquipIconType(EquipIconType::RongLianBag);
        (void)icon->Show(EquipEntitys[size_t(k)]);
        // A tap adds the piece to the selection, or takes it out; the piece is looked up
        // again, as it may have left the bag since.
        icon->obj->SetOnTap([this, id = EquipEntitys[size_t(k)]->Id] {
            model::GamePlayer* player = CurrentPlayer();
            if (model::EquipEntity* piece = player ? player->getPlayerData().getEquipById(id) : nullptr)
                SelectEquip(piece);
        });
    }
    FlushSelect();
    FlushCanGetItems();
}

void UIRongLianPanel::FlushSelect() {
    redraws.Note("FlushSelect");
    if (!IsBound()) return;
    // Pieces that left the bag since they were picked leave the selection.
    const std::vector<model::EquipEntity*> selected = SelectedPieces();
    // SelectedPieces only ever drops ids and keeps their order, so comparing the sizes is enough
    // to notice a lost piece.
    if (selected.size() != SelectEquipEntitys.size()) {
        SelectEquipEntitys.clear();
        for (const model::EquipEntity* piece : selected)
            SelectEquipEntitys.push_back(piece->Id);
    }
    XiLianShiCountLost = 0;
    for (int32_t k = 0; k < Select_ListObj.Count(); ++k) {
        UIEquipIcon* icon = Select_ListObj.At(k);
        if (!icon) continue;
        icon->UnShow();
        if (k >= std::ssize(selected)) continue;
        icon->SetEquipIconType(EquipIconType::RongLianSelect);
        (void)icon->Show(selected[size_t(k)]);
    }
    // Counts the stones that smelting would destroy, the opposite case to the gain map. With one
    // piece holding 3 stones that cannot come back and one holding 5 that can, the loss is 3 and
    // the gain 5.
    for (const model::EquipEntity* piece : selected) {
        if (!piece->IsCanBackXiLianShi()) XiLianShiCountLost += piece->XiLianItemCount;
    }
    for (int32_t k = 0; k < Equips_ListObj.Count(); ++k) {
        UIEquipIcon* icon = Equips_ListObj.At(k);
        if (!icon || k >= std::ssize(EquipEntitys)) continue;
        if (IsSelected(EquipEntitys[size_t(k)]->Id)) {
            icon->Select();
        } else {
            icon->UnSelect();
        }
    }
}

// Gains fill the slots in the order their item ids first entered the map; entries beyond the last
// slot are not drawn.
void UIRongLianPanel::FlushCanGetItems() {
    redraws.Note("FlushCanGetItems");
    if (!IsBound()) return;
    int32_t k = 0;
    auto entry = GetItemEntities.begin();
    for (; k < GetItem_ListObj.Count(); ++k) {
        UIEquipIcon* icon = GetItem_ListObj.At(k);
        // A slot without an icon does not use up an entry, so that gain moves on to the next slot.
        if (!icon) continue;
        icon->UnShow();
        if (entry == GetItemEntities.end()) continue;
        const model::ItemEntity stack(entry->first, entry->second);
        icon->SetEquipIconType(EquipIconType::RongLianGetItem);
        icon->Show(&stack);
        ++entry;
    }
}

void UIRongLianPanel::SelectEquip(model::EquipEntity* piece) {
    if (!piece) return;
    // The toggle is tested before the limit, so a full selection can still be reduced by tapping a
    // picked piece.
    if (IsSelected(piece->Id)) {
        UnSelectEquip(piece);
        return;
    }
    if (std::ssize(SelectEquipEntitys) >= kSelectSlots) {
        framework::MessageExtension::DisplayMessage(fmt::format("单次最多熔炼{0}件装备", kSelectSlots));
        return;
    }
    // Adding a piece only adds its own yield to the map; taking one out rebuilds the whole map in
    // UnSelectEquip. A change to how yields are counted has to be made in both places.
    SelectEquipEntitys.push_back(piece->Id);
    if (const auto* row = gamedata::equipCfgDBModel::Instance().Get(piece->equipId))
        GetItemEntities[SysBasicCfg::RongLianId] += row->smeltGain;
    if (piece->IsCanBackXiLianShi()) GetItemEntities[SysBasicCfg::XiLianShiId] += piece->XiLianItemCount;
    FlushSelect();
    FlushCanGetItems();
}

void UIRongLianPanel::UnSelectEquip(model::EquipEntity* piece) {
    if (piece) std::erase(SelectEquipEntitys, piece->Id);
    // The gains are summed afresh from the pieces still held, so nothing has to be subtracted.
    // Stones are gathered separately and entered last, and only when there are some, so that a
    // zero count takes no slot.
    GetItemEntities.clear();
    int32_t stones = 0;
    const auto& table = gamedata::equipCfgDBModel::Instance();
    for (const model::EquipEntity* selected : SelectedPieces()) {
        if (const auto* row = table.Get(selected->equipId))
            GetItemEntities[SysBasicCfg::RongLianId] += row->smeltGain;
        if (selected->IsCanBackXiLianShi()) stones += selected->XiLianItemCount;
    }
    if (stones > 0) GetItemEntities[SysBasicCfg::XiLianShiId] = stones;
    FlushSelect();
    FlushCanGetItems();
}

// Existing picks stay and count towards the limit: with 4 picked and 15 candidates, the first 6
// unpicked ones are added. The call with no piece then rebuilds the gains and redraws.
void UIRongLianPanel::OnClickAdd() {
    for (const model::EquipEntity* piece : EquipEntitys) {
        if (std::ssize(SelectEquipEntitys) >= kSelectSlots) break;
        if (!IsSelected(piece->Id)) SelectEquipEntitys.push_back(piece->Id);
    }
    UnSelectEquip(nullptr);
}

void UIRongLianPanel::notJobClick() {
    isnotJob = isnotJob == 1 ? 0 : 1;
    if (_controller) _controller->SetSelectedIndex(isnotJob);
    // Picks made under the other filter setting may not be among the new candidates, so the
    // selection starts empty.
    ClearSelection();
    FlushData();
}

void UIRongLianPanel::OnClickAddRongLian() {
    if (SelectEquipEntitys.empty()) return;
    FlushSelect();  // the lost stones of the pieces still held
    // The redraw above may have dropped every pick, in which case there is nothing left to smelt.
    if (SelectEquipEntitys.empty()) return;
    if (XiLianShiCountLost == 0) {
        SubmitRongLian();
        return;
    }
    if (auto* tip = UITipPanel::Instance()) tip->OpenPanelRongLian(XiLianShiCountLost);
}

// The ids are looked up once more, since pieces may have left the bag since the last redraw.
// Clearing the selection afterwards redraws nothing; the icons change at the next flush.
void UIRongLianPanel::SubmitRongLian() {
    std::vector<int64_t> ids;
    for (const model::EquipEntity* piece : SelectedPieces())
        ids.push_back(piece->Id);
    if (ids.empty()) return;
    // A request that could not go out keeps the selection for another try.
    if (!net::SmeltRequests::SubmitRongLian(ids)) return;
    ClearSelection();
}

void UIRongLianPanel::ClosePanel() {
    isOPen = false;
    HidePanel();
    ReleaseBackdrop();
}

// Unlike ClosePanel, this leaves the backdrop hold alone; it is the handler given to the
// backdrop's close-all.
void UIRongLianPanel::ClosePanelByOther() {
    isOPen = false;
    HidePanel();
}

}  // namespace arpg::screens
