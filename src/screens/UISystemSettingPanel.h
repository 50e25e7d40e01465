#pragma once
// The settings popup: twelve toggles of the server-owned settings map (automatic
// recycling and smelting by quality and for other professions, music), loaded from the
// map once per scene and written back only on saving; a cancelled change stays on screen
// until the next save or scene. A scene singleton on the popup layer, holding the
// backdrop while open; main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <string_view>

#include "platform/ui/Fwd.h"
#include "screens/UIScreen.h"

namespace arpg::screens {

// Setting ids of the server-owned map; values are 0 or 1.
enum class SystemEnum : int32_t {
    None = 0,
    凡品 = 1,
    下品 = 2,
    中品 = 3,
    上品 = 4,
    极品 = 5,
    熔炼 = 10,
    熔炼凡品 = 11,
    熔炼下品 = 12,
    熔炼中品 = 13,
    熔炼上品 = 14,
    熔炼极品 = 15,
    音乐 = 101,  // 1: sound off
    非本职业 = 103,
    熔炼非本职业 = 104,
};

// One toggle: its controller "c1" on page 1 while selected.
class UISystemSettingItem {
public:
    // Its tap handler refers to this object, which therefore stays where it is.
    UISystemSettingItem(ui::Widget& obj, SystemEnum systemEnum);
    UISystemSettingItem(const UISystemSettingItem&) = delete;
    UISystemSettingItem& operator=(const UISystemSettingItem&) = delete;
    void OnClick();
    void Select(bool selected);

    bool isSelect = false;
    ui::PageController* controller = nullptr;
    SystemEnum systemEnum = SystemEnum::None;
};

class UISystemSettingPanel : public UIScreen<UISystemSettingPanel> {
public:
    static constexpr std::string_view kName = "UISystemSettingPanel";
    static constexpr std::string_view kLayout = "Setting/SystemSettingPanel";
    static constexpr ui::Layer kLayer = ui::Layer::Popups;

    struct Toggle {
        std::string_view widget;
        SystemEnum id;
    };
    static constexpr std::array<Toggle, 12> kToggles = {{{"音乐按钮", SystemEnum::音乐},
                                                         {"凡品按钮", SystemEnum::凡品},
                                                         {"下品按钮", SystemEnum::下品},
                                                         {"中品按钮", SystemEnum::中品},
                                                         {"上品按钮", SystemEnum::上品},
                                                         {"非本职业按钮", SystemEnum::非本职业},
                                                         {"熔炼按钮", SystemEnum::熔炼},
                                                         {"熔炼凡品按钮", SystemEnum::熔炼凡品},
                                                         {"熔炼下品按钮", SystemEnum::熔炼下品},
                                                         {"熔炼中品按钮", SystemEnum::熔炼中品},
                                                         {"熔炼上品按钮", SystemEnum::熔炼上品},
                                                         {"熔炼非本职业按钮", SystemEnum::熔炼非本职业}}};

    // Binding step, then the toggles from the player's settings map (ids missing from it
    // are added as 0) and the sound preference from its music setting.
    void Bind(PanelBinder& binder);
    // Shows the toggles as they are, with the backdrop.
    void OpenPanel();
    // Writes the toggles into the map, applies the music setting, sends the whole map and closes.
    void OnSave();
    void ClosePanel();
    void ClosePanelByOther();

    std::map<SystemEnum, UISystemSettingItem> sysSetings;
};

}  // namespace arpg::screens
