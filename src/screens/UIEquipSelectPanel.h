#pragma once
// The candidates of one equipment part: the worn piece first, marked as worn, then the
// bag pieces the role may wear on that part, best score first (equal scores in bag
// order); a row's wear button sends the wear request and closes. Rebuilt on every
// opening. A scene singleton on the popup layer, holding the backdrop while open; main
// thread only.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/ui/Fwd.h"
#include "screens/RowViews.h"
#include "screens/UIEquipIcon.h"
#include "screens/UIScreen.h"

namespace arpg::model {
class EquipEntity;
class GamePlayer;
}  // namespace arpg::model

namespace arpg::screens {

// One candidate row: the piece's icon (no tap action), name, part, profession, score,
// attribute lines and the wear button. A plain row view owned by the popup's row map.
class UIEquipSelectItem {
public:
    explicit UIEquipSelectItem(ui::Widget& row);

    void Show(model::EquipEntity* piece, bool isEquips);
    // The wear request for the row's piece, then the popup closes.
    void OnEquip();

    UIEquipIcon icon;
    ui::Button* BtnObj = nullptr;
    ui::TextField* Btn_Text = nullptr;
    ui::TextField* Name_Text = nullptr;
    ui::TextField* Part_Text = nullptr;
    ui::TextField* Job_Text = nullptr;
    ui::TextField* Score_Text = nullptr;
    bool isEquip = false;
    int64_t equipUid = 0;  // the row's piece
    ui::List* _list = nullptr;
};

class UIEquipSelectPanel : public UIScreen<UIEquipSelectPanel> {
public:
    static constexpr std::string_view kName = "UIEquipSelectPanel";
    static constexpr std::string_view kLayout = "Bag/EquipSelectPanel";
    static constexpr ui::Layer kLayer = ui::Layer::Popups;

    // "返回按钮" and the list "装备栏" (one row per candidate).
    void Bind(PanelBinder& binder);
    // Builds and shows the candidates of `equipPart`; nothing without a player.
    void Show(int32_t equipPart);
    void ClosePanel();

    // The pieces listed for `part`: the worn one first (when the bag holds it), then the
    // wearable bag pieces of that part by score, highest first, equal scores in bag order.
    [[nodiscard]] static std::vector<model::EquipEntity*> Candidates(model::GamePlayer& player, int32_t part);

    ui::List* _list = nullptr;
    RowViews<UIEquipSelectItem> _listObj;
    int64_t wornId = 0;  // the worn piece's id at the last opening
};

}  // namespace arpg::screens
