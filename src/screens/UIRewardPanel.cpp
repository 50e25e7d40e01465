/*
 * Shows received rewards in a popup, from either an award list or a map of id to count. Both
 * OpenPanel forms record what they were given, then pass id and count pairs to Show, which fills
 * the rows and shows the panel.
 */
#include "screens/UIRewardPanel.h"

#include "platform/ui/Layouts.h"
#include "platform/ui/List.h"
#include "platform/ui/TextField.h"

namespace arpg::screens {

void UIRewardPanel::Bind(PanelBinder& binder) {
    binder.OnTap("差", [this] { ClosePanel(); });
    binder.OnTap("确定按钮", [this] { ClosePanel(); });
    gList = &binder.Bind<ui::List>("奖励");
    try {
        // A row template that lacks a name fails here, not in a reply handler.
        auto probe = ui::Layouts::Instantiate(gList->RowTemplate());
        (void)UIRewardItem(*probe);
    } catch (const runtime::LoadError& e) {
        // The screen's name is put in front, so the error tells which popup uses the faulty row
        // template.
        throw runtime::LoadError(std::string(kName) + ": " + e.what());
    }
    _listObj.Attach(*gList, [](int32_t, ui::Widget& row) { return UIRewardItem(row); });
    title_Text = &binder.Bind<ui::TextField>("标题");
    title_Text->SetText(kDefaultTitle);
}

void UIRewardPanel::OpenPanel(std::string_view title, const model::AwardItems& rewards) {
    ++opened;
    titleText = std::string(title);
    awards = rewards;
    // Only one of awards and counts is filled at a time; each form clears the other's record.
    counts = {};
    std::vector<std::pair<int32_t, int32_t>> rows;
    // An id listed twice gives two rows, and an empty list still opens the popup, unlike the map
    // form.
    for (const auto& item : rewards.getAwardItems())
        rows.emplace_back(item.id, item.count);
    Show(title, rows);
}

void UIRewardPanel::OpenPanel(std::string_view title, Rewards rewards) {
    if (rewards.empty()) return;
    ++opened;
    titleText = std::string(title);
    awards = {};
    // The map is moved from here, so the rows below are built from counts.
    counts = std::move(rewards);
    Show(title, {counts.begin(), counts.end()});
}

void UIRewardPanel::Show(std::string_view title, const std::vector<std::pair<int32_t, int32_t>>& rows) {
    if (!IsBound()) return;
    title_Text->SetText(std::string(title));
    _listObj.SetCount(static_cast<int32_t>(rows.size()));
    for (int32_t i = 0; i < _listObj.Count(); ++i) {
        if (UIRewardItem* row = _listObj.At(i))
            row->Show(rows[size_t(i)].first, rows[size_t(i)].second, true);
    }
    ShowPanel();
}

void UIRewardPanel::ClosePanel() {
    _listObj.SetCount(0);
    HidePanel();
}

}  // namespace arpg::screens
