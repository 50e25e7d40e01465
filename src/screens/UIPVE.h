#pragma once
// The map selection screen of the game scene, with its top bar: the map tab shows the
// chapter maps five to a chapter with a normal/hard toggle, and tapping an unlocked map
// asks the server to move the battle there; the challenge tab shows the profession's
// challenge floors nine to a page with the selected floor's first-clear and sweep
// rewards, the attempts left today, and fight, sweep and buy buttons; the tower tab is
// not open. A full screen (no backdrop); the hub opens it and the challenge replies
// close or redraw it. A scene singleton on the screens layer; main thread only.
//
// The screen's rules live in three units: UIPVE.cpp (set-up, tabs, opening),
// UIPVEMap.cpp (the map tab) and UIPVETiaoZhan.cpp (the challenge tab).

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

#include "platform/ui/Fwd.h"
#include "screens/RedrawLog.h"
#include "screens/RowViews.h"
#include "screens/TapGuard.h"
#include "screens/UIMapItem.h"
#include "screens/UIRewardItem.h"
#include "screens/UIScreen.h"
#include "screens/UITiaoZhanMapItem.h"
#include "screens/UITop.h"

namespace arpg::gamedata {
struct mapEntity;
}

namespace arpg::screens {

class UIPVE : public UIScreen<UIPVE> {
public:
    static constexpr std::string_view kName = "UIPVE";
    static constexpr std::string_view kLayout = "PVE/PVE";
    static constexpr ui::Layer kLayer = ui::Layer::Screens;
    static constexpr int32_t kMapsPerChapter = 5;
    static constexpr int32_t kFloorsPerPage = 9;
    static constexpr int32_t kSelectPlayerFloor = -1;  // Tiaozhan_mapSelectMapId: the player's floor
    static constexpr int32_t kSelectInPage = -2;       // and: a floor of the page shown
    static constexpr int32_t kHelpId = 3;

    // Set-up: the top bar (no mana), the tabs, both tabs' widgets and lists; ends closed
    // with the challenge tab's level gate applied.
    void Bind(PanelBinder& binder);
    // The top bar follows the player while the screen is open.
    void OnFrame() override;

    // Opens on the battle's difficulty, positioned on the player's chapter and floor.
    void OpenPanel();
    void ClosePanel();
    // The challenge tab button's level gate: "{0}级解锁" and disabled below TiaoZanLimit.
    void CheckTiaoZhan();
    void FlushMap();
    void FlushTiaoZhanMap();
    void ChangeNandu();
    // The map row of entry `index` (0 to 4) of the chapter shown, or null.
    [[nodiscard]] const gamedata::mapEntity* GetMapCfg(int32_t index) const;
    // Chapter maps are counted from the table's lowest one: map number n (1-based) has the
    // id mapIdBase + n, and PassedMaps() is the number of the highest map passed (0: none).
    [[nodiscard]] int32_t MapIdAt(int32_t number) const { return mapIdBase + number; }
    [[nodiscard]] int32_t PassedMaps() const;
    // Floor `index` of the floor page shown, or of the next one; null past the page's floors.
    [[nodiscard]] const gamedata::mapEntity* GetTiaozhanMapCfg(int32_t index) const;
    [[nodiscard]] const gamedata::mapEntity* GetNextTiaozhanMapCfg(int32_t index) const;
    void OnClickTiaozhanStart();
    void OnClickTiaozhanShaoDang();
    void OnClickPrePage();
    void OnClickNextPage();
    void OnClickMapTab();
    void OnClickTiaoZhanTab();
    void OnClickPaTa();

    // The logged-in player's fight power; 0 before one exists.
    [[nodiscard]] static int64_t FightPower();

    [[nodiscard]] bool IsOpen() const { return IsShown(); }
    [[nodiscard]] int32_t ChallengeFlushes() const { return redraws.Count("FlushTiaoZhanMap"); }
    // The floor the challenge tab has selected, or null.
    [[nodiscard]] const gamedata::mapEntity* SelectedFloor() const;

    // Widgets.
    UITop uiTop;
    ui::Button* mapBtn = nullptr;
    ui::Button* tiaoZanBtn = nullptr;
    ui::Button* paTaBtn = nullptr;
    ui::PageController* controller = nullptr;
    ui::TextField* tiaoZhanLimit_Text = nullptr;
    ui::Button* ChangeNanDu_Button = nullptr;
    ui::PageController* ChangeNanDu_controller = nullptr;
    ui::PageController* PveMap_controller = nullptr;
    ui::List* _mapList = nullptr;
    ui::TextField* _mapIndexText = nullptr;
    ui::Button* _preBtn = nullptr;
    ui::Button* _nextBtn = nullptr;
    ui::List* Tiaozhan_mapList = nullptr;
    ui::List* Tiaozhan_rewardList = nullptr;
    ui::List* Tiaozhan_rewardList2 = nullptr;
    ui::TextField* TiaoZanCount_Text = nullptr;
    ui::Button* Tiaozhan_Btn = nullptr;
    ui::Button* Tiaozhan_Btn2 = nullptr;

    // Views by row index; a view's handlers point at it, so each lives on the heap.
    RowViews<std::unique_ptr<UIMapGropItem>> MapListObj;
    RowViews<std::unique_ptr<UITiaoZhanMapItem>> TiaozhanMapListObj;
    RowViews<UIRewardItem> TiaozhanRewardListObj;
    RowViews<UIRewardItem> TiaozhanRewardListObj2;

    std::map<int32_t, const gamedata::mapEntity*> _maps;  // the chapter maps by id
    int32_t mapIdBase = 0;                                // the lowest chapter map's id − 1

    int32_t SelectNandu = 0;
    int32_t _mapPageIndex = 1;
    int32_t mapSelectId = -1;  // the map tab's selection; -1: position on the player's chapter
    int32_t _mapPageIndexMax = 1;
    int32_t _mapSelectIndex = 0;
    int32_t TiaozhanGroup = 1;
    int32_t Tiaozhan_mapPageIndex = 1;
    int32_t Tiaozhan_mapPageIndexMax = 1;
    int32_t Tiaozhan_mapSelectIndex = 1;
    int32_t Tiaozhan_mapSelectMapId = kSelectPlayerFloor;
    TapGuard lastClickDateTime{200};  // start and sweep share it
    RedrawLog redraws;

private:
    void InitMap(PanelBinder& binder);
    void InitTiaozhanMap(PanelBinder& binder);
    // The profession's group and its floor pages, again on each use: the profession may
    // have changed since the last time.
    void RefreshTiaozhanGroup();
    // The floor page (1-based) of a floor of the shown group; 0 when it is on none.
    [[nodiscard]] int32_t FloorPage(const gamedata::mapEntity& floor) const;
    [[nodiscard]] const gamedata::mapEntity* FloorOnPage(int32_t page, int32_t index) const;
    void SelectTiaozhanFloor();
    void FlushTiaozhanRewards(const gamedata::mapEntity* floor);
    void SelectTabs(bool map, bool tiaoZhan);
};

}  // namespace arpg::screens
