/*
 * Fills one reward row from a config entry. The constructor resolves the widgets once, and each
 * Show then writes name, picture and count for an item, or also level and quality frame for a
 * piece, while Ushow blanks the row. The two text fields the row may lack stay null and are
 * checked before use.
 */
#include "screens/EliteMapRewardItem.h"

#include <fmt/format.h>

#include "gamedata/EquipTables.h"
#include "gamedata/ItemTables.h"
#include "platform/ui/Loader.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextField.h"

namespace arpg::screens {

namespace {

// Null-tolerant because the count and level fields are optional.
void SetVisible(ui::Widget* widget, bool visible) {
    if (widget) widget->SetVisible(visible);
}

}  // namespace

EliteMapRewardItem::EliteMapRewardItem(ui::Widget& row)
    : name(&ui::Bind<ui::TextField>(row, "物品")),
      image(&ui::Bind<ui::Loader>(row, "icon")),
      qualityObj(&ui::BindWidget(row, "品质框")),
      itemCount(row.FindAs<ui::TextField>("数量")),
      lvText(row.FindAs<ui::TextField>("jibie")) {
    // Marks sit at "n" plus index plus 3: k = 0 binds "n3" and k = 5 binds "n8".
    for (int32_t k = 0; k < kQualities; ++k)
        qualityObjs[size_t(k)] = &ui::BindWidget(*qualityObj, fmt::format("n{0}", k + 3));
}

void EliteMapRewardItem::Show(const gamedata::itemCfgEntity& item, int32_t count) {
    name->SetVisible(true);
    name->SetText(item.name);
    image->SetVisible(true);
    image->SetUrl(item.GetUrl());
    qualityObj->SetVisible(false);
    if (itemCount) {
        itemCount->SetVisible(true);
        itemCount->SetText(fmt::format("X{0}", count));
    }
}

void EliteMapRewardItem::Show(const gamedata::equipCfgEntity& equip, int32_t count) {
    SetVisible(lvText, true);
    name->SetVisible(true);
    image->SetVisible(true);
    qualityObj->SetVisible(true);
    // Quality starts at 1 and the index at 0, so quality 2 shows only qualityObjs[1], "n4"; a
    // quality outside 1 to 6 shows no mark.
    for (int32_t k = 0; k < kQualities; ++k)
        qualityObjs[size_t(k)]->SetVisible(equip.getQuality() == k + 1);
    if (lvText) lvText->SetText(fmt::format("Lv.{0}", equip.getLevel()));
    name->SetText(equip.name);
    image->SetUrl(equip.GetUrl());
    if (itemCount) {
        itemCount->SetVisible(true);
        itemCount->SetText(fmt::format("X{0}", count));
    }
}

void EliteMapRewardItem::Ushow() {
    SetVisible(lvText, false);
    name->SetVisible(false);
    image->SetVisible(false);
    qualityObj->SetVisible(false);
    SetVisible(itemCount, false);
}

}  // namespace arpg::screens
