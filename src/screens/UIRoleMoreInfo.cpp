#include "screens/UIRoleMoreInfo.h"

#include "model/GamePlayer.h"
#include "model/RoleAttribute.h"
#include "model/UserData.h"
#include "platform/ui/List.h"

namespace arpg::screens {

void UIRoleMoreInfo::Bind(PanelBinder& binder) {
    binder.OnTap("n117", [this] { BackToMainPanel(); });
    _listObj.Attach(binder.Bind<ui::List>("gezi2_2"), "zhili");
}

void UIRoleMoreInfo::OpenPanel(const model::RoleAttribute& attributes) {
    if (!IsBound()) return;
    ShowPanel();
    const auto* user = model::UserData::Instance();
    const int32_t level = user && user->GamePlayer ? user->GamePlayer->getLevel() : 1;
    _listObj.Fill(attributes.GetShowList(level, true), kMaxLines);
}

}  // namespace arpg::screens
