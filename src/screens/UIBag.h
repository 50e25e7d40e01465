#pragma once
// The bag and role screen of the game scene, a full screen under the top bar with four
// tabs: the role page (attribute lines, the profession's figure, the ten worn slots and
// the one-key equip), the bag and the storage (a grid of pieces filtered by part) and the
// items (a grid of stacks). It owns the better-piece rule of the red dots: a slot is lit
// when the bag holds a piece for its part that the role may wear and that scores higher
// than the worn one; one-key equip asks the server to wear the best such piece of each
// part. The server decides every change; reply parsers call Flush and FlushEquip after
// it. Refreshes redraw only the page that shows, except FlushEquip and CheckHongDian,
// which work on the slots at any time. A scene singleton on the screens layer; its
// source is split over the screen, the bag half (UIBagGrid.cpp) and the role half
// (UIBagRole.cpp). Main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "platform/engine/Routines.h"
#include "platform/ui/Fwd.h"
#include "screens/RowViews.h"
#include "screens/TapGuard.h"
#include "screens/TextRows.h"
#include "screens/UIEquipIcon.h"
#include "screens/UIScreen.h"
#include "screens/UITop.h"

namespace arpg::model {
class EquipEntity;
class GamePlayer;
}  // namespace arpg::model

namespace arpg::screens {

class UIBag : public UIScreen<UIBag> {
public:
    static constexpr std::string_view kName = "UIBag";
    static constexpr std::string_view kLayout = "Bag/Bag";
    static constexpr ui::Layer kLayer = ui::Layer::Screens;

    static constexpr int32_t kRolePage = 0;
    static constexpr int32_t EquipBagSelectIndex = 1;
    static constexpr int32_t StorageBagSelectIndex = 2;
    static constexpr int32_t ItemBagSelectIndex = 3;
    static constexpr int32_t kAllParts = 11;
    static constexpr int32_t kWeaponPart = 5;
    // The part of each row of the worn-slot list, in row order.
    static constexpr std::array<int32_t, 10> kSlotParts{1, 4, 7, 2, 5, 9, 10, 3, 8, 6};
    static constexpr int64_t kOneKeyMillis = 500;
    static constexpr float kOneKeyStepSeconds = 0.05f;

    void Bind(PanelBinder& binder);
    // The top bar follows the model every frame while the screen is open.
    void OnFrame() override;

    // The role page, refreshed, shown (the hub's role button).
    void OpenPanel();
    void ClosePanel();
    // The bag or storage grid, then the item grid.
    void Flush();
    void FlushBag();
    void FlushItemBag();
    void FlushRole();
    // Redraws the worn slot of `part` (1 to 10) and its red dot; whether the dot is lit.
    bool FlushEquip(int32_t part);
    // Whether any part has a better piece (stopping at the first); the role tab's dot
    // shows it.
    bool CheckHongDian();
    // Sends the wear request for the best piece of `part`, if any.
    void QuickEquip(int32_t part);
    // One-key equip: at most once per 500 ms, one part after the other, 0.05 s apart.
    void OnOneEquiped();

    // The piece that beats the worn one on `part` most (the earliest among equal scores),
    // or null; a worn id without its piece counts as an empty part and is kept.
    [[nodiscard]] static model::EquipEntity* BestPiece(model::GamePlayer& player, int32_t part);
    // The first such piece in bag order, or null.
    [[nodiscard]] static model::EquipEntity* FirstBetterPiece(model::GamePlayer& player, int32_t part);

    // The red dots of the four tab buttons; only the role tab's is ever lit.
    void equipHongDian(bool v);
    void bagHongDian(bool v);
    void storageHongDian(bool v);
    void itemHongDian(bool v);

    // How often the reply parsers asked for Flush, and the parts of FlushEquip in order.
    [[nodiscard]] int32_t FlushCount() const { return flushCount_; }
    [[nodiscard]] const std::vector<int32_t>& FlushedParts() const { return flushedParts_; }

    // Bag and storage pages.
    ui::TextField* BagSize_Text = nullptr;
    ui::List* bag_list = nullptr;
    RowViews<UIEquipIcon> bag_listObj;
    std::array<ui::PageController*, kAllParts> _controllers{};
    int32_t SelectName = kAllParts;
    UITop uiTop;
    ui::PageController* controller = nullptr;
    ui::Widget* equipHongDianObj = nullptr;
    ui::Widget* bagHongDianObj = nullptr;
    ui::Widget* storageHongDianObj = nullptr;
    ui::Widget* itemHongDianObj = nullptr;
    bool isOpen = false;

    // Role page.
    ui::List* atts_baseList = nullptr;
    TextRows atts_baselistObj;
    std::array<ui::Widget*, 3> job_icon{};
    ui::List* equips_list = nullptr;
    RowViews<ui::Widget*> equip_listObj;
    std::map<int32_t, UIEquipIcon> equip_equips;  // part -> slot view
    TapGuard lastClickDate{kOneKeyMillis};

private:
    void BindRole(PanelBinder& binder);
    void BindBag(PanelBinder& binder);
    [[nodiscard]] int32_t Page() const;
    engine::Routine OneKeyEquip();

    int32_t flushCount_ = 0;
    std::vector<int32_t> flushedParts_;
};

}  // namespace arpg::screens
