#pragma once
// The icon of the equipment screens: an empty slot, an item stack, or a piece with its
// quality frame and lock mark. What a tap does follows its icon type. A plain row view
// over one button of a layout; main thread only.
//
// A stand-in with the parts the cultivation and smelting screens use, until the full
// icon lands with the bag.

#include <cstdint>

#include "platform/ui/Fwd.h"

namespace arpg::model {
class EquipEntity;
class ItemEntity;
}  // namespace arpg::model

namespace arpg::screens {

enum class EquipIconType : int32_t {
    NoAaction = -1,
    None = 0,
    EnhanceSelect = 1,
    EuipInfo = 2,
    SelectEuip = 3,
    RoleEuip = 4,
    BagEquip = 5,
    BagItem = 6,
    XiLianBag = 7,
    ShowItemInfo = 8,
    RongLianSelect = 9,
    RongLianGetItem = 10,
    RongLianBag = 11,
};

class UIEquipIcon {
public:
    UIEquipIcon(ui::Widget& widget, int32_t part, EquipIconType type);
    UIEquipIcon(ui::Widget& widget, int32_t index);
    explicit UIEquipIcon(ui::Widget& widget);
    UIEquipIcon(ui::Widget& widget, EquipIconType type);

    UIEquipIcon(const UIEquipIcon&) = delete;
    UIEquipIcon& operator=(const UIEquipIcon&) = delete;
    UIEquipIcon(UIEquipIcon&& other) noexcept;
    UIEquipIcon& operator=(UIEquipIcon&&) = delete;

    void Show(int32_t part);
    void Show(const model::ItemEntity* itemEntity);
    bool Show(model::EquipEntity* equip);
    void UnShow();
    void Select();
    void UnSelect();
    void HongDian(bool v);
    void SetEquipIconType(EquipIconType type) { _type = type; }
    void OnClickShowInfo();

    ui::Button* obj = nullptr;
    ui::PageController* controller = nullptr;
    ui::TextField* Lv_Text = nullptr;
    ui::TextField* Strength_Text = nullptr;
    ui::Loader* icon = nullptr;
    model::EquipEntity* _equipEntity = nullptr;
    int64_t equipUid = 0;
    int32_t equipPart = 0;
    ui::Widget* lockMark = nullptr;
    ui::Widget* select_obj = nullptr;
    ui::Widget* redDot = nullptr;
    bool IsEquip = false;
    EquipIconType _type = EquipIconType::None;
    int32_t index = -1;
    int32_t itmeId = 0;
    int32_t EquipPart = 1;

private:
    void Init(ui::Widget& widget);
    void BindTap();
};

}  // namespace arpg::screens
