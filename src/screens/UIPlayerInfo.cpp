/*
 * Fills the profile popup from the current player's model and the account's id, and leads on to
 * the rename panel. OpenPanel takes the backdrop, shows the popup and redraws it, and ClosePanel
 * gives the backdrop back. ClosePanelByOther, which Bind hands to JoinCloseAll, only hides.
 */
#include "screens/UIPlayerInfo.h"

#include <fmt/format.h>

#include "model/GamePlayer.h"
#include "model/PlayerData.h"
#include "model/StateEntity.h"
#include "model/SysBasicCfg.h"
#include "net/AccountInfo.h"
#include "platform/engine/Clock.h"
#include "platform/ui/Loader.h"
#include "platform/ui/TextField.h"
#include "screens/HeldItems.h"
#include "screens/UIChangeNamePanel.h"

namespace arpg::screens {

namespace {

// 31,536,000,000 ms, too large for 32 bits: the LL on the first factor makes the whole product
// 64-bit.
constexpr int64_t kYearMillis = 365LL * 24 * 3600 * 1000;

}  // namespace

void UIPlayerInfo::Bind(PanelBinder& binder) {
    binder.OnTap("返回按钮", [this] { ClosePanel(); });
    vip_Txt1 = &binder.Bind<ui::TextField>("免广告");
    name_Txt = &binder.Bind<ui::TextField>("名字");
    Id_Txt = &binder.Bind<ui::TextField>("ID");
    lv_Txt = &binder.Bind<ui::TextField>("等级");
    exp_Txt = &binder.Bind<ui::TextField>("经验");
    icon = &binder.Bind<ui::Loader>("道具");
    binder.OnTap("改名按钮", [this] { OnChangeName(); });
    JoinCloseAll(&UIPlayerInfo::ClosePanelByOther);
}

void UIPlayerInfo::OpenPanel() {
    // Checked before HoldBackdrop, so a screen that cannot show takes no hold.
    if (!IsBound()) return;
    HoldBackdrop();
    ShowPanel();
    Flush();
}

void UIPlayerInfo::Flush() {
    redraws.Note("Flush");
    if (!IsBound()) return;
    model::GamePlayer* current = CurrentPlayer();
    if (!current) return;
    model::GamePlayer& player = *current;
    const runtime::DateTime adTime = player.getPlayerData().getStateEntity().AdTime;
    const int64_t end = runtime::MillisFromDateTime(adTime);
    const int64_t now = engine::Clock::NowMillis();
    // An end over 365 days away counts as permanent: 400 days ahead reads "永久免广告", 30 days ahead
    // shows its date, yesterday reads as not active. An end equal to now still shows its date.
    if (end > now + kYearMillis) {
        vip_Txt1->SetText("永久免广告");
    } else if (end < now) {
        vip_Txt1->SetText("免广告:未激活");
    } else {
        vip_Txt1->SetText("免广告:" + adTime.ToText());
    }
    name_Txt->SetText(player.getName());
    Id_Txt->SetText(fmt::format("我的ID:{0}", net::AccountInfo::TribeInstID));
    lv_Txt->SetText(fmt::format("等级:{0}级", player.getLevel()));
    exp_Txt->SetText({});
    icon->SetUrl(model::SysBasicCfg::GetJobUrl(player.getProf()));
}

void UIPlayerInfo::ClosePanel() {
    ReleaseBackdrop();
    HidePanel();
}

void UIPlayerInfo::ClosePanelByOther() {
    HidePanel();
}

void UIPlayerInfo::OnChangeName() {
    if (auto* rename = UIChangeNamePanel::Instance()) rename->OpenPanel();
}

}  // namespace arpg::screens
