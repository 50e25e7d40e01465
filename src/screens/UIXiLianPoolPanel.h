#pragma once
// The refine target pool: every refine row a kind of piece can roll, each of which the
// player can mark as wanted; a refine that rolls a marked row on an unlocked slot shows a
// congratulation tip. The marks belong to an equipment config id and live in the client's
// memory only, for as long as the scene does. A scene singleton on the popup layer,
// holding the backdrop while open; main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/ui/Fwd.h"
#include "screens/RowViews.h"
#include "screens/UIScreen.h"

namespace arpg::screens {

// One target: a refine row of a kind of piece, its place in the kind's refine list and
// its mark.
struct UIXiLianMuBiao {
    int32_t equipBaptizeId = 0;
    bool isSelected = false;
    int32_t index = 0;
};

// One row of the pool: the refine row's text and its mark ("c1" of "n0": page 1 marked).
class UIXiLianPoolItem {
public:
    // The tap on "n0" points at this view, which therefore stays where it is made.
    UIXiLianPoolItem(int32_t index, ui::Widget& row);
    UIXiLianPoolItem(const UIXiLianPoolItem&) = delete;
    UIXiLianPoolItem& operator=(const UIXiLianPoolItem&) = delete;

    // A tap on "n0": flips the mark and tells the pool.
    void OnClick();
    // Shows the row with that mark.
    void Select(bool selected);
    void UnShow();

    int32_t index = 0;
    ui::Widget* obj = nullptr;
    ui::TextField* xiLianDes = nullptr;
    bool isSelect = false;
    ui::PageController* controller = nullptr;
};

class UIXiLianPoolPanel : public UIScreen<UIXiLianPoolPanel> {
public:
    static constexpr std::string_view kName = "UIXiLianPoolPanel";
    static constexpr std::string_view kLayout = "XiuXing/XiLianPoolPanel";
    static constexpr ui::Layer kLayer = ui::Layer::Popups;

    void Bind(PanelBinder& binder);
    // The refine rows of pieces of config `equipId` for their profession (the player's for
    // a piece of any profession), with the marks set for that config. Nothing without the
    // config row or a refine list.
    void OpenPanel(int32_t equipId);
    void ClosePanel();
    void ClosePanelByOther();
    // Sets the mark of the target at `index` of the config shown.
    void SelectXiLianId(int32_t index, bool selected);
    // True when the refine row `id` is marked as wanted for pieces of config `equipId`.
    [[nodiscard]] bool IsHaveXiLianId(int32_t equipId, int32_t id) const;

    std::map<int32_t, std::vector<UIXiLianMuBiao>> xiLianDic;  // equipment config id -> targets
    RowViews<std::unique_ptr<UIXiLianPoolItem>> _listObj;      // on the heap: see the row's tap
    ui::List* gList = nullptr;
    int32_t lastEquipId = 0;
};

}  // namespace arpg::screens
