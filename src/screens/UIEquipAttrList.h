#pragma once
// The attribute lines of one piece in a list (the older strengthen panel's): one row per
// line of the piece's attributes at level 1 without rates. A plain object over its
// list, owned by the panel that shows it; main thread only.

#include "platform/ui/Fwd.h"
#include "screens/TextRows.h"

namespace arpg::model {
class EquipEntity;
}

namespace arpg::screens {

class UIEquipAttrList {
public:
    // Gives the list its renderer (each row's "zhili" text).
    explicit UIEquipAttrList(ui::List& list);
    UIEquipAttrList(const UIEquipAttrList&) = delete;
    UIEquipAttrList& operator=(const UIEquipAttrList&) = delete;

    // Rebuilds the piece's attributes when it has none, then lists them.
    void Show(model::EquipEntity& piece);

    ui::List* _list = nullptr;
    TextRows _listObj;
};

}  // namespace arpg::screens
