/*
 * Lists the refine rows a piece can roll and remembers which ones the player marked. OpenPanel
 * builds or reuses the target list of the equipment config in xiLianDic and draws it; a tap on a
 * row flips its own state and then reports to SelectXiLianId, which writes the mark into the list
 * of lastEquipId. IsHaveXiLianId reads the same lists, so marks outlive closing the panel.
 */
#include "screens/UIXiLianPoolPanel.h"

#include <algorithm>

#include "gamedata/EquipTables.h"
#include "model/EquipEntity.h"
#include "platform/ui/List.h"
#include "platform/ui/PageController.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextField.h"
#include "screens/HeldItems.h"

namespace arpg::screens {

namespace {

constexpr int32_t kFullValue = 100;  // the pool names each row at its best value

}  // namespace

UIXiLianPoolItem::UIXiLianPoolItem(int32_t rowIndex, ui::Widget& row)
    : index(rowIndex),
      obj(&row),
      xiLianDes(&ui::Bind<ui::TextField>(row, "描述")),
      controller(&ui::BindController(ui::BindWidget(row, "n0"), "c1")) {
    ui::BindWidget(row, "n0").SetOnTap([this] { OnClick(); });
}

void UIXiLianPoolItem::OnClick() {
    isSelect = !isSelect;
    controller->SetSelectedIndex(isSelect ? 1 : 0);
    if (auto* pool = UIXiLianPoolPanel::Instance())
        pool->SelectXiLianId(index, controller->SelectedIndex() == 1);
}

// Draws a mark without telling the pool, so OpenPanel can call it while walking the stored targets
// and change none of them.
void UIXiLianPoolItem::Select(bool selected) {
    obj->SetVisible(true);
    isSelect = selected;
    controller->SetSelectedIndex(selected ? 1 : 0);
}

void UIXiLianPoolItem::UnShow() {
    obj->SetVisible(false);
}

void UIXiLianPoolPanel::Bind(PanelBinder& binder) {
    binder.OnTap("返回按钮", [this] { ClosePanel(); });
    binder.OnTap("购买次数按钮", [this] { ClosePanel(); });
    gList = &binder.Bind<ui::List>("洗练信息列表");
    _listObj.Attach(*gList, [](int32_t index, ui::Widget& row) {
        return std::make_unique<UIXiLianPoolItem>(index, row);
    });
    JoinCloseAll(&UIXiLianPoolPanel::ClosePanelByOther);
}

void UIXiLianPoolPanel::OpenPanel(int32_t equipId) {
    lastEquipId = equipId;
    const gamedata::equipCfgDBModel& table = gamedata::equipCfgDBModel::Instance();
    const gamedata::equipCfgEntity* row = table.Get(equipId);
    if (!row || !IsBound()) return;
    int32_t job = row->profession;
    // A profession of 0 or below stands for any, so the current player's is used to pick the
    // refine list.
    if (job <= 0) {
        const model::GamePlayer* player = CurrentPlayer();
        job = player ? player->getProf() : 0;
    }
    const gamedata::RefineList list = row->dic.find(job);
    if (list.empty()) return;
    _listObj.SetCount(table.equipBaptizeMaxCount);
    // The list is sized for the longest case, so every row is hidden first and only those with a
    // refine entry are shown again.
    for (int32_t k = 0; k < _listObj.Count(); ++k) {
        if (auto* view = _listObj.At(k)) (*view)->UnShow();
    }
    const auto showRow = [&](int32_t k, bool marked) {
        auto* view = _listObj.At(k);
        if (!view || size_t(k) >= list.size()) return;
        (*view)->xiLianDes->SetText(
            model::EquipEntity::GetExtString(list[size_t(k)]->Id, kFullValue).value_or(""));
        (*view)->Select(marked);
    };
    auto known = xiLianDic.find(equipId);
    // On the first opening for a config, one unmarked target is stored per refine row, with its
    // list position k as index. That index is what a row's tap sends back.
    if (known == xiLianDic.end()) {
        std::vector<UIXiLianMuBiao>& targets = xiLianDic[equipId];
        for (int32_t k = 0; k < std::ssize(list); ++k) {
            targets.push_back({list[size_t(k)]->Id, false, k});
            showRow(k, false);
        }
    } else {
        // Draws all rows unmarked, then lays the stored marks over them by index.
        for (int32_t k = 0; k < std::ssize(list); ++k)
            showRow(k, false);
        for (const UIXiLianMuBiao& target : known->second)
            showRow(target.index, target.isSelected);
    }
    ShowPanel();
    HoldBackdrop();
}

void UIXiLianPoolPanel::ClosePanel() {
    ClosePanelByOther();
    ReleaseBackdrop();
}

// Leaves the backdrop alone; ClosePanel is the variant that releases it as well.
void UIXiLianPoolPanel::ClosePanelByOther() {
    _listObj.SetCount(0);
    HidePanel();
}

void UIXiLianPoolPanel::SelectXiLianId(int32_t index, bool selected) {
    auto targets = xiLianDic.find(lastEquipId);
    if (targets == xiLianDic.end()) return;
    for (UIXiLianMuBiao& target : targets->second) {
        if (target.index == index) target.isSelected = selected;
    }
}

bool UIXiLianPoolPanel::IsHaveXiLianId(int32_t equipId, int32_t id) const {
    auto targets = xiLianDic.find(equipId);
    // A config whose pool has not been opened has no targets yet and so counts as unmarked.
    if (targets == xiLianDic.end()) return false;
    auto it = std::find_if(targets->second.begin(), targets->second.end(),
                           [id](const UIXiLianMuBiao& target) { return target.equipBaptizeId == id; });
    return it != targets->second.end() && it->isSelected;
}

}  // namespace arpg::screens
