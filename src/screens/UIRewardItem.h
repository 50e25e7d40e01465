#pragma once
// One row of the reward popup: an item's or a piece's icon, its quality frame and
// "X{count}". A plain row view over a row of the list "奖励", owned by the popup's
// row map; main thread only.

#include <cstdint>

#include "platform/ui/Fwd.h"

namespace arpg::screens {

class UIRewardItem {
public:
    // Finds "数量", "icon" and the controller "c1" in the row and hides its "红点".
    // Throws runtime::LoadError (naming the row template) when one is missing.
    explicit UIRewardItem(ui::Widget& row);

    // Id 0 hides the count and the icon. Otherwise an item row of that id shows its
    // icon on frame 0, an equipment row its picture on the frame of its quality, and
    // an id of neither shows an empty row. The count reads "X{count}" unless
    // `isShowCount` is false.
    void Show(int32_t itemId, int32_t count, bool isShowCount);
    void UnShow() {}

    ui::TextField* Count_Text = nullptr;
    ui::Loader* image = nullptr;
    ui::PageController* _controller = nullptr;
    ui::Widget* _obj = nullptr;
};

}  // namespace arpg::screens
