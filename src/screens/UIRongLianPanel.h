#pragma once
// The smelting popup of the bag: up to ten bag pieces picked from the candidates (the
// unlocked, unworn pieces, or only other professions' with the filter on), the smelt value
// and refine stones they yield, and the smelt request, after a confirmation when refine
// stones would be lost. The selection is kept by piece id, so a piece the player has lost
// since is dropped at the next redraw; it is emptied once a smelt request has gone out. A
// scene singleton on the popup layer, holding the backdrop while open; every refresh is
// noted in `redraws`. Main thread only.

#include <cstdint>
#include <string_view>
#include <vector>

#include "model/InsertionMap.h"
#include "platform/ui/Fwd.h"
#include "screens/RedrawLog.h"
#include "screens/RowViews.h"
#include "screens/UIEquipIcon.h"
#include "screens/UIScreen.h"

namespace arpg::model {
class EquipEntity;
}

namespace arpg::screens {

class UIRongLianPanel : public UIScreen<UIRongLianPanel> {
public:
    static constexpr std::string_view kName = "UIRongLianPanel";
    static constexpr std::string_view kLayout = "RongLian/RongLianPanel";
    static constexpr ui::Layer kLayer = ui::Layer::Popups;
    static constexpr int32_t kSelectSlots = 10;
    static constexpr int32_t kGainSlots = 12;

    void Bind(PanelBinder& binder);
    void OpenPanel();
    void Flush();
    void FlushData();
    void FlushSelect();
    void FlushCanGetItems();
    // A candidate's tap: adds the piece, or takes it out when it is selected.
    void SelectEquip(model::EquipEntity* piece);
    // Takes the piece out (none: only rebuilds) and rebuilds the gains from the selection.
    void UnSelectEquip(model::EquipEntity* piece);
    // "添加按钮": fills the selection from the candidates in order.
    void OnClickAdd();
    // "非本职业按钮": flips the other-profession filter.
    void notJobClick();
    // "熔炼按钮": smelts at once, or asks first when refine stones would be lost.
    void OnClickAddRongLian();
    // Sends the selection; it is emptied once the request has gone out.
    void SubmitRongLian();
    void ClosePanel();
    void ClosePanelByOther();

    // The selected pieces that the bag still holds, in selection order.
    [[nodiscard]] std::vector<model::EquipEntity*> SelectedPieces() const;

    RowViews<UIEquipIcon> Select_ListObj;
    RowViews<UIEquipIcon> GetItem_ListObj;
    RowViews<UIEquipIcon> Equips_ListObj;
    ui::List* Select_List = nullptr;
    ui::List* GetItem_List = nullptr;
    ui::List* Equips_List = nullptr;
    ui::PageController* _controller = nullptr;
    int32_t isnotJob = 0;
    std::vector<int64_t> SelectEquipEntitys;                // ids of the selected pieces, in order
    model::InsertionMap<int32_t, int32_t> GetItemEntities;  // item id -> count, in insertion order
    std::vector<model::EquipEntity*> EquipEntitys;          // the candidates, in bag order
    int32_t XiLianShiCountLost = 0;
    bool isOPen = false;

    RedrawLog redraws;

private:
    void ClearSelection();
    [[nodiscard]] bool IsSelected(int64_t id) const;
};

}  // namespace arpg::screens
