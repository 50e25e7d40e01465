#pragma once
// The reward popup: a title over the list of things received, after gift codes,
// smelting, mail claims and challenge rewards. Rebuilt on every opening; it never
// touches the backdrop. It keeps what it was last opened with (callers' tests read
// it). A scene singleton on the popup layer; main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/AwardItems.h"
#include "model/InsertionMap.h"
#include "platform/ui/Fwd.h"
#include "screens/RowViews.h"
#include "screens/UIRewardItem.h"
#include "screens/UIScreen.h"

namespace arpg::screens {

class UIRewardPanel : public UIScreen<UIRewardPanel> {
public:
    static constexpr std::string_view kName = "UIRewardPanel";
    static constexpr std::string_view kLayout = "Common/RewardPanel";
    static constexpr ui::Layer kLayer = ui::Layer::Popups;
    static constexpr const char* kDefaultTitle = "恭喜获得奖励";

    using Rewards = model::InsertionMap<int32_t, int32_t>;  // item id -> count, in the order given

    // Binding step: the list "奖励" (count set per refresh), the title "标题", and "差"
    // and "确定按钮", which close.
    void Bind(PanelBinder& binder);

    // One row per entry of the award list, its id and count.
    void OpenPanel(std::string_view title, const model::AwardItems& rewards);
    // One row per entry, id → count, in the map's order. An empty map opens nothing.
    void OpenPanel(std::string_view title, Rewards rewards);
    // Empties the list and hides.
    void ClosePanel();

    [[nodiscard]] const std::string& Title() const { return titleText; }
    [[nodiscard]] const Rewards& ShownRewards() const { return counts; }
    [[nodiscard]] int32_t Opens() const { return opened; }

    int32_t opened = 0;
    std::string titleText;
    model::AwardItems awards;
    Rewards counts;

    ui::List* gList = nullptr;
    ui::TextField* title_Text = nullptr;
    RowViews<UIRewardItem> _listObj;

private:
    void Show(std::string_view title, const std::vector<std::pair<int32_t, int32_t>>& rows);
};

}  // namespace arpg::screens
