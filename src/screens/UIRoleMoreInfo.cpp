/*
 * Fills the page's list on each opening from the attributes the caller passes in and the current
 * player's level.
 */
#include "screens/UIRoleMoreInfo.h"

#include "model/GamePlayer.h"
#include "model/RoleAttribute.h"
#include "platform/ui/List.h"
#include "screens/HeldItems.h"

namespace arpg::screens {

void UIRoleMoreInfo::Bind(PanelBinder& binder) {
    binder.OnTap("n117", [this] { BackToMainPanel(); });
    _listObj.Attach(binder.Bind<ui::List>("gezi2_2"), "zhili");
}

void UIRoleMoreInfo::OpenPanel(const model::RoleAttribute& attributes) {
    if (!IsBound()) return;
    ShowPanel();
    const model::GamePlayer* player = CurrentPlayer();
    // With no current player the lines are still built, as for level 1.
    const int32_t level = player ? player->getLevel() : 1;
    _listObj.Fill(attributes.GetShowList(level, true), kMaxLines);
}

}  // namespace arpg::screens
