#pragma once
// The empty-slot label of an older role page: "选择装备" over a slot without a piece,
// and a tap that lists the candidates for its part. A plain object over its widget in
// the role page, owned by that page; main thread only.

#include <cstdint>
#include <string_view>

#include "platform/ui/Fwd.h"

namespace arpg::screens {

class UIEquipSelectIcon {
public:
    static constexpr const char* kLabel = "选择装备";

    // Binds the child `childName` of `rolePanel` and its text "n4"; throws
    // runtime::LoadError when either is missing.
    UIEquipSelectIcon(ui::Widget& rolePanel, std::string_view childName, int32_t part, bool isMainRole);
    UIEquipSelectIcon(const UIEquipSelectIcon&) = delete;
    UIEquipSelectIcon& operator=(const UIEquipSelectIcon&) = delete;

    void Show();
    void UnShow();
    // Lists the candidates for the part (the equipment selection popup).
    void OnClick() const;

    int32_t equipPart = 0;
    ui::Widget* obj = nullptr;
    ui::TextField* Title_Text = nullptr;
    ui::Widget* rolePanel = nullptr;
    bool isMainRole = false;
};

}  // namespace arpg::screens
