/*
 * Draws one reward row from an id, looking in the item table first and in the equipment table
 * second, so an id found in both is drawn as an item. Show can run repeatedly on the same row.
 */
#include "screens/UIRewardItem.h"

#include <fmt/format.h>

#include "gamedata/EquipTables.h"
#include "gamedata/ItemTables.h"
#include "platform/ui/Loader.h"
#include "platform/ui/PageController.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextField.h"

namespace arpg::screens {

UIRewardItem::UIRewardItem(ui::Widget& row)
    : Count_Text(&ui::Bind<ui::TextField>(row, "数量")),
      image(&ui::Bind<ui::Loader>(row, "icon")),
      _controller(&ui::BindController(row, "c1")),
      _obj(&row) {
    ui::BindWidget(row, "红点").SetVisible(false);
}

void UIRewardItem::Show(int32_t itemId, int32_t count, bool isShowCount) {
    const bool shown = itemId != 0;
    // Set on both paths, because an earlier call may have hidden these widgets.
    Count_Text->SetVisible(shown);
    image->SetVisible(shown);
    if (!shown) return;
    Count_Text->SetText(fmt::format("X{0}", count));
    if (const auto* item = gamedata::itemCfgDBModel::Instance().Get(itemId)) {
        _controller->SetSelectedIndex(0);
        image->SetUrl(item->GetUrl());
    } else if (const auto* equip = gamedata::equipCfgDBModel::Instance().Get(itemId)) {
        // A quality beyond the frames leaves the frame as it was rather than failing.
        _controller->SetSelectedIndex(equip->getQuality());
        image->SetUrl(equip->GetUrl());
    } else {
        // An id in neither table still takes up a row; clearing the picture keeps an earlier one
        // from remaining on it.
        _controller->SetSelectedIndex(0);
        Count_Text->SetVisible(false);
        image->SetVisible(false);
        image->SetUrl({});
    }
    // Comes last so that it overrides the "X{count}" written above; with false, the icon stays and
    // only the text is blank.
    if (!isShowCount) Count_Text->SetText({});
}

}  // namespace arpg::screens
