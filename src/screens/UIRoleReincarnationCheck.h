#pragma once
// The older reincarnation confirmation: its cost text and a list of four attribute
// lines; confirming only closes and marks the panel confirmed, once per opening; nothing
// is sent. Nothing in the game opens it. A scene singleton on the popup layer; main
// thread only.

#include <string_view>

#include "platform/ui/Fwd.h"
#include "screens/TextRows.h"
#include "screens/UIScreen.h"

namespace arpg::screens {

class UIRoleReincarnationCheck : public UIScreen<UIRoleReincarnationCheck> {
public:
    static constexpr std::string_view kName = "UIRoleReincarnationCheck";
    static constexpr std::string_view kLayout = "Older/RoleReincarnationCheck";
    static constexpr ui::Layer kLayer = ui::Layer::Popups;
    static constexpr int32_t kRows = 4;
    static constexpr const char* kCostText = "转生需要消耗需要1万钻石和1亿金币，是否继续？";

    // Binding step: "描述"; "关闭" and "n148" close, "n137" confirms; the four rows of
    // "转生属性" (their "zhili" texts).
    void Bind(PanelBinder& binder);
    void OpenPanel();
    void ClosePanel() { HidePanel(); }
    void OnROLE_Reincarnation();

    TextRows _listObj;
    ui::TextField* 条件 = nullptr;
    bool isOnClick = false;
};

}  // namespace arpg::screens
