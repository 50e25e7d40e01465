#pragma once
// The icon of every equipment screen: an empty slot, an item stack, or a piece with its
// quality frame, level, lock mark and upgrade red dot. What a tap does follows its icon
// type, which the owner sets before each refresh. A plain row view over one button of a
// layout, owned by its screen's row map or field and reused across refreshes; moving an
// icon moves its tap handler along. Main thread only.

#include <cstdint>
#include <string_view>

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
    // Worn slots (RoleEuip) and enhancement slots (EnhanceSelect).
    UIEquipIcon(ui::Widget& widget, int32_t part, EquipIconType type);
    // The refining slot: the row index given by its owner.
    UIEquipIcon(ui::Widget& widget, int32_t index);
    // The child of that name in `root`, for a part.
    UIEquipIcon(ui::Widget& root, std::string_view childName, int32_t part);
    // Bag cells, popups and selection rows: no row index.
    explicit UIEquipIcon(ui::Widget& widget);
    // Smelting and refining lists: a fixed type.
    UIEquipIcon(ui::Widget& widget, EquipIconType type);

    UIEquipIcon(const UIEquipIcon&) = delete;
    UIEquipIcon& operator=(const UIEquipIcon&) = delete;
    UIEquipIcon(UIEquipIcon&& other) noexcept;
    UIEquipIcon& operator=(UIEquipIcon&&) = delete;

    // An empty equipment slot of that part.
    void Show(int32_t part);
    // An item stack; nothing for a null stack or one whose item row is missing.
    void Show(const model::ItemEntity* itemEntity);
    // A piece; whether it is an upgrade for the player (and the red dot shows so). A piece
    // whose equipment row is missing leaves the widget shown and unfilled: false.
    bool Show(model::EquipEntity* equip);
    // Hides and resets the widget and disarms its tap.
    void UnShow();
    void Select();
    void UnSelect();
    void HongDian(bool v);
    void SetEquipIconType(EquipIconType type) { _type = type; }
    // The tap: what `_type` says (a piece's popup, the candidates of the slot, ...).
    void OnClickShowInfo();
    // The candidates for the part of the shown piece.
    void OnShowSelectPanel();

    ui::Button* obj = nullptr;
    ui::PageController* controller = nullptr;
    ui::TextField* Lv_Text = nullptr;
    ui::TextField* Strength_Text = nullptr;
    ui::Loader* icon = nullptr;
    int64_t equipUid = 0;            // the unique id of the piece shown, looked up again on a tap
    int32_t equipPart = 0;           // the part given at construction
    ui::Widget* lockMark = nullptr;  // "n15"
    ui::Widget* up_obj = nullptr;
    ui::Widget* select_obj = nullptr;  // optional
    ui::Widget* info_obj = nullptr;
    ui::Widget* redDot = nullptr;  // optional
    bool IsEquip = false;
    EquipIconType _type = EquipIconType::None;
    int32_t index = -1;
    int32_t itmeId = 0;
    int32_t EquipPart = 1;

private:
    void Init(ui::Widget& widget);
    void BindTap();
    [[nodiscard]] int32_t EnhanceLevel() const;
};

}  // namespace arpg::screens
