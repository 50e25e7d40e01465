/*
 * Sends one sweep request for a chosen floor and count. OpenPanel stores the floor before the
 * popup opens, and OnBuy later sends that floor with the picked count and closes.
 */
#include "screens/UITiaoZhanSaoDangPanel.h"

#include <fmt/format.h>

#include <algorithm>

#include "model/GamePlayer.h"
#include "model/PlayerData.h"
#include "model/StateEntity.h"
#include "net/MapRequests.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextField.h"
#include "screens/HeldItems.h"

namespace arpg::screens {

void UITiaoZhanSaoDangPanel::Bind(PanelBinder& binder) {
    CountText = &binder.Bind<ui::TextField>("剩余次数");
    binder.OnTap("确定按钮", [this] { OnBuy(); });
    BindPicker(binder);
}

void UITiaoZhanSaoDangPanel::OpenPanel(int32_t floorMapId) {
    if (!IsBound()) return;
    mapId = floorMapId;
    Open();
}

int32_t UITiaoZhanSaoDangPanel::GetMaxCount() const {
    const model::StateEntity* state = DayState();
    // A missing day state or a negative counter reads as 0, so the text shows no negative number.
    return state ? std::max(0, state->TiaoZhanDayTimes) : 0;
}

void UITiaoZhanSaoDangPanel::Flush() {
    if (!IsBound()) return;
    CountText->SetText(fmt::format("今日剩余次数:{0}", GetMaxCount()));
    count.Show();
}

void UITiaoZhanSaoDangPanel::OnBuy() {
    // A failed check sends nothing and leaves the popup open.
    if (!PassOk("无法扫荡")) return;
    (void)net::MapRequests::SubmitTiaoZanSaoDang(mapId, count.itemCount);
    ClosePanel();
}

}  // namespace arpg::screens
