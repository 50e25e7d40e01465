/*
 * Runs one shared dialog whose stored mode decides what OK does. OpenPanel and ShowConfirmation
 * write the mode and texts; OnClickOk then submits the smelting or recycling, works through the
 * advert cases, or just closes. While an advert offer shows, OnFrame refreshes its counter and
 * button from the day state, the game clock and the callbacks given to SetAdverts. Those callbacks
 * sit in one static object, outside the dialog instance, and a reset hook empties it.
 */
#include "screens/UITipPanel.h"

#include <fmt/format.h>

#include <algorithm>

#include "battle/GameManage2d.h"
#include "framework/MessageExtension.h"
#include "model/GamePlayer.h"
#include "model/PlayerData.h"
#include "model/StateEntity.h"
#include "model/SysBasicCfg.h"
#include "net/EquipRequests.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/ResetHooks.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichTextField.h"
#include "platform/ui/TextField.h"
#include "screens/HeldItems.h"
#include "screens/UIRongLianPanel.h"

namespace arpg::screens {

namespace {

constexpr const char* kAdsUsedUpText = "谢谢支持,今日广告次数已用完";
constexpr const char* kAdCoolingText = "广告冷却中";
constexpr const char* kClaimLabel = "领取";
constexpr const char* kWatchLabel = "观看广告";

UITipPanel::Adverts& TheAdverts() {
    static UITipPanel::Adverts adverts;
    return adverts;
}

const runtime::ResetHook kReset{[] { TheAdverts() = {}; }};

// Seconds from the game's now to `end` (negative once it has passed).
double SecondsUntil(const runtime::DateTime& end, const runtime::DateTime& now) {
    // Dividing by 1000.0 keeps the fraction: an end 1500 ms ahead gives 1.5, and one 250 ms past
    // gives -0.25.
    return double(runtime::MillisFromDateTime(end) - runtime::MillisFromDateTime(now)) / 1000.0;
}

// Seconds of the advert cool-down left; 0 without an advert controller.
double CoolDownLeft(const runtime::DateTime& now) {
    const auto& adverts = TheAdverts();
    return adverts.coolDownEnd ? SecondsUntil(adverts.coolDownEnd(), now) : 0.0;
}

bool AdvertFree(const model::StateEntity& state, const runtime::DateTime& now) {
    // The period still counts as free at the exact moment of AdTime, when the difference is 0.
    return SecondsUntil(state.AdTime, now) >= 0.0;
}

const std::string& TextOf(const ui::TextField* field) {
    // The getters return references and may run before Bind, when the fields are null, so the
    // fallback has to be a string that outlives the call.
    static const std::string kNone;
    return field ? field->Text() : kNone;
}

}  // namespace

void UITipPanel::SetAdverts(Adverts adverts) {
    TheAdverts() = std::move(adverts);
}

void UITipPanel::Bind(PanelBinder& binder) {
    binder.OnTap("差", [this] { ClosePanelByMySelf(false); });
    title = &binder.Bind<ui::TextField>("标题");
    content = &binder.Bind<ui::RichTextField>("描述");
    okBtnName = &binder.Bind<ui::TextField>("确定");
    noBtnName = &binder.Bind<ui::TextField>("取消");
    okBtn = &binder.Bind<ui::Button>("确定按钮");
    noBtn = &binder.Bind<ui::Button>("取消按钮");
    okBtn->OnTap([this] { OnClickOk(); });
    noBtn->OnTap([this] { OnClickNo(); });
    // The close-all gets the variant that only hides, because the backdrop has by then dropped its
    // holders and hidden itself.
    JoinCloseAll(&UITipPanel::ClosePanelByOther);
}

const std::string& UITipPanel::TitleText() const {
    return TextOf(title);
}
const std::string& UITipPanel::ContentText() const {
    return TextOf(content);
}
const std::string& UITipPanel::OkLabel() const {
    return TextOf(okBtnName);
}
const std::string& UITipPanel::NoLabel() const {
    return TextOf(noBtnName);
}

void UITipPanel::OpenPanel(std::string_view titleStr, std::string_view contentStr, TianChuangEnumType mode) {
    if (!IsBound()) return;
    tianChuangEnumType = mode;
    // Each opening may claim once, so the flag from the previous offer is cleared here.
    adClaimed_ = false;
    title->SetText(std::string(titleStr));
    content->SetText(std::string(contentStr));
    okBtnName->SetText(kOkLabel);
    noBtnName->SetText(kNoLabel);
    if (mode == TianChuangEnumType::ADCoinAdd) {
        // This pass replaces only the OK label, and only when a day state exists. The given
        // content stays until the next OnFrame, which also sets the button's enabled state.
        ShowAdvertOffer(false);
    } else {
        // An offer shown before may have left OK disabled during its cool-down.
        okBtn->SetEnabled(true);
    }
    ShowPanel();
    HoldBackdrop();
}

void UITipPanel::OpenEquipSellPanel(int64_t id, int32_t quality, int32_t lostCount) {
    // Kept until OK is tapped, when OnClickOk sends both values in the recycle request.
    EquipSellId = id;
    EquipSellquality = quality;
    ShowConfirmation("回收装备", fmt::format("回收装备将损失[color=#ffff00]{0}[/color]洗练石", lostCount),
                     TianChuangEnumType::EquipSell);
}

void UITipPanel::OpenPanelRongLian(int32_t lostCount) {
    ShowConfirmation("熔炼装备", fmt::format("熔炼装备将损失[color=#ffff00]{0}[/color]洗练石", lostCount),
                     TianChuangEnumType::RongLian);
}

void UITipPanel::ShowConfirmation(std::string_view titleStr, std::string text, TianChuangEnumType mode) {
    // adClaimed_ is left alone here, since only the ADCoinAdd mode reads it.
    if (!IsBound()) return;
    tianChuangEnumType = mode;
    title->SetText(std::string(titleStr));
    content->SetText(std::move(text));
    okBtnName->SetText(kConfirmLabel);
    okBtn->SetEnabled(true);
    ShowPanel();
}

void UITipPanel::OnClickOk() {
    switch (tianChuangEnumType) {
        case TianChuangEnumType::RongLian:
            // The dialog closes even when there is no smelting panel to submit.
            if (auto* smelt = UIRongLianPanel::Instance()) smelt->SubmitRongLian();
            Close();
            return;
        case TianChuangEnumType::EquipSell:
            (void)net::EquipRequests::onEquipSell(EquipSellId, EquipSellquality);
            Close();
            return;
        case TianChuangEnumType::ADCoinAdd:
            break;
        default:
            Close();
            return;
    }
    // No day state before the player model exists (the connection layer's notices open
    // the dialog at login, before any record has come).
    const model::StateEntity* state = DayState();
    if (!state) {
        Close();
        return;
    }
    const runtime::DateTime now = battle::GameManage2d::CurDateTime();
    // The order of these tests matters: the daily limit beats the free period, which beats the
    // cool-down. With a limit of 5 and 5 used, even a free period gives the used-up message.
    if (state->AdCount >= model::SysBasicCfg::ADCount) {
        framework::MessageExtension::DisplayMessage(kAdsUsedUpText);
    } else if (AdvertFree(*state, now)) {
        // One claim per opening: each tap would otherwise report another advert.
        if (adClaimed_) return;
        // Set before the callback runs, so a tap arriving during it is already refused. The
        // per-frame pass reads the same flag and keeps the button disabled.
        adClaimed_ = true;
        okBtn->SetEnabled(false);
        if (TheAdverts().adClose) TheAdverts().adClose();
    } else if (CoolDownLeft(now) > 0.0) {
        framework::MessageExtension::DisplayMessage(kAdCoolingText);
    } else {
        // Closed before the callback, so a dialog that the callback opens is not hidden straight
        // afterwards.
        Close();
        if (TheAdverts().openAd) TheAdverts().openAd();
    }
}

void UITipPanel::OnClickNo() {
    Close();
}

void UITipPanel::Close() {
    ClosePanelByMySelf(false);
}

void UITipPanel::ClosePanelByMySelf(bool isnet) {
    if (isnet && tianChuangEnumType != TianChuangEnumType::Net) return;
    HidePanel();
    ReleaseBackdrop();
}

void UITipPanel::ClosePanelByOther() {
    HidePanel();
}

void UITipPanel::OnFrame() {
    if (IsShown() && tianChuangEnumType == TianChuangEnumType::ADCoinAdd) ShowAdvertOffer(true);
}

void UITipPanel::ShowAdvertOffer(bool live) {
    const model::StateEntity* state = DayState();
    // Without a day state the texts and the button stay as the opening set them.
    if (!state) return;
    const int32_t limit = model::SysBasicCfg::ADCount;
    // Clamped so that a counter past the limit, such as 7 of 5, shows 0 left.
    const int32_t left = std::max(0, limit - state->AdCount);
    if (live) {
        content->SetText(
            fmt::format("观看广告获得{0}钻石,今日还可获得[color=#ffff00]", model::SysBasicCfg::ADGold) +
            fmt::format("{0}/{1}[/color]次(不支持模拟器,云手机观看广告)", left, limit));
    }
    const runtime::DateTime now = battle::GameManage2d::CurDateTime();
    const double coolDown = CoolDownLeft(now);
    // The daily limit does not disable OK here; the tap is what answers with the used-up message.
    bool enabled = true;
    if (AdvertFree(*state, now)) {
        okBtnName->SetText(kClaimLabel);
        enabled = !adClaimed_;
    } else if (coolDown > 0.0) {
        // A cool-down of 3.5 reads "3.50s" in the live form and "3.5s" in the opening form.
        okBtnName->SetText(live ? runtime::FormatFixed(coolDown, 2) + "s" : fmt::format("{}s", coolDown));
        enabled = false;
    } else {
        okBtnName->SetText(kWatchLabel);
    }
    if (live) okBtn->SetEnabled(enabled);
}

}  // namespace arpg::screens
