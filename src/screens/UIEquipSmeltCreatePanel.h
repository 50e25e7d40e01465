#pragma once
// The forging popup of the bag: the piece on offer in the player's daily state, its forge
// cost in smelt value, and the forge (1, 10 or 100 times) and refresh requests, which
// share one 200 ms debounce; the server checks every cost. A scene singleton on the popup
// layer, holding the backdrop while open; every refresh is noted in `redraws`. Main thread
// only.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/ui/Fwd.h"
#include "screens/RedrawLog.h"
#include "screens/TapGuard.h"
#include "screens/TextRows.h"
#include "screens/UIEquipIcon.h"
#include "screens/UIScreen.h"

namespace arpg::screens {

class UIEquipSmeltCreatePanel : public UIScreen<UIEquipSmeltCreatePanel> {
public:
    static constexpr std::string_view kName = "UIEquipSmeltCreatePanel";
    static constexpr std::string_view kLayout = "RongLian/EquipSmeltCreatePanel";
    static constexpr ui::Layer kLayer = ui::Layer::Popups;
    static constexpr int64_t kTapLimitMillis = 200;

    void Bind(PanelBinder& binder);
    // Asks the server for the offer, opens and shows the one the model holds.
    void OpenPanel();
    // Redraws the open popup from the model; nothing while it is closed.
    void Flush();
    void onEquipSmeltCreate();
    void onEquipSmeltCreate10();
    void onEquipSmeltCreate100();
    void onEquipSmeltRefresh();
    void ClosePanel();
    void ClosePanelByOther();

    ui::TextField* CostCounttxt = nullptr;
    ui::TextField* freeCounttxt = nullptr;
    ui::TextField* smeltValueTxt = nullptr;
    ui::PageController* _controller = nullptr;
    ui::Loader* ronglian_icon = nullptr;
    ui::Loader* ReflushCost_icon = nullptr;
    std::optional<UIEquipIcon> _uiEquipIcon;
    ui::TextField* name_Text = nullptr;
    ui::TextField* job_Text = nullptr;
    ui::TextField* score_Text = nullptr;
    ui::List* equiped_baseList = nullptr;
    TextRows Equiped_baselistObj;
    TapGuard lastCilckTime{kTapLimitMillis};

    RedrawLog redraws;

private:
    void Forge(int32_t count);
};

}  // namespace arpg::screens
