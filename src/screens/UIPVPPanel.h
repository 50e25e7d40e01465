#pragma once
// The arena screen: the opponents the server offers, today's fights left and the honour,
// and a fight against the chosen opponent; its buttons open the arena rank list, the
// arena help and the purchase of more fights. A full screen of the game scene (no
// backdrop), opened from the hub's arena button. A scene singleton; main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/RankItem.h"
#include "platform/ui/Fwd.h"
#include "screens/RedrawLog.h"
#include "screens/RowViews.h"
#include "screens/UIScreen.h"

namespace arpg::screens {

// One opponent row: name, guild, rank, power, level, the profession icon and the fight
// button "n7". A row can start one fight per refresh: a tap spends the view, and every
// refresh makes new views. A plain row view owned by the screen's row map.
class UIPVPtem {
public:
    // Finds the row's widgets; throws runtime::LoadError when one is missing.
    UIPVPtem(int32_t index, ui::Widget& row);

    void Flush(const model::RankItem& rankItem);
    // Starts a fight against the opponent shown, unless the view is spent.
    void OnClick();

    ui::TextField* 人名 = nullptr;
    ui::TextField* 工会 = nullptr;
    ui::TextField* 排名 = nullptr;
    ui::TextField* 战力 = nullptr;
    ui::TextField* LV = nullptr;
    ui::Button* btn = nullptr;
    ui::Loader* icon = nullptr;
    ui::Widget* _obj = nullptr;
    int32_t _index = 0;
    bool isClick = true;
    std::optional<model::RankItem> _rankItem;
};

class UIPVPPanel : public UIScreen<UIPVPPanel> {
public:
    static constexpr std::string_view kName = "UIPVPPanel";
    static constexpr std::string_view kLayout = "PVP/PVPPanel";
    static constexpr ui::Layer kLayer = ui::Layer::Screens;
    static constexpr int32_t kHelpId = 4;

    // Binding step: "返回按钮", the list "玩家列表" (count set per refresh), "次数",
    // "荣誉点数", "查看按钮" (the rank list's arena tab), "问号" (help 4),
    // "购买斗法次数" and the controller "c1".
    void Bind(PanelBinder& binder);

    // Empties the list; below the arena's level only the toast "{0}级解锁斗法功能".
    // Otherwise asks for the opponents (91001, once per opening) and shows the screen.
    void OpenPanel();
    void ClosePanel();
    // The counts, then new row views over PVPList (the old ones are spent).
    void Flush();
    // "次数:{left}/{most}" and "荣誉:{count}" (the whole 64-bit honour count).
    void FlushData();

    [[nodiscard]] int32_t Flushes() const { return redraws.Count("Flush"); }
    [[nodiscard]] int32_t DataFlushes() const { return redraws.Count("FlushData"); }

    std::vector<model::RankItem> PVPList;  // the opponents, as the server ranks them
    RowViews<UIPVPtem> _listObj;
    ui::List* _list = nullptr;
    ui::TextField* CountTxt = nullptr;
    ui::TextField* 荣誉值 = nullptr;
    ui::PageController* controller = nullptr;
    RedrawLog redraws;
};

}  // namespace arpg::screens
