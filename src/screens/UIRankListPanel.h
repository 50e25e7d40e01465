#pragma once
// The rank screen: two leaderboards sent by the server, by fight power (tab 0) and by
// arena standing (tab 1), ten rows each, and the player's own line. Each list ends with
// the player's own entry, which gives the player's rank and is never a row. While shown
// it asks for both lists (80001, 80004) when the server clock passes UpDtaeTime, then
// every 5 minutes of server time. A full screen without backdrop, opened on the arena
// tab from the arena screen. A scene singleton; main thread only.

#include <cstdint>
#include <string_view>
#include <vector>

#include "model/RankItem.h"
#include "platform/runtime/DateTime.h"
#include "platform/ui/Fwd.h"
#include "screens/RedrawLog.h"
#include "screens/RowViews.h"
#include "screens/UIScreen.h"

namespace arpg::screens {

// One leaderboard row; row i always stands for rank i + 1 (its medal frame or number is
// set once). A plain row view owned by the screen's row map.
class UIRankItem {
public:
    UIRankItem(int32_t index, ui::Widget& row);
    // Entry `index` of the shown tab's list, or the vacant row.
    void Flush();

    ui::Widget* obj = nullptr;
    ui::PageController* controller = nullptr;
    ui::TextField* name = nullptr;
    ui::TextField* lv = nullptr;
    ui::TextField* rank = nullptr;
    ui::TextField* power = nullptr;
    int32_t index = 0;
    ui::Loader* icon = nullptr;
};

// One tab: its title and its selected page (3) or not (0).
class UIRankTitle {
public:
    UIRankTitle(int32_t index, ui::Widget& tab);
    void OnClick();
    void SetTitle(std::string_view text);
    void Flush(int32_t select);

    ui::Widget* obj = nullptr;
    ui::PageController* controller = nullptr;
    ui::TextField* title_Text = nullptr;
    int32_t index = 0;
};

class UIRankListPanel : public UIScreen<UIRankListPanel> {
public:
    static constexpr std::string_view kName = "UIRankListPanel";
    static constexpr std::string_view kLayout = "PVP/RankListPanel";
    static constexpr ui::Layer kLayer = ui::Layer::Screens;
    static constexpr int32_t kRows = 10;
    static constexpr int64_t kPollMillis = 5 * 60 * 1000;

    // The first poll comes on the first frame shown: the timer starts a minute before the
    // game's now (the server clock once synchronised).
    void OnCreate() override;
    // Binding step: the player's line "角色名", "等级", "战力", "排名", "返回按钮", the ten
    // rows of "玩家列表" (count set once) and the two tabs of "排行类型".
    void Bind(PanelBinder& binder);
    // The poll, while shown.
    void OnFrame() override;

    void OpenPanel();
    void ClosePanel();
    void Select(int32_t i);
    // Rows, the player's rank, tabs and the player's line, from the lists held.
    void Flush();

    [[nodiscard]] int32_t Flushes() const { return redraws.Count("Flush"); }
    // The list of the shown tab; empty for any other tab.
    [[nodiscard]] const std::vector<model::RankItem>& Shown() const;

    std::vector<model::RankItem> RankList;  // by fight power
    std::vector<model::RankItem> PVPList;   // the arena's
    ui::List* _listTitle = nullptr;
    ui::List* _list = nullptr;
    ui::TextField* Name2_Text = nullptr;
    ui::TextField* LV2_Text = nullptr;
    ui::TextField* FightValue2_Text = nullptr;
    ui::TextField* myrank_Text = nullptr;
    int32_t index = 0;
    runtime::DateTime UpDtaeTime;  // the server clock's time of the next poll
    RowViews<UIRankItem> _listObj;
    RowViews<UIRankTitle> _listObjTitle;
    RedrawLog redraws;

private:
    void Poll();
    void Draw();

    bool asked_ = false;
};

}  // namespace arpg::screens
