#pragma once
// The shop's equipment preview: one equipment row's name with its part, level, quality
// mark, picture and the range of each primary attribute. Set up with the scene; no
// screen opens it at present. A scene singleton on the popup layer, shown without the
// backdrop; main thread only.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/ui/Fwd.h"
#include "screens/TextRows.h"
#include "screens/UIScreen.h"

namespace arpg::screens {

class UIShopItemInfoPanel : public UIScreen<UIShopItemInfoPanel> {
public:
    static constexpr std::string_view kName = "UIShopItemInfoPanel";
    static constexpr std::string_view kLayout = "Shop/ShopItemInfoPanel";
    static constexpr ui::Layer kLayer = ui::Layer::Popups;
    static constexpr int32_t kQualities = 6;

    // Binding step: "guanbi" closes; "zi"; inside "n3" the quality marks "n3" to "n8",
    // "jibie" and "jia" (both emptied) and "icon"; the list "gezi2" (rows' "zhili").
    void Bind(PanelBinder& binder);
    // The preview of equipment row `id`; an id without a row shows nothing.
    void OpenPanel(int32_t id);
    void ClosePanel() { HidePanel(); }

    ui::TextField* nameText = nullptr;
    std::array<ui::Widget*, kQualities> qualityObjs{};
    ui::TextField* Lv_Text = nullptr;
    ui::TextField* Strength_Text = nullptr;
    ui::Loader* icon = nullptr;
    ui::List* baseList = nullptr;
    TextRows _baselistObj;
};

}  // namespace arpg::screens
