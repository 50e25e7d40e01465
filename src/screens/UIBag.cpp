/*
 * Binds the bag screen's tabs and top bar and steers its refreshes. A tab tap first selects the
 * page in the controller and then calls that page's refresh, which reads the page back and draws
 * only if it is the one showing. Opening the screen follows the same order and starts on the role
 * page.
 */
#include "screens/UIBag.h"

#include "platform/ui/Button.h"
#include "platform/ui/PageController.h"
#include "platform/ui/Panel.h"

namespace arpg::screens {

namespace {

void Dot(ui::Widget* dot, bool shown) {
    if (dot) dot->SetVisible(shown);
}

}  // namespace

void UIBag::Bind(PanelBinder& binder) {
    uiTop.Init(binder, binder.Bind("顶栏"), false);
    controller = &binder.Controller("c1");
    BindRole(binder);
    BindBag(binder);
    binder.OnTap("返回按钮", [this] { ClosePanel(); });
    binder.OnTap("装备", [this] {
        controller->SetSelectedIndex(kRolePage);
        FlushRole();
    });
    binder.OnTap("行囊按钮", [this] {
        // Coming in by this tab puts the part filter back to weapons, whatever was picked before.
        SelectName = kWeaponPart;
        controller->SetSelectedIndex(EquipBagSelectIndex);
        FlushBag();
    });
    binder.OnTap("仓库按钮", [this] {
        SelectName = kWeaponPart;
        controller->SetSelectedIndex(StorageBagSelectIndex);
        FlushBag();
    });
    binder.OnTap("物品按钮", [this] {
        controller->SetSelectedIndex(ItemBagSelectIndex);
        FlushItemBag();
    });
    equipHongDianObj = &binder.Bind("装备/红点");
    bagHongDianObj = &binder.Bind("行囊按钮/红点");
    storageHongDianObj = &binder.Bind("仓库按钮/红点");
    itemHongDianObj = &binder.Bind("物品按钮/红点");
    equipHongDian(false);
    bagHongDian(false);
    storageHongDian(false);
    itemHongDian(false);
    FlushBag();
    FlushItemBag();
}

void UIBag::OnFrame() {
    if (isOpen) uiTop.UpDate();
}

int32_t UIBag::Page() const {
    // Before binding, -1 matches none of the pages 0 to 3, so a page refresh asked for that early
    // returns without touching unbound widgets.
    return controller ? controller->SelectedIndex() : -1;
}

void UIBag::OpenPanel() {
    if (!IsBound()) return;
    isOpen = true;
    controller->SetSelectedIndex(kRolePage);
    FlushBag();
    FlushRole();
    ShowPanel();
}

void UIBag::ClosePanel() {
    isOpen = false;
    HidePanel();
}

void UIBag::Flush() {
    ++flushCount_;
    FlushBag();
    FlushItemBag();
}

void UIBag::equipHongDian(bool v) {
    Dot(equipHongDianObj, v);
}
void UIBag::bagHongDian(bool v) {
    Dot(bagHongDianObj, v);
}
void UIBag::storageHongDian(bool v) {
    Dot(storageHongDianObj, v);
}
void UIBag::itemHongDian(bool v) {
    Dot(itemHongDianObj, v);
}

}  // namespace arpg::screens
