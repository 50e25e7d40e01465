#pragma once
// The popup of one piece of equipment beside the piece worn on its part: its texts and
// attribute lines, and its actions: wear or change, take off, lock, storage, recycle and
// refine. Each action is a request or a jump to another screen; every one but the lock
// closes the popup, and the lock's reply redraws it. It keeps the shown piece by id and
// finds it again on each redraw. A scene singleton on the popup layer, holding the
// backdrop while open; main thread only.

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

#include "platform/ui/Fwd.h"
#include "screens/RedrawLog.h"
#include "screens/UIEquipIcon.h"
#include "screens/UIScreen.h"

namespace arpg::model {
class EquipEntity;
}

namespace arpg::screens {

class UIEquipInfo : public UIScreen<UIEquipInfo> {
public:
    static constexpr std::string_view kName = "UIEquipInfo";
    static constexpr std::string_view kLayout = "Bag/EquipInfo";
    static constexpr ui::Layer kLayer = ui::Layer::Popups;

    void Bind(PanelBinder& binder);
    // Shows the piece (a worn one from the role page with isChange); nothing without one.
    void Show(model::EquipEntity* piece, bool isChange);
    // Redraws from the model (each call is noted); nothing before a piece was shown. A
    // shown piece the player no longer holds closes the popup; one whose equipment row is
    // missing closes it with the toast "配置数据错误".
    void Flush();
    void ClosePanel();

    void OnEquip();
    void OnUnEquip();
    void OnSelectEquip();
    void OnEquipLock();
    void OnEquipStorage();
    void OnSellEquip();
    void OnXiLianEquip();

    // The texts and lists of one side ("装备属性" the shown piece, "装备属性2" the worn one).
    struct Side {
        ui::TextField* Name_Text = nullptr;
        ui::TextField* part_Text = nullptr;
        ui::TextField* score_Text = nullptr;
        ui::TextField* SellCion_Text = nullptr;
        ui::TextField* XiLianShiText = nullptr;
        ui::List* baseList = nullptr;
        ui::List* exList = nullptr;
        std::optional<UIEquipIcon> icon;  // when the layout has one
    };

    int64_t showId = 0;  // the shown piece, 0 before the first Show
    model::EquipEntity* show_equipEntity = nullptr;
    model::EquipEntity* equiped_equipEntity = nullptr;
    Side show;
    Side equiped;
    ui::Widget* lockObj = nullptr;
    ui::Button* XiLianBtn = nullptr;
    int32_t part = 0;
    bool _isChange = false;
    ui::TextField* Btn_Text = nullptr;
    ui::Button* EquipBtn = nullptr;
    ui::Button* UnEquipBtn = nullptr;
    ui::Button* SellBtn = nullptr;
    ui::Button* EquipLockBtn = nullptr;
    ui::Button* EquipStorageBtn = nullptr;
    ui::TextField* EquipLockBtn_Text = nullptr;
    ui::TextField* EquipStorageBtn_Text = nullptr;
    RedrawLog redraws;

private:
    [[nodiscard]] model::EquipEntity* FindShown() const;
};

}  // namespace arpg::screens
