/*
 * Turns one reward record into a filled popup and lets it be claimed at most once per opening.
 * OpenPanel stores the record, raises claimable_ and fills the texts and rows; the claim paths
 * meet in GetOfflineAward, which lowers claimable_ before it sends the request. The doubled claim
 * either goes straight there or hides the popup and leaves the rest to the advert code, with
 * ADInit::isOffline marking that the running advert belongs to this popup. Hide clears that mark,
 * whereas a bare HidePanel leaves it alone, so the two are not interchangeable.
 */
#include "screens/UIOfflinePanel.h"

#include <fmt/format.h>

#include "battle/GameManage2d.h"
#include "framework/ADInit.h"
#include "gamedata/EquipTables.h"
#include "gamedata/ItemTables.h"
#include "model/EquipUtil.h"
#include "model/GamePlayer.h"
#include "model/GameUtil.h"
#include "model/SysBasicCfg.h"
#include "net/ItemRequests.h"
#include "platform/ui/Button.h"
#include "platform/ui/List.h"
#include "platform/ui/Loader.h"
#include "platform/ui/PageController.h"
#include "platform/ui/TextField.h"
#include "screens/HeldItems.h"

namespace arpg::screens {

namespace {

constexpr ui::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The advert-free end date lies after the game's now, on the server's clock.
bool AdvertFree() {
    return framework::ADInit::AdvertFreeAt(battle::GameManage2d::CurDateTime());
}

// The player has adverts left today (the day's count the server keeps).
bool AdvertsLeft() {
    const model::StateEntity* state = DayState();
    // Without a day record the player counts as having adverts left, so the doubled claim stays
    // offered.
    return !state || state->AdCount < model::SysBasicCfg::ADCount;
}

}  // namespace

UIOfflineAwardItem::UIOfflineAwardItem(ui::Widget& row)
    : name_Text(&ui::Bind<ui::TextField>(row, "物件名字")),
      count_Text(&ui::Bind<ui::TextField>(row, "数量")),
      icon(&ui::Bind<ui::Loader>(row, "道具")) {}

void UIOfflineAwardItem::Show(std::string url, std::string name, int32_t count, ui::Color colour) {
    icon->SetUrl(std::move(url));
    name_Text->SetText(std::move(name));
    name_Text->SetColor(colour);
    count_Text->SetText(fmt::format("{0}", count));
}

void UIOfflinePanel::Bind(PanelBinder& binder) {
    binder.OnTap("返回按钮", [this] { ClosePanel(); });
    binder.OnTap("确定按钮", [this] { ClosePanel2(); });
    time_Text = &binder.Bind<ui::TextField>("内容");
    coin_Text = &binder.Bind<ui::TextField>("元宝数量");
    exp_Text = &binder.Bind<ui::TextField>("经验数量");
    bagFull = &binder.Bind("背包已满");
    binder.Bind<ui::Loader>("元宝icon").SetUrl(model::SysBasicCfg::GetCoinUrl());
    binder.Bind<ui::Loader>("经验icon").SetUrl(model::SysBasicCfg::GetExpUrl());
    n10 = &binder.Bind<ui::List>("n10");
    // The row view holds just widget pointers and registers no handlers, so it can be returned by
    // value.
    _listObj.Attach(*n10, [](int32_t, ui::Widget& row) { return UIOfflineAwardItem(row); });
    binder.OnTap("领取按钮", [this] { GetOfflineAward(1); });
    _controller = &binder.Controller("c1");
    double_Btn = &binder.Bind<ui::Button>("双倍领取按钮");
    double_Btn->OnTap([this] { OnDoubleClaim(); });
}

void UIOfflinePanel::OpenPanel(const model::OfflineAward& award) {
    if (!IsBound()) return;
    const bool advertFree = AdvertFree();
    _controller->SetSelectedIndex(advertFree ? 1 : 0);
    // Without adverts left today the server would refuse the doubled claim: only the plain one.
    double_Btn->SetEnabled(advertFree || AdvertsLeft());
    // The early return leaves award_, claimable_ and the popup's visibility as they were; the two
    // lines above it have already refreshed the double button.
    if (award.time == 0 || award.cion == 0) return;
    award_ = award;
    claimable_ = true;
    // Only exactly 86400 seconds takes the fixed text; 86399, like anything above a day, goes
    // through the formatter and gets the note.
    if (award.time == kFullDay) {
        time_Text->SetText("离线时间:24:00:00");
    } else {
        time_Text->SetText("离线时间:" + model::SysBasicCfg::GetTimeStringBySeconds2(award.time) +
                           "(最长离线时间24小时)");
    }
    coin_Text->SetText(model::GameUtil::NumberToString(award.cion));
    exp_Text->SetText(model::GameUtil::NumberToString(award.exp));
    // Items and equipment share one list: with two items and one equipment entry there are three
    // rows, items in 0 and 1, equipment in 2. The same index runs on through both loops below, and
    // it advances even when a row has no view.
    _listObj.SetCount(int32_t(award.Items.size() + award.Equips.size()));
    model::GamePlayer* player = CurrentPlayer();
    bagFull->SetVisible(player && model::EquipUtil::checkEquipCapacity(*player));

    int32_t index = 0;
    for (const auto& [itemId, count] : award.Items) {
        if (UIOfflineAwardItem* row = _listObj.At(index++)) {
            if (const auto* item = gamedata::itemCfgDBModel::Instance().Get(itemId)) {
                row->Show(item->GetUrl(), item->name, count, kWhite);
            } else {
                // An id without a table row still gets its line, with the number as its name and
                // no icon, so the reward's count is not lost from view.
                row->Show({}, std::to_string(itemId), count, kWhite);
            }
        }
    }
    for (const auto& [equipId, count] : award.Equips) {
        if (UIOfflineAwardItem* row = _listObj.At(index++)) {
            if (const auto* equip = gamedata::equipCfgDBModel::Instance().Get(equipId)) {
                row->Show(equip->GetUrl(), equip->name, count, QualityColour(equip->getQuality()));
            } else {
                row->Show({}, std::to_string(equipId), count, kWhite);
            }
        }
    }
    ShowPanel();
}

// Hiding comes first, so the popup closes even when nothing is left to claim. claimable_ drops
// before the request goes out, so a second tap sends nothing.
void UIOfflinePanel::GetOfflineAward(int32_t rate) {
    Hide();
    if (!claimable_) return;
    claimable_ = false;
    (void)net::ItemRequests::LeaveTime2Reward(rate);
}

void UIOfflinePanel::ClosePanel() {
    GetOfflineAward(1);
}

void UIOfflinePanel::ClosePanel2() {
    Hide();
}

void UIOfflinePanel::OnDoubleClaim() {
    if (AdvertFree()) {
        GetOfflineAward(2);
        return;
    }
    // Only the advert's reward claims it (ADInit::AdClose); the popup hides meanwhile.
    HidePanel();
    // The mark is set after HidePanel and before the advert starts. Calling Hide here would also
    // work against the flow if it came later, since it clears the mark. claimable_ stays true,
    // which is what lets ShowAgain bring the popup back.
    framework::ADInit::isOffline = true;
    framework::ADInit::ShowOrLoadAdvert();
}

void UIOfflinePanel::ShowAgain() {
    if (!claimable_) return;
    // The advert did not come: this opening keeps the plain claim only.
    double_Btn->SetEnabled(false);
    // Texts and rows are still those OpenPanel filled in; the next OpenPanel decides anew whether
    // the double button is enabled.
    ShowPanel();
}

void UIOfflinePanel::Hide() {
    HidePanel();
    // A popup closed before its advert rewarded it must not let a later advert claim it.
    framework::ADInit::isOffline = false;
}

}  // namespace arpg::screens
