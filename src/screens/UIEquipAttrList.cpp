/*
 * Attaches the row renderer once at construction, so Show only has to refill the rows from the
 * piece's attributes.
 */
#include "screens/UIEquipAttrList.h"

#include "model/EquipEntity.h"
#include "model/RoleAttribute.h"
#include "platform/ui/List.h"

namespace arpg::screens {

UIEquipAttrList::UIEquipAttrList(ui::List& list) : _list(&list) {
    _listObj.Attach(list, "zhili");
}

void UIEquipAttrList::Show(model::EquipEntity& piece) {
    _listObj.Fill(piece.getAttribute(true).GetShowList(1, false));
}

}  // namespace arpg::screens
