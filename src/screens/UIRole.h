#pragma once
// The older role page: the worn-slot icons and the empty-slot labels of the ten parts.
// Once shown it refreshes the labels in its next frame: a slot without a piece says
// "选择装备" when the bag holds a piece for that part. Nothing in the game opens it, and
// its two maps are filled by whoever gives it slots; parts missing from them are left
// alone. A scene singleton on the screen layer; main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

#include "platform/ui/Fwd.h"
#include "screens/UIEquipIcon.h"
#include "screens/UIEquipSelectIcon.h"
#include "screens/UIScreen.h"

namespace arpg::screens {

class UIRole : public UIScreen<UIRole> {
public:
    static constexpr std::string_view kName = "UIRole";
    static constexpr std::string_view kLayout = "Older/Role";
    static constexpr ui::Layer kLayer = ui::Layer::Screens;

    // Binding step: the panel only (its page controller "c1" when the layout has one).
    void Bind(PanelBinder& binder);
    // Refreshes the labels while shown and asked to.
    void OnFrame() override;

    // Shows page 0 and asks for a refresh of the labels.
    void Show();
    void BackToMainPanel() { HidePanel(); }
    void BackToSkillPanel() { HidePanel(); }
    // The label of `part`: nothing while its icon shows a piece; else emptied, then
    // "选择装备" when any bag piece's row is of that part.
    void FlushSelectIcon(int32_t part);

    std::map<int32_t, UIEquipIcon> equips;
    std::map<int32_t, std::unique_ptr<UIEquipSelectIcon>> equipSelectIcons;
    ui::PageController* controller = nullptr;  // optional
    bool isFlushSelectIcon = false;
};

}  // namespace arpg::screens
