#pragma once
// The older role-details page: every attribute line of a role at the player's level,
// rates included, in a list of up to 100 lines. Nothing in the game opens it. A scene
// singleton on the screen layer; main thread only.

#include <string_view>

#include "screens/TextRows.h"
#include "screens/UIScreen.h"

namespace arpg::model {
class RoleAttribute;
}

namespace arpg::screens {

class UIRoleMoreInfo : public UIScreen<UIRoleMoreInfo> {
public:
    static constexpr std::string_view kName = "UIRoleMoreInfo";
    static constexpr std::string_view kLayout = "Older/RoleMoreInfo";
    static constexpr ui::Layer kLayer = ui::Layer::Screens;
    static constexpr int32_t kMaxLines = 100;

    // Binding step: "n117" hides; the list "gezi2_2" (its rows' "zhili" texts).
    void Bind(PanelBinder& binder);
    void OpenPanel(const model::RoleAttribute& attributes);
    void BackToMainPanel() { HidePanel(); }

    TextRows _listObj;
};

}  // namespace arpg::screens
