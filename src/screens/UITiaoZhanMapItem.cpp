/*
 * Draws one challenge floor and handles its tap. Flush finds the floor by the row's index and sets
 * the texts, the selected page and the button state from the player's power and progress. OnClick
 * checks the same two conditions again on current data, then hands the choice to the host screen,
 * which does the redraw.
 */
#include "screens/UITiaoZhanMapItem.h"

#include <fmt/format.h>

#include "framework/MessageExtension.h"
#include "gamedata/MonsterCfgDBModel.h"
#include "gamedata/mapDBModel.h"
#include "model/GameUtil.h"
#include "model/StateEntity.h"
#include "platform/ui/Button.h"
#include "platform/ui/Loader.h"
#include "platform/ui/PageController.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextField.h"
#include "screens/HeldItems.h"
#include "screens/UIPVE.h"

namespace arpg::screens {

UITiaoZhanMapItem::UITiaoZhanMapItem(UIPVE& screen, ui::Widget& obj, int32_t index)
    : _index(index), _obj(&obj), screen_(screen) {
    关卡名 = &ui::Bind<ui::TextField>(obj, "BOSS名字");
    怪等级 = &ui::Bind<ui::TextField>(obj, "Boss挑战按钮/Boss等级");
    image = &ui::Bind<ui::Loader>(obj, "Boss挑战按钮/Boss头像");
    战力 = &ui::Bind<ui::TextField>(obj, "战力");
    等级 = &ui::Bind<ui::TextField>(obj, "等级");
    bossBtn = &ui::Bind<ui::Button>(obj, "列表按钮");
    _controller = &ui::BindController(*bossBtn, "c1");
    bossBtn->SetOnTap([this] { OnClick(); });
}

void UITiaoZhanMapItem::Lock() {
    bossBtn->SetEnabled(false);
}

void UITiaoZhanMapItem::UnLock() {
    bossBtn->SetEnabled(true);
}

void UITiaoZhanMapItem::Select() {
    _controller->SetSelectedIndex(1);
}

void UITiaoZhanMapItem::UnSelect() {
    _controller->SetSelectedIndex(0);
}

void UITiaoZhanMapItem::Flush(int32_t selectMapId) {
    const gamedata::mapEntity* row = screen_.GetTiaozhanMapCfg(_index);
    // An index without a floor hides the row; mapId and the texts keep their earlier values.
    if (!row) {
        _obj->SetVisible(false);
        return;
    }
    mapId = row->Id;
    _obj->SetVisible(true);
    if (mapId == selectMapId) {
        Select();
    } else {
        UnSelect();
    }
    const model::StateEntity* state = DayState();
    // Without a day state nothing counts as beaten, which leaves floor 1 as the highest that can
    // be open.
    const int32_t beaten = state ? state->TiaoZanMapId : 0;
    // TiaoZanMapId is compared with the floor number, not with the row's Id: at 4, floors up to 5
    // are open if the power suffices, and 6 is locked.
    if (UIPVE::FightPower() >= row->limitPower && row->TiaoZanChenshu <= beaten + 1) {
        UnLock();
    } else {
        Lock();
    }
    关卡名->SetText(FloorTitle(*row));
    等级->SetText(fmt::format("LV:{0}", row->limitLevel));
    战力->SetText("战力:" + model::GameUtil::NumberToString(int64_t(row->limitPower)));
    // The first monster listed stands for the boss. If the lookup finds none, the boss level and
    // portrait stay as they were.
    const int32_t bossId = row->monsterIdList.empty() ? 0 : row->monsterIdList.front();
    if (const auto* boss = gamedata::MonsterCfgDBModel::Instance().Get(bossId)) {
        怪等级->SetText(fmt::format("LV:{0}", boss->getLevel()));
        image->SetUrl(boss->GetUrl());
    }
}

void UITiaoZhanMapItem::OnClick() {
    if (!lastClickTime.TryPass()) return;
    const gamedata::mapEntity* row = screen_.GetTiaozhanMapCfg(_index);
    const model::StateEntity* state = DayState();
    if (!row || !state) return;
    // Power is tested first, so a floor failing both conditions shows only the power message.
    if (UIPVE::FightPower() < row->limitPower) {
        framework::MessageExtension::DisplayMessage("战力太低,无法进入");
    } else if (state->TiaoZanMapId + 1 >= row->TiaoZanChenshu) {
        // The choice is stored before the redraw is asked for, so the redraw can already see it.
        screen_.Tiaozhan_mapSelectMapId = row->Id;
        screen_.FlushTiaoZhanMap();
    } else {
        framework::MessageExtension::DisplayMessage("请通关上一关卡");
    }
}

std::string UITiaoZhanMapItem::FloorTitle(const gamedata::mapEntity& row) {
    return row.name.empty() ? fmt::format("{0}-挑战副本", row.TiaoZanChenshu)
                            : fmt::format("{0}-{1}", row.TiaoZanChenshu, row.name);
}

}  // namespace arpg::screens
