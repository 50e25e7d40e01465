/*
 * Prices and sells groups of bag pieces at a percentage rate kept in the player's state record.
 * FlushSell redraws the rate, the refresh cost and the rows from that record, and each row
 * recounts its group from the bag whenever it is shown. OnFrame drives FlushTime, which turns the
 * stored end time into a countdown and requests a new rate once it has passed. The row buttons and
 * the sell-all button meet in SellOrConfirm, which needs only a selector and the current player.
 */
#include "screens/UISellMorePanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "battle/GameManage2d.h"
#include "framework/MessageExtension.h"
#include "gamedata/EquipTables.h"
#include "model/GamePlayer.h"
#include "model/GameUtil.h"
#include "model/PlayerEquipModule.h"
#include "model/StateEntity.h"
#include "model/SysBasicCfg.h"
#include "net/EquipRequests.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/OleDate.h"
#include "platform/ui/List.h"
#include "platform/ui/TextField.h"
#include "screens/HeldItems.h"
#include "screens/UITipPanel.h"

namespace arpg::screens {

namespace {

using model::SysBasicCfg;

// OLE dates count in days, so a difference of two of them times this gives seconds.
constexpr double kSecondsPerDay = 86400.0;

double ServerNowOle() {
    return runtime::OleFromDateTime(battle::GameManage2d::CurDateTime());
}

}  // namespace

// ---------------------------------------------------------------- one row

UISellMoreItem::UISellMoreItem(ui::Widget& row, int32_t index)
    : textField(&ui::Bind<ui::TextField>(row, "装备名字")),
      countField(&ui::Bind<ui::TextField>(row, "金币值")),
      btn(&ui::BindWidget(row, "回收按钮")),
      quality(index + 1) {
    // The renderer runs again over kept rows: the handler is replaced, never stacked.
    btn->ClearHandlers();
    // The handler copies the selector instead of capturing the row object, which the list's
    // factory returns by value and whose address may therefore change.
    btn->OnTap([selector = Selector()] { UISellMorePanel::SellOrConfirm(selector); });
}

// Groups overlap: a quality 3 piece the profession cannot wear counts in row 3 and again in row 6,
// so the rows' values do not add up to what selling everything brings.
UISellMoreItem::Group UISellMoreItem::Count() const {
    Group group;
    model::GamePlayer* player = CurrentPlayer();
    if (!player) return group;
    const auto& table = gamedata::equipCfgDBModel::Instance();
    for (const model::EquipEntity* piece : player->getPlayerData().GetBagEquipEntities()) {
        if (!piece || piece->IsILock || piece->IsEquip(*player)) continue;
        const gamedata::equipCfgEntity* row = table.Get(piece->equipId);
        if (!row) continue;
        const bool inGroup =
            quality == kOtherProfession ? !row->IsCanEuiped(player->getProf()) : row->getQuality() == quality;
        if (!inGroup) continue;
        ++group.count;
        group.total += std::max(row->getSellPrice(), 0);
    }
    return group;
}

void UISellMoreItem::Show() {
    std::string label = "非本职业";
    if (quality != kOtherProfession) {
        const auto it = SysBasicCfg::PingZhiName.find(quality);
        // A quality without a name gives an empty label, so four such pieces read "X4".
        label = it == SysBasicCfg::PingZhiName.end() ? std::string() : it->second;
    }
    const Group group = Count();
    textField->SetText(fmt::format("{0}X{1}", label, group.count));
    int32_t rate = 0;
    if (const model::GamePlayer* player = CurrentPlayer())
        rate = player->getPlayerData().stateEntity.RefreshfEquipSellRate;
    countField->SetText(model::GameUtil::NumberToString(UISellMorePanel::SaleValue(group.total, rate)));
}

// ---------------------------------------------------------------- the popup

ui::Color UISellMorePanel::RateColour(int32_t rate) {
    if (rate < 60) return kRed;
    if (rate < 100) return kYellow;
    return kGreen;
}

// A total of 250 at 80 percent gives 200; fractions are cut off, so 99 at 50 gives 49. The limit
// is tested by division before multiplying, because the product itself could overflow.
int64_t UISellMorePanel::SaleValue(int64_t total, int32_t rate) {
    if (rate < 1) return total;
    if (total > std::numeric_limits<int64_t>::max() / rate) return std::numeric_limits<int64_t>::max();
    return total * rate / 100;
}

// The local check only counts the stones at stake; the sale itself is the request to the server.
// Without a tip dialog a sale that would lose stones is not sent.
void UISellMorePanel::SellOrConfirm(int32_t selector) {
    model::GamePlayer* player = CurrentPlayer();
    if (!player) return;
    const int32_t lost = model::PlayerEquipModule::onEquipSell(0, selector, *player);
    if (lost <= 0) {
        (void)net::EquipRequests::onEquipSell(0, selector);
    } else if (auto* tip = UITipPanel::Instance()) {
        tip->OpenEquipSellPanel(0, selector, lost);
    }
}

void UISellMorePanel::Bind(PanelBinder& binder) {
    Sell_Rate_Text = &binder.Bind<ui::TextField>("回收比例");
    Sell_Time_Text = &binder.Bind<ui::TextField>("时间");
    Sell_GoldCost_Text = &binder.Bind<ui::TextField>("重置");
    Sell_List = &binder.Bind<ui::List>("n7");
    Sell_ListObj.Attach(*Sell_List,
                        [](int32_t index, ui::Widget& row) { return UISellMoreItem(row, index); });
    Sell_ListObj.SetCount(kRows);
    binder.OnTap("返回按钮", [this] { ClosePanel(); });
    binder.OnTap("一键回收按钮", [this] { OnSellAll(); });
    binder.OnTap("刷新按钮", [this] { OnReFlush(); });
    JoinCloseAll(&UISellMorePanel::ClosePanel);
}

// Being shown implies being bound, which FlushTime relies on, as it uses the time text without
// testing it.
void UISellMorePanel::OnFrame() {
    if (IsShown()) FlushTime();
}

void UISellMorePanel::OpenPanel() {
    if (!IsBound()) return;
    ShowPanel();
    FlushSell();
    HoldBackdrop();
}

// Serves both the back button and the backdrop's close-all, so either way gives up the hold.
void UISellMorePanel::ClosePanel() {
    ReleaseBackdrop();
    HidePanel();
}

void UISellMorePanel::FlushSell() {
    redraws.Note("FlushSell");
    model::GamePlayer* player = CurrentPlayer();
    if (!IsBound() || !player) return;
    const model::StateEntity& state = player->getPlayerData().stateEntity;
    const int32_t rate = state.RefreshfEquipSellRate;
    Sell_Rate_Text->SetText(fmt::format("当前回收价格比例:{0}%", rate));
    Sell_Rate_Text->SetColor(RateColour(rate));
    FlushTime();
    // Shows the free refreshes left, not those used: a count of 1 reads "免费:2/3". From a count of
    // 3 on, the price is shown against the player's gold instead.
    if (state.RefreshfEquipSellRateCount < kFreeRefreshes) {
        Sell_GoldCost_Text->SetText(
            fmt::format("免费:{0}/3", kFreeRefreshes - state.RefreshfEquipSellRateCount));
    } else {
        const int64_t gold = player->getGold();
        Sell_GoldCost_Text->SetText(fmt::format("仙石刷新:{0}/{1}", model::GameUtil::NumberToString(gold),
                                                SysBasicCfg::RefreshfEquipSellRatePrice));
        Sell_GoldCost_Text->SetColor(gold >= SysBasicCfg::RefreshfEquipSellRatePrice ? kGreen : kRed);
    }
    Sell_ListObj.ShowFirst(
        Sell_ListObj.Count(), [](int32_t, UISellMoreItem& row) { row.Show(); }, [](UISellMoreItem&) {});
}

void UISellMorePanel::FlushTime() {
    model::GamePlayer* player = CurrentPlayer();
    if (!player) return;
    model::StateEntity& state = player->getPlayerData().stateEntity;
    const double now = ServerNowOle();
    // NaN (a broken record) compares false and counts as run out.
    const double left = (state.NextRefreshfEquipSellRateTime - now) * kSecondsPerDay;
    // Half a day left is 0.5 * 86400 = 43200 seconds. A difference that comes out as 9.9999999
    // seconds rounds to 10000 milliseconds and shows 10, where plain truncation would show 9.
    if (left > 0) {
        // Whole seconds of the time left, counted from the nearest millisecond so that a
        // day's fraction stored in a double does not lose a second.
        const int64_t millis = runtime::RoundToInt64(left * 1000.0);
        const int32_t seconds = runtime::ToInt32(static_cast<double>(millis / 1000));
        Sell_Time_Text->SetText("回收比例变更时间:" + SysBasicCfg::GetTimeStringBySeconds2(seconds));
        return;
    }
    Sell_Time_Text->SetText(kWaitingText);
    (void)net::EquipRequests::onRefreshfEquipSellRate();
    // Until the reply brings the server's time, a provisional day keeps the countdown from
    // asking again every frame.
    state.NextRefreshfEquipSellRateTime = now + 1.0;
}

void UISellMorePanel::OnReFlush() {
    if (!lastClickTime.TryPass()) return;
    const model::GamePlayer* player = CurrentPlayer();
    if (!player) return;
    // Gold matters only once the free refreshes are used up; at counts 0 to 2 the request goes out
    // whatever the player holds. A successful tap changes nothing here, as the new rate comes with
    // the reply.
    if (player->getPlayerData().stateEntity.RefreshfEquipSellRateCount >= kFreeRefreshes &&
        player->getGold() < SysBasicCfg::RefreshfEquipSellRatePrice) {
        framework::MessageExtension::DisplayMessage(kNoGoldText);
        return;
    }
    (void)net::EquipRequests::onRefreshfEquipSellRate();
}

void UISellMorePanel::OnSellAll() {
    // The guard is shared with the refresh button, so a tap on one shortly after the other is
    // ignored.
    if (!lastClickTime.TryPass()) return;
    SellOrConfirm(UISellMoreItem::kSellAll);
}

}  // namespace arpg::screens
