#pragma once
// The sweep picker of a beaten challenge floor: how many of today's attempts to spend
// before one sweep request goes out. A scene singleton on the popup layer; main thread only.

#include <cstdint>
#include <string_view>

#include "platform/ui/Fwd.h"
#include "screens/PickerPopup.h"

namespace arpg::screens {

class UITiaoZhanSaoDangPanel : public PickerPopup<UITiaoZhanSaoDangPanel> {
public:
    static constexpr std::string_view kName = "UITiaoZhanSaoDangPanel";
    static constexpr std::string_view kLayout = "Common/TiaoZhanSaoDangPanel";

    // Binding step: "剩余次数", "差", "取消按钮", "确定按钮" and the count "n14".
    void Bind(PanelBinder& binder);

    void OpenPanel(int32_t mapId);
    // The challenge attempts left today.
    [[nodiscard]] int32_t GetMaxCount() const;
    void Flush();
    void OnBuy();

    ui::TextField* CountText = nullptr;
    int32_t mapId = 0;
};

}  // namespace arpg::screens
