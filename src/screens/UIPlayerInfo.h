#pragma once
// The profile popup: advert-free status, name, player id, level and profession icon, and
// the rename button. The top bar's avatar opens it; the rename reply redraws it. A scene
// singleton on the popup layer, holding the backdrop while open; main thread only.

#include <string_view>

#include "platform/ui/Fwd.h"
#include "screens/RedrawLog.h"
#include "screens/UIScreen.h"

namespace arpg::screens {

class UIPlayerInfo : public UIScreen<UIPlayerInfo> {
public:
    static constexpr std::string_view kName = "UIPlayerInfo";
    static constexpr std::string_view kLayout = "Setting/PlayerInfo";
    static constexpr ui::Layer kLayer = ui::Layer::Popups;

    void Bind(PanelBinder& binder);
    void OpenPanel();
    // Redraws from the player model (each redraw is noted).
    void Flush();
    void ClosePanel();
    void ClosePanelByOther();
    // "改名按钮".
    void OnChangeName();

    ui::TextField* vip_Txt1 = nullptr;
    ui::TextField* name_Txt = nullptr;
    ui::TextField* Id_Txt = nullptr;
    ui::TextField* lv_Txt = nullptr;
    ui::TextField* exp_Txt = nullptr;
    ui::Loader* icon = nullptr;
    RedrawLog redraws;
};

}  // namespace arpg::screens
