#pragma once
// The recycling popup of the bag: the day's sale rate and the time until the server
// draws the next one, the free or paid rate refreshes, and six rows that each sell one
// group of the bag's unlocked pieces not worn (qualities 1 to 5, then the pieces the
// profession cannot wear); a button sells all of them. A group that would lose refine
// stones asks first through the tip dialog. While shown, the countdown ticks every frame
// and a rate that has run out asks the server once for the next one. Holds the backdrop
// while shown. A scene singleton on the popup layer; main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/Fwd.h"
#include "platform/ui/Geometry.h"
#include "screens/RedrawLog.h"
#include "screens/RowViews.h"
#include "screens/TapGuard.h"
#include "screens/UIScreen.h"

namespace arpg::screens {

// One row of the popup: a group's name and count in "装备名字", its value at today's
// rate in "金币值", and its sell button "回收按钮".
class UISellMoreItem {
public:
    // The row of the pieces the profession cannot wear, whatever their quality.
    static constexpr int32_t kOtherProfession = 6;
    // The sale selector of that row, and of the sell-all button.
    static constexpr int32_t kSellOtherProfession = -2;
    static constexpr int32_t kSellAll = -1;

    UISellMoreItem(ui::Widget& row, int32_t index);

    void Show();

    // The group's pieces and their summed sell price (negative prices count 0).
    struct Group {
        int32_t count = 0;
        int64_t total = 0;
    };
    [[nodiscard]] Group Count() const;
    // The sale selector of this row: its quality, or kSellOtherProfession.
    [[nodiscard]] int32_t Selector() const {
        return quality == kOtherProfession ? kSellOtherProfession : quality;
    }

    ui::TextField* textField = nullptr;
    ui::TextField* countField = nullptr;
    ui::Widget* btn = nullptr;
    int32_t quality = 0;
};

class UISellMorePanel : public UIScreen<UISellMorePanel> {
public:
    static constexpr std::string_view kName = "UISellMorePanel";
    static constexpr std::string_view kLayout = "Bag/SellMorePanel";
    static constexpr ui::Layer kLayer = ui::Layer::Popups;
    static constexpr int32_t kRows = 6;
    static constexpr int64_t kTapGuardMillis = 200;
    static constexpr int32_t kFreeRefreshes = 3;
    static constexpr const char* kWaitingText = "回收比例变更时间:等待刷新";
    static constexpr const char* kNoGoldText = "仙石不足,无法刷新";
    static constexpr ui::Color kRed{1.0F, 0.0F, 0.0F, 1.0F};
    static constexpr ui::Color kYellow{1.0F, 235.0F / 255.0F, 4.0F / 255.0F, 1.0F};
    static constexpr ui::Color kGreen{0.0F, 1.0F, 0.0F, 1.0F};

    // The colour of the rate text: red below 60, yellow below 100, else green.
    [[nodiscard]] static ui::Color RateColour(int32_t rate);
    // What a group of summed price `total` fetches at `rate` percent (a rate below 1
    // counts as 100; a sum too large for the result gives the largest value).
    [[nodiscard]] static int64_t SaleValue(int64_t total, int32_t rate);
    // The group selector's refine stones that a sale would lose, and its sale: sent at
    // once when none are lost, else after the tip dialog's confirmation.
    static void SellOrConfirm(int32_t selector);

    // Binding step: "回收比例", "时间", "重置", the six rows of "n7", "返回按钮",
    // "一键回收按钮", "刷新按钮"; joins the backdrop's close-all.
    void Bind(PanelBinder& binder);
    // Ticks the countdown while shown.
    void OnFrame() override;

    void OpenPanel();
    void ClosePanel();
    // Rate, countdown, refreshes and rows; the replies of a refresh and of a sale call it.
    void FlushSell();
    // "刷新按钮" and "一键回收按钮", behind one shared 200 ms guard.
    void OnReFlush();
    void OnSellAll();

    RedrawLog redraws;

    ui::TextField* Sell_Rate_Text = nullptr;
    ui::TextField* Sell_Time_Text = nullptr;
    ui::TextField* Sell_GoldCost_Text = nullptr;
    TapGuard lastClickTime{kTapGuardMillis};
    ui::List* Sell_List = nullptr;
    RowViews<UISellMoreItem> Sell_ListObj;

private:
    // The countdown text; a rate that has run out asks for the next one and waits a
    // provisional day for the reply.
    void FlushTime();
};

}  // namespace arpg::screens
