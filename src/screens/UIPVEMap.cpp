// The map tab of the map screen: chapters of five chapter maps, the difficulty toggle
// and the entries' unlock rules.

#include <fmt/format.h>

#include <algorithm>

#include "framework/MessageExtension.h"
#include "gamedata/mapDBModel.h"
#include "model/StateEntity.h"
#include "platform/ui/Button.h"
#include "platform/ui/List.h"
#include "platform/ui/PageController.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextField.h"
#include "screens/HeldItems.h"
#include "screens/UIPVE.h"

namespace arpg::screens {

// Collects the rows of group 0 as chapter maps and binds the map tab, along with the page buttons
// and title that the challenge tab also uses.
void UIPVE::InitMap(PanelBinder& binder) {
    ChangeNanDu_Button = &binder.Bind<ui::Button>("n32");
    ChangeNanDu_controller = &ui::BindController(*ChangeNanDu_Button, "c1");
    ChangeNanDu_Button->OnTap([this] { ChangeNandu(); });
    _mapIndexText = &binder.Bind<ui::TextField>("地图名字");
    _maps.clear();
    for (const gamedata::mapEntity* row : gamedata::mapDBModel::Instance().GetList())
        if (row->mapGroup == 0) _maps[row->Id] = row;
    // The map is ordered by id, so its first key is the lowest. If that is 1001 the base is 1000,
    // and map number 1 has id 1001.
    mapIdBase = _maps.empty() ? 0 : _maps.begin()->first - 1;
    // A count that is a multiple of five gives one more, empty, chapter at the end.
    _mapPageIndexMax = int32_t(_maps.size()) / kMapsPerChapter + 1;
    _mapList = &binder.Bind<ui::List>("地图列表");
    MapListObj.Attach(
        *_mapList, [this](int32_t, ui::Widget& row) { return std::make_unique<UIMapGropItem>(*this, row); });
    // The single row must exist before its controller can be bound from RowAt(0) on the next line.
    MapListObj.SetCount(1);
    PveMap_controller = &ui::BindController(*_mapList->RowAt(0), "c1");
    _preBtn = &binder.Bind<ui::Button>("上页按钮");
    _preBtn->OnTap([this] { OnClickPrePage(); });
    _nextBtn = &binder.Bind<ui::Button>("下页按钮");
    _nextBtn->OnTap([this] { OnClickNextPage(); });
}

const gamedata::mapEntity* UIPVE::GetMapCfg(int32_t index) const {
    // Chapter 1, entry 0 gives 5 + 0 - 4 = map 1; chapter 2, entry 4 gives 10 + 4 - 4 = map 10. A
    // number without a row gives null, as in a partly filled last chapter.
    auto it = _maps.find(MapIdAt(_mapPageIndex * kMapsPerChapter + index - 4));
    return it == _maps.end() ? nullptr : it->second;
}

int32_t UIPVE::PassedMaps() const {
    const model::StateEntity* state = DayState();
    // With a base of 1000, a PassMapId of 1007 means seven maps; ids at or below the base count as
    // none.
    return state ? std::max(0, state->PassMapId - mapIdBase) : 0;
}

void UIPVE::FlushMap() {
    if (!IsBound()) return;
    // The difficulty pages are set before the tab check, so they follow SelectNandu even while the
    // challenge tab is shown.
    ChangeNanDu_controller->SetSelectedIndex(SelectNandu);
    PveMap_controller->SetSelectedIndex(SelectNandu);
    if (controller->SelectedIndex() != _mapSelectIndex) return;
    if (mapSelectId == -1) {
        const model::StateEntity* state = DayState();
        const int32_t current = state ? state->getCurBattleMap() : 0;
        const int32_t number = current - mapIdBase;
        // A map id beyond the chapters (or none yet) shows the nearest chapter there is.
        const int32_t chapter = number <= 0 ? 1 : (number + kMapsPerChapter - 1) / kMapsPerChapter;
        // Rounding up puts map 5 in chapter 1 (9 / 5) and map 6 in chapter 2 (10 / 5).
        _mapPageIndex = std::clamp(chapter, 1, _mapPageIndexMax);
        // Once this is no longer -1, later redraws keep _mapPageIndex; otherwise a page turn would
        // be undone by its own redraw.
        mapSelectId = current;
    }
    _preBtn->SetEnabled(_mapPageIndex > 1);
    _nextBtn->SetEnabled(_mapPageIndex < _mapPageIndexMax);
    _mapIndexText->SetText(fmt::format("第{0}章", _mapPageIndex));
    for (auto& [index, page] : MapListObj.Views())
        page->Flush();
}

void UIPVE::ChangeNandu() {
    // Five passed maps, a whole chapter, unlock the toggle. It changes just the local choice and
    // redraws; no request is sent from here.
    if (PassedMaps() < kMapsPerChapter) {
        framework::MessageExtension::DisplayMessage("请先通关第一章");
        return;
    }
    SelectNandu = SelectNandu == 0 ? 1 : 0;
    FlushMap();
}

}  // namespace arpg::screens
