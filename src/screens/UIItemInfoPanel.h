#pragma once
// The item popup: one item of the player (name, count, icon, description). Opened from
// the bag's item grid it may use the experience item (through the count picker) or
// change profession with a profession item; opened from the shop its OK only closes.
// An item the player does not hold shows count 0 and its OK only closes. Holds the
// backdrop while shown. A scene singleton on the popup layer; main thread only.

#include <cstdint>
#include <functional>
#include <string_view>

#include "gamedata/ItemTables.h"
#include "model/ItemEntity.h"
#include "platform/ui/Fwd.h"
#include "screens/UIScreen.h"

namespace arpg::screens {

class UIItemInfoPanel : public UIScreen<UIItemInfoPanel> {
public:
    static constexpr std::string_view kName = "UIItemInfoPanel";
    static constexpr std::string_view kLayout = "Bag/ItemInfoPanel";
    static constexpr ui::Layer kLayer = ui::Layer::Popups;
    static constexpr const char* kOkLabel = "确 定";
    static constexpr const char* kUseLabel = "使 用";
    static constexpr const char* kChangeJobLabel = "转 职";

    // The count picker that uses an item, set by the scene wiring; while unset the
    // experience item's OK only closes (and says so in the log).
    static inline std::function<void(int32_t itemId)> openUseItemPanel;

    // Binding step: "确定按钮", "返回按钮", "标题", "数量", "道具", "确定", "描述",
    // "取消", "取消按钮"; joins the backdrop's close-all.
    void Bind(PanelBinder& binder);

    // Shows the player's stack of `itemId`; `isCanUse` (the bag's grid) offers its use.
    void OpenPanel(int32_t itemId, bool isCanUse);
    // Uses the item when it may (see above), then closes.
    void OnClick();
    void OnClickNo();
    // Hides the popup and lets the backdrop go.
    void ClosePanel();
    // Hides the popup only (the backdrop's close-all).
    void ClosePanelByOther();

    ui::TextField* nameText = nullptr;
    ui::TextField* countText = nullptr;
    ui::TextField* descText = nullptr;
    ui::Loader* icon = nullptr;
    ui::TextField* btnName = nullptr;
    ui::TextField* btnName2 = nullptr;
    ui::Widget* btn2 = nullptr;
    const model::ItemEntity* item = nullptr;  // null when the player holds none
    const gamedata::itemCfgEntity* cfg = nullptr;
    int32_t itemId = 0;
    bool isCanUse = false;
};

}  // namespace arpg::screens
