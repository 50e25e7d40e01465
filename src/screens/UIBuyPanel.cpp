/*
 * Turns an item id into a picker for fights or a shop row, and the chosen count into a bill and
 * then a purchase request. OpenPanel settles buyEnum, and for shop rows shopCfgEntity, before it
 * calls Open, because the maximum, the bill and the texts all branch on them. While the panel is
 * shown, OnFrame steps the count and Flush redraws texts, cost colour and OK from a new
 * CurrentBill. OnBuy works the bill out again at the tap, then sends the id and count and closes.
 */
#include "screens/UIBuyPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "framework/MessageExtension.h"
#include "gamedata/ItemTables.h"
#include "model/GamePlayer.h"
#include "model/GameUtil.h"
#include "model/PlayerData.h"
#include "model/StateEntity.h"
#include "model/SysBasicCfg.h"
#include "model/UserData.h"
#include "net/ItemRequests.h"
#include "platform/ui/Button.h"
#include "platform/ui/Loader.h"
#include "platform/ui/PageController.h"
#include "platform/ui/Panel.h"
#include "platform/ui/TextField.h"
#include "screens/HeldItems.h"

namespace arpg::screens {

namespace {

using Cfg = model::SysBasicCfg;

// The values of a shop row's currency field that are handled here. BalanceOf, ShortText and the
// icon switch in Flush each map them, so a new currency needs a case in all three.
constexpr int32_t kCoin = 1;
constexpr int32_t kGold = 2;
constexpr int32_t kHonour = 3;

// Price, daily limit and bought today of the two kinds of fights.
struct FightTerms {
    int64_t price = 0;
    int32_t limit = 0;
    int32_t bought = 0;
};

// Every kind but TiaoZhanTime gets the arena terms, so callers rule out Item first.
FightTerms TermsOf(BuyEnum kind, const model::StateEntity& state) {
    if (kind == BuyEnum::TiaoZhanTime)
        return {Cfg::TiaoZhanBuyPrice, Cfg::TiaoZhanBuyCount, state.TiaoZhanDayBuyTimes};
    return {Cfg::pvpBuyPrice, Cfg::pvpBuyCount, state.pvpDayBuyTimes};
}

// The balance a shop row's currency is paid from; none for an unknown currency.
std::optional<int64_t> BalanceOf(const model::GamePlayer& player, int32_t currency) {
    switch (currency) {
        case kHonour:
            return player.GetRongYu();
        case kGold:
            return player.getGold();
        case kCoin:
            return player.getCoin();
        default:
            return std::nullopt;
    }
}

// The toast for a balance of a known currency (kCoin the last) that does not pay the bill.
const char* ShortText(int32_t currency) {
    switch (currency) {
        case kHonour:
            return "荣誉不够";
        case kGold:
            return "仙石不够";
        default:
            return "元宝不够";
    }
}

// A row without an entry counts as 0 bought, and so does a missing UserData.
int32_t BoughtToday(int32_t rowId) {
    const model::UserData* user = model::UserData::Instance();
    if (!user) return 0;
    auto it = user->DayBuyCountDic.find(rowId);
    return it == user->DayBuyCountDic.end() ? 0 : it->second;
}

// Sums are 64-bit and counts 32-bit; clamping to 0 through 2147483647 keeps a large value from
// wrapping to a negative count.
int32_t ToCount(int64_t value) {
    return int32_t(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace

// Adds up the rising prices until the gold runs out. With price 10, limit 5, bought 2 and gold 75,
// three fights are left at 30, 40 and 50; the sums run 30, 70, 120, and 120 exceeds 75 at k = 3,
// so the result is 2. More bought than the limit gives 0.
int32_t UIBuyPanel::FightMaxCount(int64_t price, int32_t limit, int32_t bought, int64_t gold) {
    const int64_t left = int64_t(limit) - bought;
    if (left <= 0) return 0;
    int64_t sum = 0;
    for (int64_t k = 1; k <= left; ++k) {
        sum += price * (bought + k);
        if (sum > gold) return ToCount(k - 1);
    }
    return ToCount(left);
}

int64_t UIBuyPanel::FightCost(int64_t price, int32_t bought, int32_t n) {
    if (n <= 0) return 0;
    const int64_t count = n;
    // Closed form of the sum FightMaxCount builds step by step: n times the next price factor,
    // plus 0 + 1 + … + (n - 1). Price 10, bought 2 and n = 2 give 10 × (2 × 3 + 1) = 70, the same
    // as 30 + 40. The two must change together, or the maximum would no longer match the bill.
    return price * (count * (int64_t(bought) + 1) + count * (count - 1) / 2);
}

int64_t UIBuyPanel::ShopUnitPrice(int32_t price, int32_t discount) {
    // The product is single precision on purpose; seven significant digits take away the
    // float's noise (1200 × 0.01f is 12.0000005) before the ceiling.
    const float product = float(int64_t(price) * discount) * 0.01f;
    const double reduced = std::strtod(fmt::format("{:.7g}", product).c_str(), nullptr);
    // A real fraction still rounds up: 99 × 85 gives about 84.15 and so 85, while 1200 × 1 comes
    // back as 12 and stays 12.
    return int64_t(std::ceil(reduced));
}

void UIBuyPanel::Bind(PanelBinder& binder) {
    CostCountText = &binder.Bind<ui::TextField>("消耗数量");
    dayCountText = &binder.Bind<ui::TextField>("每日次数限制");
    CostIcon = &binder.Bind<ui::Loader>("消耗道具");
    itemIcon = &binder.Bind<ui::Loader>("物件/icon");
    // Blanked once here, because Flush writes the row's BuyItmeCount to "次数" instead.
    binder.Bind<ui::TextField>("物件/数量").SetText({});
    itemCountText = &binder.Bind<ui::TextField>("次数");
    itemNameText = &binder.Bind<ui::TextField>("道具名");
    okBtn = &binder.Bind<ui::Button>("确定按钮");
    okBtn->OnTap([this] { OnBuy(); });
    DescText = &binder.Bind<ui::TextField>("描述");
    controller = &binder.Controller("c1");
    BindPicker(binder);
}

void UIBuyPanel::OnFrame() {
    if (!IsShown()) return;
    (void)count.Step();
    // Runs after the step, so the bill drawn belongs to the count as it now stands.
    Flush();
}

void UIBuyPanel::OpenPanel(int32_t itemId) {
    if (!IsBound()) return;
    if (itemId == kChallengeTimes) {
        DescText->SetText("购买挑战次数");
        controller->SetSelectedIndex(1);
        buyEnum = BuyEnum::TiaoZhanTime;
    } else if (itemId == kArenaFights) {
        DescText->SetText("购买斗法次数");
        controller->SetSelectedIndex(1);
        buyEnum = BuyEnum::PVPTime;
    } else {
        const auto& shops = gamedata::shopCfgDBModel::Instance();
        // GetShop has precedence over Get when both know the id. If neither does, the return comes
        // before anything is changed, so the previous kind and row stay as they were.
        const gamedata::shopCfgEntity* row = shops.GetShop(itemId);
        if (!row) row = shops.Get(itemId);
        if (!row) return;
        controller->SetSelectedIndex(0);
        buyEnum = BuyEnum::Item;
        shopCfgEntity = row;
    }
    Open();
}

int32_t UIBuyPanel::GetMaxCount() const {
    model::GamePlayer* player = CurrentPlayer();
    if (!player) return 0;
    if (buyEnum != BuyEnum::Item) {
        const FightTerms terms = TermsOf(buyEnum, player->getPlayerData().getStateEntity());
        // Unlike a shop row, fights can yield 0: when none are left today, or when the gold misses
        // even the next price.
        return FightMaxCount(terms.price, terms.limit, terms.bought, player->getGold());
    }
    if (!shopCfgEntity) return 0;
    const std::optional<int64_t> balance = BalanceOf(*player, shopCfgEntity->currency);
    // Without a known balance there is nothing to divide, so the picker is held to a single unit.
    if (!balance) return 1;
    const int64_t unit = ShopUnitPrice(shopCfgEntity->Price, shopCfgEntity->discount);
    // The test for 0 avoids a division by zero. A balance of 100 at 12 each pays for 8; a daily
    // limit of 5 with 2 bought then cuts that to 3.
    int64_t affordable = unit == 0 ? 0 : *balance / unit;
    affordable = std::min(affordable, int64_t(shopCfgEntity->Num) - BoughtToday(shopCfgEntity->Id));
    // A row that cannot be paid still opens at 1: the OK state and the server decide.
    return affordable < 2 ? 1 : ToCount(affordable);
}

UIBuyPanel::Bill UIBuyPanel::CurrentBill() const {
    model::GamePlayer* player = CurrentPlayer();
    if (!player) return {};
    const int32_t n = count.itemCount;
    if (buyEnum != BuyEnum::Item) {
        const FightTerms terms = TermsOf(buyEnum, player->getPlayerData().getStateEntity());
        return {player->getGold(), FightCost(terms.price, terms.bought, n)};
    }
    if (!shopCfgEntity) return {};
    // The discount is a percentage of the price to pay; from 100 up the plain price is used and
    // the float rounding is skipped.
    const int64_t unit = shopCfgEntity->discount < 100
                             ? ShopUnitPrice(shopCfgEntity->Price, shopCfgEntity->discount)
                             : int64_t(shopCfgEntity->Price);
    // An unknown currency is shown against the gold balance. The unit price is 64-bit, so
    // multiplying by the count does not overflow 32 bits.
    return {BalanceOf(*player, shopCfgEntity->currency).value_or(player->getGold()), unit * n};
}

void UIBuyPanel::Flush() {
    if (!IsBound()) return;
    model::GamePlayer* player = CurrentPlayer();
    if (!player) return;
    const model::StateEntity& state = player->getPlayerData().getStateEntity();
    if (buyEnum != BuyEnum::Item) {
        CostIcon->SetUrl(Cfg::GetGoldUrl());
        const FightTerms terms = TermsOf(buyEnum, state);
        dayCountText->SetText(fmt::format("每日次数:{0}/{1}", terms.bought, terms.limit));
    } else if (shopCfgEntity) {
        // An item missing from the item table leaves the previous icon and name in place.
        if (const auto* item = gamedata::itemCfgDBModel::Instance().Get(shopCfgEntity->BuyItmeId)) {
            itemIcon->SetUrl(item->GetUrl());
            itemNameText->SetText(item->name);
        }
        itemCountText->SetText(fmt::format("X{0}", shopCfgEntity->BuyItmeCount));
        switch (shopCfgEntity->currency) {
            case kCoin:
                CostIcon->SetUrl(Cfg::GetCoinUrl());
                break;
            case kGold:
                CostIcon->SetUrl(Cfg::GetGoldUrl());
                break;
            case kHonour:
                CostIcon->SetUrl(Cfg::GetRongYuUrl());
                break;
            default:
                break;  // the previous icon stays
        }
        const int32_t num = shopCfgEntity->Num;
        dayCountText->SetText(
            num == kNoDailyLimit
                ? std::string()
                : fmt::format("每日次数:{0}/{1}", int64_t(num) - BoughtToday(shopCfgEntity->Id), num));
    }
    count.Show();
    const Bill bill = CurrentBill();
    CostCountText->SetText(fmt::format("{0}/{1}", model::GameUtil::NumberToString(bill.balance), bill.cost));
    // A balance equal to the cost is enough.
    const bool payable = bill.balance >= bill.cost;
    CostCountText->SetColor(payable ? kEnoughColour : kShortColour);
    okBtn->SetEnabled(payable);
}

void UIBuyPanel::OnBuy() {
    if (!lastCilckTime.TryPass()) return;
    model::GamePlayer* player = CurrentPlayer();
    if (!player) return;
    const int32_t n = count.itemCount;
    if (n <= 0) {
        framework::MessageExtension::DisplayMessage("无法购买");
        return;
    }
    const Bill bill = CurrentBill();
    int32_t id = shopCfgEntity ? shopCfgEntity->Id : 0;
    // The kind is tested before the row, because shopCfgEntity may still point to the row of an
    // earlier opening; the id taken from it above is replaced here.
    if (buyEnum != BuyEnum::Item) {
        if (player->getGold() < bill.cost) {
            framework::MessageExtension::DisplayMessage("仙石不够");
            return;
        }
        id = buyEnum == BuyEnum::PVPTime ? kArenaFights : kChallengeTimes;
    } else if (shopCfgEntity) {
        // An unknown currency goes to the server unchecked.
        const int32_t currency = shopCfgEntity->currency;
        // For an unknown currency value_or makes the balance equal to the cost, so this comparison
        // is false and the request goes out.
        if (BalanceOf(*player, currency).value_or(bill.cost) < bill.cost) {
            framework::MessageExtension::DisplayMessage(ShortText(currency));
            return;
        }
    } else {
        return;
    }
    (void)net::ItemRequests::SubmiteBuyItem(id, n);
    ClosePanel();
}

}  // namespace arpg::screens
