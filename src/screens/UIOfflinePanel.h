#pragma once
// The offline-reward popup of the game scene: what the player earned while away, claimed
// once, or twice over after a rewarded advert (at once for an advert-free player). The
// hub's first tick opens it with the reward of the player record. A scene singleton on the
// popup layer; it never touches the backdrop. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "model/OfflineAward.h"
#include "platform/ui/Fwd.h"
#include "screens/RowViews.h"
#include "screens/UIScreen.h"

namespace arpg::screens {

// One row of the reward list: icon "道具", name "物件名字", count "数量".
class UIOfflineAwardItem {
public:
    explicit UIOfflineAwardItem(ui::Widget& row);
    void Show(std::string url, std::string name, int32_t count, ui::Color colour);

    ui::TextField* name_Text = nullptr;
    ui::TextField* count_Text = nullptr;
    ui::Loader* icon = nullptr;
};

class UIOfflinePanel : public UIScreen<UIOfflinePanel> {
public:
    static constexpr std::string_view kName = "UIOfflinePanel";
    static constexpr std::string_view kLayout = "Main/OfflinePanel";
    static constexpr ui::Layer kLayer = ui::Layer::Popups;
    // Exactly a day away reads without the note of the longest offline time.
    static constexpr int32_t kFullDay = 86400;

    void Bind(PanelBinder& binder);

    // Fills and shows the popup; a reward without time or coin shows nothing.
    void OpenPanel(const model::OfflineAward& award);
    // Hides the popup and claims the reward `rate` times over (request 100028). One claim
    // per opening: the buttons of a popup already claimed do nothing.
    void GetOfflineAward(int32_t rate);
    // "返回按钮": claims once, then hides.
    void ClosePanel();
    // "确定按钮": hides without claiming.
    void ClosePanel2();
    // "双倍领取按钮": offered while the player is advert-free or has adverts left today.
    void OnDoubleClaim();

    // Shows the popup again while its reward is unclaimed (the advert for the doubled
    // claim ended without its reward), with the plain claim only.
    void ShowAgain();

    [[nodiscard]] const model::OfflineAward& Award() const { return award_; }

    ui::PageController* _controller = nullptr;
    ui::TextField* time_Text = nullptr;
    ui::TextField* coin_Text = nullptr;
    ui::TextField* exp_Text = nullptr;
    ui::Widget* bagFull = nullptr;
    ui::List* n10 = nullptr;
    ui::Button* double_Btn = nullptr;
    RowViews<UIOfflineAwardItem> _listObj;

private:
    void Hide();

    model::OfflineAward award_;
    bool claimable_ = false;  // opened with a reward that has not been claimed from it
};

}  // namespace arpg::screens
