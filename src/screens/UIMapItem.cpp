/*
 * Shows one chapter page of map entries and handles taps that enter a map. Flush asks the owning
 * UIPVE screen for the map at the entry's position and sets its texts, lock and picture. OnClick
 * works out the map again from the page, the position and the difficulty chosen at that moment,
 * and makes its own checks instead of relying on the lock shown. UIMapGropItem owns the entries of
 * a page and flushes them together.
 */
#include "screens/UIMapItem.h"

#include <fmt/format.h>

#include "battle/GameManage2d.h"
#include "framework/MessageExtension.h"
#include "gamedata/MonsterCfgDBModel.h"
#include "gamedata/mapDBModel.h"
#include "model/GameUtil.h"
#include "model/StateEntity.h"
#include "net/NetworkDispatcher.h"
#include "platform/ui/Button.h"
#include "platform/ui/Loader.h"
#include "platform/ui/PageController.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextField.h"
#include "screens/HeldItems.h"
#include "screens/UIPVE.h"

namespace arpg::screens {

UIMapItem::UIMapItem(UIPVE& screen, ui::Widget& obj, int32_t index)
    : _index(index), _obj(&obj), screen_(screen) {
    _controller = &ui::BindController(obj, "c1");
    lock_obj = &ui::BindWidget(obj, "锁");
    关卡名 = &ui::Bind<ui::TextField>(obj, "地图名字");
    bossBtn = &ui::Bind<ui::Button>(obj, "Boss挑战按钮");
    怪等级 = &ui::Bind<ui::TextField>(obj, "Boss挑战按钮/Boss等级");
    image = &ui::Bind<ui::Loader>(obj, "Boss挑战按钮/Boss头像");
    进入 = &ui::Bind<ui::Button>(obj, "n4");
    掉落装备_Text = &ui::Bind<ui::TextField>(obj, "掉落装备");
    // The renderer may run again over the same page: replace, never stack, the handlers.
    进入->SetOnTap([this] { OnClick(); });
    bossBtn->SetOnTap([this] { OnClick(); });
}

void UIMapItem::Lock() {
    lock_obj->SetVisible(true);
}

void UIMapItem::UnLock() {
    lock_obj->SetVisible(false);
}

bool UIMapItem::Locked() const {
    return lock_obj->Visible();
}

void UIMapItem::Flush() {
    const gamedata::mapEntity* row = screen_.GetMapCfg(_index);
    // A position without a map, as on a page that is not full, is hidden and keeps its old mapId.
    if (!row) {
        _obj->SetVisible(false);
        return;
    }
    掉落装备_Text->SetText(fmt::format("LV:{0}-{1}", row->DropEquipLvMin, row->DropEquipLvMax));
    mapId = row->Id;
    _obj->SetVisible(true);
    const battle::GameManage2d* battle = battle::GameManage2d::Instance();
    // The same map at the other difficulty does not count as the one being fought.
    const bool fought = battle && battle->MapId == mapId && battle->NanDu == screen_.SelectNandu;
    _controller->SetSelectedIndex(fought ? 1 : 0);
    // The lock is the normal road's: difficulty plays no part in it.
    Lock();
    const int32_t number = mapId - screen_.mapIdBase;
    const int32_t passed = screen_.PassedMaps();
    // With 5 maps passed, numbers 1 to 5 are open, 6 opens once the power reaches its limit, and 7
    // stays locked whatever the power.
    if (number <= passed || (number == passed + 1 && UIPVE::FightPower() >= row->limitPower)) UnLock();
    关卡名->SetText(fmt::format("{0}-{1}", mapId, row->name));
    怪等级->SetText("战力:" + model::GameUtil::NumberToString(int64_t(row->limitPower)));
    if (const auto* boss = gamedata::MonsterCfgDBModel::Instance().Get(row->bossId))
        image->SetUrl(boss->GetUrl());
}

void UIMapItem::OnClick() {
    const battle::GameManage2d* battle = battle::GameManage2d::Instance();
    if (battle && battle->IsPvp()) {
        framework::MessageExtension::DisplayMessage("正在斗法中,无法进入关卡");
        return;
    }
    // Checked after the arena test, so a tap refused there does not use up the guard's interval.
    if (!lastClickTime.TryPass()) return;
    const gamedata::mapEntity* row = screen_.GetMapCfg(_index);
    if (!DayState() || !row) return;
    // Pages count from 1 and positions from 0, so the first entry of page 2 is one past the last
    // map of chapter 1.
    const int32_t m = (screen_._mapPageIndex - 1) * UIPVE::kMapsPerChapter + _index + 1;
    const int32_t passed = screen_.PassedMaps();
    if (screen_.SelectNandu != 0) {
        // A hard map opens once its normal boss is beaten, whatever the power.
        if (passed < m) {
            framework::MessageExtension::DisplayMessage("请击杀本关普通难度BOSS");
            return;
        }
    } else if (m == passed + 1 && UIPVE::FightPower() < row->limitPower) {
        framework::MessageExtension::DisplayMessage("战力太低,无法进入");
        return;
    } else if (m > passed + 1) {
        framework::MessageExtension::DisplayMessage("请击杀上一关BOSS");
        return;
    }
    if (auto* hub = net::NetworkDispatcher::Instance())
        hub->EnterMap(screen_.MapIdAt(m), screen_.SelectNandu);
    // Closes as soon as the request is sent, without waiting for an answer.
    screen_.ClosePanel();
}

UIMapGropItem::UIMapGropItem(UIPVE& screen, ui::Widget& obj) : Obj(&obj) {
    for (int32_t k = 0; k < kEntries; ++k) {
        // The widget names count from 1: k = 0 binds "地图入口1".
        ui::Widget& entry = ui::BindWidget(obj, fmt::format("地图入口{0}", k + 1));
        // Each entry is allocated on its own, so its address, held by its tap handlers, stays
        // fixed even if this group object is moved.
        mapItems[size_t(k)] = std::make_unique<UIMapItem>(screen, entry, k);
    }
}

void UIMapGropItem::Flush() {
    for (auto& item : mapItems)
        item->Flush();
}

}  // namespace arpg::screens
