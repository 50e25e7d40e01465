/*
 * Fills the equipment preview from one row of the equipment table. Bind stores the widget pointers
 * that OpenPanel later writes through, so an unbound panel returns at once. The row is looked up
 * before a widget changes, and the popup is shown last, when its content is complete.
 */
#include "screens/UIShopItemInfoPanel.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "gamedata/EquipTables.h"
#include "platform/runtime/Log.h"
#include "platform/ui/List.h"
#include "platform/ui/Loader.h"
#include "platform/ui/TextField.h"

namespace arpg::screens {

void UIShopItemInfoPanel::Bind(PanelBinder& binder) {
    binder.OnTap("guanbi", [this] { ClosePanel(); });
    nameText = &binder.Bind<ui::TextField>("zi");
    ui::Widget& frame = binder.Bind("n3");
    // Mark i is the child "n{i+3}", so slot 0 holds "n3" and slot 5 holds "n8".
    for (int32_t i = 0; i < kQualities; ++i)
        qualityObjs[size_t(i)] = &ui::BindWidget(frame, fmt::format("n{0}", i + 3));
    Lv_Text = &ui::Bind<ui::TextField>(frame, "jibie");
    Strength_Text = &ui::Bind<ui::TextField>(frame, "jia");
    Lv_Text->SetText({});
    Strength_Text->SetText({});
    icon = &ui::Bind<ui::Loader>(frame, "icon");
    baseList = &binder.Bind<ui::List>("gezi2");
    _baselistObj.Attach(*baseList, "zhili");
}

void UIShopItemInfoPanel::OpenPanel(int32_t id) {
    if (!IsBound()) return;
    const gamedata::equipCfgEntity* row = gamedata::equipCfgDBModel::Instance().Get(id);
    if (!row) {
        runtime::LogWarn("UIShopItemInfoPanel: no equipment row {}", id);
        return;
    }
    nameText->SetText(fmt::format("{0}({1})", row->name, row->partName));
    Lv_Text->SetText(fmt::format("LV {0}", row->getLevel()));
    // Table qualities start at 1: quality 2 shows slot 1 ("n4") and hides the rest. A value
    // outside 1 to 6 hides them all.
    for (int32_t i = 0; i < kQualities; ++i)
        qualityObjs[size_t(i)]->SetVisible(row->getQuality() == i + 1);
    std::vector<std::string> lines;
    for (const auto& attr : row->getPrimaryAttr())
        if (attr.isValid())
            lines.push_back(
                fmt::format("{0}:{1}-{2}", attr.getAttrName(), attr.getMinVal(), attr.getMaxVal()));
    _baselistObj.Fill(lines);
    icon->SetUrl(row->GetUrl());
    ShowPanel();
}

}  // namespace arpg::screens
