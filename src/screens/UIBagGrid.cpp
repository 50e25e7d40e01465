// The bag half of the bag screen: the bag and storage grid with its part filters, the item
// grid, and the extension, recycling and smelting buttons.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/EquipTables.h"
#include "model/EquipEntity.h"
#include "model/EquipUtil.h"
#include "model/GamePlayer.h"
#include "model/PlayerData.h"
#include "model/StateEntity.h"
#include "platform/ui/Button.h"
#include "platform/ui/List.h"
#include "platform/ui/PageController.h"
#include "platform/ui/TextField.h"
#include "screens/UIBag.h"
#include "screens/UICommonPanel.h"
#include "screens/UIEquipSmeltCreatePanel.h"
#include "screens/UIRongLianPanel.h"
#include "screens/UISellMorePanel.h"
#include "screens/WearRules.h"

namespace arpg::screens {

namespace {

// The part-filter buttons, by part 1 to 11.
constexpr std::array<std::string_view, UIBag::kAllParts> kFilterButtons{
    "头盔按钮", "戒子按钮", "腰带按钮", "衣服按钮", "武器按钮", "副手按钮",
    "裤子按钮", "鞋子按钮", "手套按钮", "项链按钮", "所有按钮"};

}  // namespace

// Part p sits at index p - 1 in both the button names and the controllers, so part 5 uses index 4.
// The controllers stored here must be in place before FlushBag reaches its filter loop.
void UIBag::BindBag(PanelBinder& binder) {
    BagSize_Text = &binder.Bind<ui::TextField>("数字");
    bag_list = &binder.Bind<ui::List>("背包栏");
    bag_listObj.Attach(*bag_list, [](int32_t, ui::Widget& cell) { return UIEquipIcon(cell); });
    for (int32_t part = 1; part <= kAllParts; ++part) {
        const std::string_view name = kFilterButtons[size_t(part - 1)];
        _controllers[size_t(part - 1)] = &ui::BindController(binder.Bind<ui::Button>(name), "c1");
        // Both refreshes are called without asking which page shows: each checks the page itself,
        // so at most one of them draws.
        binder.OnTap(name, [this, part] {
            SelectName = part;
            FlushBag();
            FlushItemBag();
        });
    }
    binder.OnTap("加按钮", [this] {
        auto* dialog = UICommonPanel::Instance();
        if (!dialog) return;
        // The page is read at the time of the tap, and it decides whether the bag or the storage
        // is extended; on the other pages the tap opens nothing.
        if (Page() == EquipBagSelectIndex) dialog->OpenPanel(UICommonPanelType::BagExtend);
        if (Page() == StorageBagSelectIndex) dialog->OpenPanel(UICommonPanelType::StorageExtend);
    });
    binder.OnTap("回收按钮", [] {
        if (auto* recycling = UISellMorePanel::Instance()) recycling->OpenPanel();
    });
    binder.OnTap("熔炼按钮", [] {
        if (auto* smelting = UIRongLianPanel::Instance()) smelting->OpenPanel();
    });
    binder.OnTap("熔炼打造按钮", [] {
        if (auto* forging = UIEquipSmeltCreatePanel::Instance()) forging->OpenPanel();
    });
}

// Picks the bag or the storage by the page, marks the chosen filter, sizes the grid, then fills it
// with the pieces that pass the filter.
void UIBag::FlushBag() {
    const int32_t page = Page();
    if (page != EquipBagSelectIndex && page != StorageBagSelectIndex) return;
    model::GamePlayer* player = CurrentPlayer();
    if (!player) return;
    for (int32_t part = 1; part <= kAllParts; ++part)
        _controllers[size_t(part - 1)]->SetSelectedIndex(part == SelectName ? 1 : 0);
    model::PlayerData& data = player->getPlayerData();
    const bool storage = page == StorageBagSelectIndex;
    BagSize_Text->SetText(storage ? model::EquipUtil::getStorageCountInfo(*player)
                                  : model::EquipUtil::getBagCountInfo(*player));
    const model::StateEntity& state = data.getStateEntity();
    // The row count is the capacity and not the number of pieces, so free places show as empty
    // cells. It is set on each refresh because the item page uses the same list with a count of
    // its own.
    bag_listObj.SetCount(storage ? state.getEquipStorageSize() : state.getEquipBagSize());

    std::vector<model::EquipEntity*> source;
    if (storage) {
        for (const auto& piece : data.getStoryEntities())
            source.push_back(piece.get());
    } else {
        source = data.GetBagEquipEntities();
    }
    std::vector<model::EquipEntity*> kept;
    const auto& rows = gamedata::equipCfgDBModel::Instance();
    for (model::EquipEntity* piece : source) {
        const gamedata::equipCfgEntity* row = rows.Get(piece->equipId);
        // A piece without a table row is left out even under the filter for all parts; otherwise
        // the row's part must equal SelectName.
        if (row && (SelectName == kAllParts || row->part == SelectName)) kept.push_back(piece);
    }
    // With 20 places and 3 pieces kept, cells 0 to 2 show them and 3 to 19 are cleared. Only
    // existing cells are walked, so pieces beyond the capacity are not drawn. The callbacks run
    // before ShowFirst returns, which is why they may hold `kept` by reference.
    bag_listObj.ShowFirst(
        int32_t(kept.size()),
        [&kept](int32_t k, UIEquipIcon& cell) {
            cell.UnShow();
            cell._type = EquipIconType::BagEquip;
            (void)cell.Show(kept[size_t(k)]);
        },
        [](UIEquipIcon& cell) { cell.UnShow(); });
}

// Here the row count equals the number of stacks, so the grid has no empty cells. The part filter
// plays no role in what is listed.
void UIBag::FlushItemBag() {
    if (Page() != ItemBagSelectIndex) return;
    model::GamePlayer* player = CurrentPlayer();
    if (!player) return;
    const std::vector<model::ItemEntity*> items = player->getPlayerData().GetNoEmptyItems();
    bag_listObj.SetCount(int32_t(items.size()));
    bag_listObj.ShowFirst(
        int32_t(items.size()),
        [&items](int32_t k, UIEquipIcon& cell) {
            cell.UnShow();
            cell._type = EquipIconType::BagItem;
            cell.Show(items[size_t(k)]);
        },
        [](UIEquipIcon& cell) { cell.UnShow(); });
}

}  // namespace arpg::screens
