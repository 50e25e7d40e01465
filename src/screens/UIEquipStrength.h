#pragma once
// The older strengthen panel of one piece: its name, and a button that asks the server
// to enhance the piece's part (enhancement belongs to the role's part, not to a piece).
// Nothing in the game opens it. The piece is kept by id and looked up again on each
// use. A scene singleton on the popup layer; main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/ui/Fwd.h"
#include "screens/UIEquipAttrList.h"
#include "screens/UIEquipIcon.h"
#include "screens/UIScreen.h"

namespace arpg::model {
class EquipEntity;
}

namespace arpg::screens {

class UIEquipStrength : public UIScreen<UIEquipStrength> {
public:
    static constexpr std::string_view kName = "UIEquipStrength";
    static constexpr std::string_view kLayout = "Older/EquipStrength";
    static constexpr ui::Layer kLayer = ui::Layer::Popups;
    static constexpr int32_t kHelpId = 14;

    // Binding step: "n117" closes; the icon "n129"; "bujian", "yanse"; the attribute list
    // "gezi2"; "强化精华数量", "金币数量"; "helpBtn" (help 14); "n87" enhances.
    void Bind(PanelBinder& binder);

    // Shows the panel for the piece, with its row's name.
    void Show(const model::EquipEntity& piece);
    void ClosePanel() { HidePanel(); }
    // Asks to enhance the part of the piece's equipment row; nothing for a piece gone or
    // without a row.
    void onEquipEnhance();
    void Flush() {}
    void refreshAttribute() {}

    [[nodiscard]] model::EquipEntity* Piece() const;

    ui::TextField* Name_Text = nullptr;
    ui::TextField* score_Text = nullptr;
    ui::TextField* Coin_Text = nullptr;
    ui::TextField* Item_Text = nullptr;
    std::optional<UIEquipIcon> icon;
    std::unique_ptr<UIEquipAttrList> uIEquipAttrList;
    int64_t equipEntity = 0;  // the piece's unique id; 0 before any opening
    ui::Button* btn = nullptr;
};

}  // namespace arpg::screens
