#pragma once
// The use picker of a usable item: how many of the owned stack to use before one
// request goes out; the item popup opens it. A scene singleton on the popup layer;
// main thread only.

#include <cstdint>
#include <string_view>

#include "platform/ui/Fwd.h"
#include "screens/PickerPopup.h"

namespace arpg::screens {

class UIUseItemPanel : public PickerPopup<UIUseItemPanel> {
public:
    static constexpr std::string_view kName = "UIUseItemPanel";
    static constexpr std::string_view kLayout = "Common/UseItemPanel";

    // Binding step: "物件" → "icon" and "数量", "次数", "道具名", "差", "取消按钮",
    // "确定按钮" and the count "n14".
    void Bind(PanelBinder& binder);

    // An id without an item row opens nothing.
    void OpenPanel(int32_t itemId);
    // The owned stack; 0 without one.
    [[nodiscard]] int32_t GetMaxCount() const;
    void Flush();
    void OnBuy();

    ui::Loader* itemIcon = nullptr;
    ui::TextField* itemCountText = nullptr;
    ui::TextField* itemNameText = nullptr;
    int32_t itemId = 0;
};

}  // namespace arpg::screens
