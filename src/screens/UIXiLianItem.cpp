/*
 * Draws one refine row and turns taps on its toggle into lock or unlock calls on the cultivation
 * screen. A tap does not touch isLock here: the row index goes to UIXiuXing, and the flag and
 * toggle page change in Show, from the type it is given.
 */
#include "screens/UIXiLianItem.h"

#include <string>
#include <vector>

#include "model/EquipEntity.h"
#include "platform/ui/PageController.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextField.h"
#include "screens/UIXiuXing.h"

namespace arpg::screens {

UIXiLianItem::UIXiLianItem(int32_t index, ui::Widget& row)
    : obj(&row),
      Attr_Text(&ui::Bind<ui::TextField>(row, "n4")),
      controller(&ui::BindController(ui::BindWidget(row, "n1"), "c1")),
      lockObj(&ui::BindWidget(row, "n1")),
      _index(index) {
    Attr_Text->SetText({});
    lockObj->SetOnTap([this] { OnClick(); });
}

void UIXiLianItem::OnClick() {
    if (isLock) {
        UnLock();
    } else {
        Lock();
    }
}

void UIXiLianItem::Lock() {
    if (auto* screen = UIXiuXing::Instance()) screen->XiLianLock(_index);
}

void UIXiLianItem::UnLock() {
    if (auto* screen = UIXiuXing::Instance()) screen->XiLianUnLock(_index);
}

void UIXiLianItem::Show(const model::EquipEntity& piece, XiLianItemType shownType) {
    type = shownType;
    obj->SetVisible(true);
    lockObj->SetVisible(true);
    switch (shownType) {
        case XiLianItemType::UnLock:
            isLock = false;
            controller->SetSelectedIndex(0);
            break;
        case XiLianItemType::Lock:
            isLock = true;
            controller->SetSelectedIndex(1);
            break;
        // Hides the toggle alone; the attribute text below is still drawn.
        case XiLianItemType::None:
            isLock = false;
            lockObj->SetVisible(false);
            break;
    }
    const std::vector<std::string> texts = piece.GetExList();
    // _index counts from 0, so a piece with two texts fills rows 0 and 1 while row 2 is hidden.
    // The test also guards the subscript below, and UnShow takes back the visibility set at the
    // top.
    if (_index >= std::ssize(texts)) {
        UnShow();
        return;
    }
    Attr_Text->SetText(texts[size_t(_index)]);
    const model::RgbaColor c = piece.GetExColor(_index);
    Attr_Text->SetColor({c.r, c.g, c.b, c.a});
}

void UIXiLianItem::UnShow() {
    obj->SetVisible(false);
    lockObj->SetVisible(false);
}

}  // namespace arpg::screens
