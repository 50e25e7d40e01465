#include "screens/UIEquipSelectIcon.h"

#include "platform/ui/Panel.h"
#include "platform/ui/TextField.h"
#include "screens/UIEquipSelectPanel.h"

namespace arpg::screens {

UIEquipSelectIcon::UIEquipSelectIcon(ui::Widget& panel, std::string_view childName, int32_t part,
                                     bool mainRole)
    : equipPart(part),
      obj(&ui::BindWidget(panel, childName)),
      Title_Text(&ui::Bind<ui::TextField>(*obj, "n4")),
      rolePanel(&panel),
      isMainRole(mainRole) {
    // The label is not moved once made (its owner keeps it in place), so the tap may
    // refer to it.
    obj->ClearHandlers();
    obj->OnTap([this] { OnClick(); });
}

void UIEquipSelectIcon::Show() {
    Title_Text->SetText(kLabel);
}

void UIEquipSelectIcon::UnShow() {
    Title_Text->SetText({});
}

void UIEquipSelectIcon::OnClick() const {
    if (auto* popup = UIEquipSelectPanel::Instance()) popup->Show(equipPart);
}

}  // namespace arpg::screens
