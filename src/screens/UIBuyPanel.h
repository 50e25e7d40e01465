#pragma once
// The purchase picker: extra arena fights or challenge attempts for today at escalating
// prices, or a shop row with its discount, currency and daily limit; the player chooses
// how many before one purchase request goes out. The balances and limits are the
// server's: the picker only caps the count and warns. A scene singleton on the popup
// layer; main thread only.

#include <cstdint>
#include <string_view>

#include "platform/ui/Fwd.h"
#include "screens/PickerPopup.h"

namespace arpg::gamedata {
struct shopCfgEntity;
}

namespace arpg::screens {

enum class BuyEnum : int32_t { PVPTime = 0, TiaoZhanTime = 1, Item = 2 };

class UIBuyPanel : public PickerPopup<UIBuyPanel> {
public:
    static constexpr std::string_view kName = "UIBuyPanel";
    static constexpr std::string_view kLayout = "Common/BuyPanel";
    static constexpr int32_t kArenaFights = 1;     // OpenPanel's id of the arena fights
    static constexpr int32_t kChallengeTimes = 2;  // and of the challenge attempts
    static constexpr int32_t kNoDailyLimit = 2147483647;

    // The k-th fight bought today costs price × (bought + k). The most fights of the
    // `left` still on sale whose running sum `gold` covers.
    [[nodiscard]] static int32_t FightMaxCount(int64_t price, int32_t limit, int32_t bought, int64_t gold);
    // The next n escalating prices summed; 0 for n <= 0.
    [[nodiscard]] static int64_t FightCost(int64_t price, int32_t bought, int32_t n);
    // A shop row's discounted unit price: Price × discount × 0.01 in single precision,
    // reduced to 7 significant digits, then rounded up (80 × 15 gives 12, not 13).
    [[nodiscard]] static int64_t ShopUnitPrice(int32_t price, int32_t discount);

    // Binding step: "消耗数量", "每日次数限制", "消耗道具", "物件" → "icon" and "数量", "次数",
    // "道具名", "差", "取消按钮", "确定按钮", "描述", controller "c1" and the count "n14".
    void Bind(PanelBinder& binder);
    // Refreshes every frame while shown, so cost colour and OK follow the live balance.
    void OnFrame() override;

    // 1 arena fights, 2 challenge attempts, any other id a shop row (none: stays closed).
    void OpenPanel(int32_t itemId);
    [[nodiscard]] int32_t GetMaxCount() const;
    void Flush();
    void OnBuy();

    ui::PageController* controller = nullptr;
    ui::TextField* dayCountText = nullptr;
    ui::TextField* CostCountText = nullptr;
    ui::Loader* CostIcon = nullptr;
    ui::Loader* itemIcon = nullptr;
    ui::TextField* itemCountText = nullptr;
    ui::TextField* itemNameText = nullptr;
    ui::TextField* DescText = nullptr;
    ui::Button* okBtn = nullptr;
    const gamedata::shopCfgEntity* shopCfgEntity = nullptr;
    BuyEnum buyEnum = BuyEnum::PVPTime;

private:
    // The cost of the chosen count and the balance that pays it.
    struct Bill {
        int64_t balance = 0;
        int64_t cost = 0;
    };
    [[nodiscard]] Bill CurrentBill() const;
};

}  // namespace arpg::screens
