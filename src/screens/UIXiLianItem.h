#pragma once
// One refine row of the cultivation screen's refining tab: the attribute text of one
// refine slot and, on the current piece's column, its lock toggle. A plain row view owned
// by the screen's row maps; main thread only.

#include <cstdint>

#include "platform/ui/Fwd.h"

namespace arpg::model {
class EquipEntity;
}

namespace arpg::screens {

enum class XiLianItemType : int32_t { None = 0, Lock = 1, UnLock = 2 };

class UIXiLianItem {
public:
    // Binds "n4", the toggle "n1" with its "c1", and the toggle's tap; empties the text.
    // The tap points at this view, which therefore stays where it is made.
    UIXiLianItem(int32_t index, ui::Widget& row);
    UIXiLianItem(const UIXiLianItem&) = delete;
    UIXiLianItem& operator=(const UIXiLianItem&) = delete;

    void OnClick();
    void Lock();
    void UnLock();
    // Row `_index` of the piece's refine texts, with the toggle as `type` says; hidden
    // when the piece has no text for the row.
    void Show(const model::EquipEntity& piece, XiLianItemType type);
    void UnShow();

    ui::Widget* obj = nullptr;
    ui::TextField* Attr_Text = nullptr;
    ui::PageController* controller = nullptr;
    ui::Widget* lockObj = nullptr;
    XiLianItemType type = XiLianItemType::None;
    int32_t _index = 0;
    bool isLock = false;
};

}  // namespace arpg::screens
