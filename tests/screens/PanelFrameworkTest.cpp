/*
 * Exercises the shared behaviour of screens and popups, using small JSON layouts and a popup
 * template in place of the game's own panels. A test creates its screens in the world, which binds
 * them to their layouts, then opens and taps them through the stage. An open popup holds the
 * common backdrop, and the backdrop in turn closes popups when it is tapped. The popups' close
 * methods write to one shared list, which SetUp empties and the tests compare to check which
 * closes ran and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ScreenTest.h"
#include "platform/engine/World.h"
#include "platform/runtime/LoadError.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Stage.h"
#include "platform/ui/TextField.h"
#include "screens/UIScreen.h"
#include "screens/UITanChuangPanel.h"
#include "screens/UITanChuangPanel2.h"
#include "support/TableFixtures.h"

namespace arpg::screens {
namespace {

// The confirm button sits inside the container "底部", so it has to be bound by path, while the
// title and the close button lie directly under the root.
constexpr std::string_view kPopupLayout = R"({
  "kind": "container", "name": "popup", "size": [600, 400],
  "children": [
    {"kind": "text", "name": "标题", "size": [600, 60]},
    {"kind": "button", "name": "差", "position": [540, 0], "size": [60, 60]},
    {"kind": "container", "name": "底部", "position": [0, 300], "size": [600, 100], "children": [
      {"kind": "button", "name": "确定按钮", "size": [300, 100], "title": "确 定"}
    ]}
  ]
})";

constexpr std::string_view kScreenLayout = R"({
  "kind": "container", "name": "hub", "size": [1080, 1920],
  "children": [{"kind": "button", "name": "背包按钮", "size": [200, 200]}]
})";

// What the popups' closes did, in order, across all of them.
std::vector<std::string> closes;

// A popup of the contract under one of the close-all's names; it joins the close-all
// by ClosePanel or, when `kByOther`, by ClosePanelByOther.
template <const char* Name, bool kByOther>
class Popup : public UIScreen<Popup<Name, kByOther>> {
public:
    // The name comes from the template argument, so each instantiation is a separate popup to the
    // close-all and to the stage.
    static constexpr std::string_view kName = Name;
    static constexpr std::string_view kLayout = "Test/Popup";
    static constexpr ui::Layer kLayer = ui::Layer::Popups;

    // The order of the lookups matters to the broken-layout test: binding stops at the first
    // widget that does not fit, and the message names that one. A title of the wrong kind is
    // therefore reported even though that layout lacks the other widgets too.
    void Bind(PanelBinder& binder) {
        title = &binder.Bind<ui::TextField>("标题");
        ok = &binder.Bind<ui::Button>("底部/确定按钮");
        binder.OnTap("差", [this] { ClosePanel(); });
        ok->OnTap([this] { ++oks; });
        // Registers one of the two close methods for the close-all. The base class depends on the
        // template arguments, so its members have to be reached through this->.
        this->JoinCloseAll(kByOther ? &Popup::ClosePanelByOther : &Popup::ClosePanel);
    }
    void OpenPanel(const std::string& text) {
        // After a failed bind title is still null, so this return is what keeps OpenPanel from
        // dereferencing it.
        if (!this->IsBound()) return;
        title->SetText(text);
        this->ShowPanel();
        this->HoldBackdrop();
    }
    // The popup's own close: besides hiding, it gives up its hold on the backdrop, which stays up
    // while another popup holds it.
    void ClosePanel() {
        this->HidePanel();
        this->ReleaseBackdrop();
        closes.push_back(std::string(kName) + ".ClosePanel");
    }
    // Hides without calling ReleaseBackdrop. After a tap on the backdrop the list of openers must
    // be empty all the same, so the close-all cannot rely on these popups to release it.
    void ClosePanelByOther() {
        this->HidePanel();
        closes.push_back(std::string(kName) + ".ClosePanelByOther");
    }

    // Both pointers refer to widgets of the bound layout and are null until Bind has run.
    ui::TextField* title = nullptr;
    ui::Button* ok = nullptr;
    int oks = 0;
};

// Named arrays, because a string literal is not allowed as a template argument, while an array
// with static storage is.
constexpr char kCommon[] = "UICommonPanel";
constexpr char kBuy[] = "UIBuyPanel";
constexpr char kTip[] = "UITipPanel";
constexpr char kPool[] = "UIXiLianPoolPanel";
using CommonPopup = Popup<kCommon, false>;  // third in the close-all's order
using BuyPopup = Popup<kBuy, true>;         // ninth
using TipPopup = Popup<kTip, true>;         // thirteenth
using PoolPopup = Popup<kPool, true>;       // sixth; also closed by the second backdrop

// The screen below the popups. Its bagTaps counter shows which taps got past the backdrop.
class Hub : public UIScreen<Hub> {
public:
    static constexpr std::string_view kName = "UIMain";
    static constexpr std::string_view kLayout = "Test/Hub";
    static constexpr ui::Layer kLayer = ui::Layer::Screens;
    void Bind(PanelBinder& binder) {
        binder.OnTap("背包按钮", [this] { ++bagTaps; });
    }
    void OpenPanel() { ShowPanel(); }
    int bagTaps = 0;
};

class PanelFramework : public ScreenTest {
protected:
    // Runs after the ScreenTest constructor has cleared the layouts, so these registrations hold
    // for the test. The list of closes is a global and would otherwise carry over from the test
    // before.
    void SetUp() override {
        ui::Layouts::Register("Test/Popup", kPopupLayout);
        ui::Layouts::Register("Test/Hub", kScreenLayout);
        closes.clear();
    }

    template <typename T>
    T& Make() {
        // The object is active, so the screen wakes and binds within Add and is ready when the
        // reference is returned.
        return engine::World::Create(std::string(T::kName)).template Add<T>();
    }
};

TEST_F(PanelFramework, BindsByNameAndPathStartsHiddenAndOpensOnTheStage) {
    auto& popup = Make<CommonPopup>();
    ASSERT_TRUE(popup.IsBound());
    EXPECT_FALSE(popup.IsShown());
    // The stage knows the panel by its screen's name even while it is hidden.
    EXPECT_EQ(ui::Stage::Main().FindPanel("UICommonPanel"), popup.panel.get());
    EXPECT_FALSE(Tap("UICommonPanel", "底部/确定按钮"));  // hidden screens take no taps

    popup.OpenPanel("恭喜");
    EXPECT_TRUE(popup.IsShown());
    EXPECT_EQ(ui::Stage::Main().TextOf("标题"), "恭喜");
    EXPECT_TRUE(Tap("UICommonPanel", "底部/确定按钮"));
    EXPECT_EQ(popup.oks, 1);
    EXPECT_TRUE(Tap("UICommonPanel", "差"));
    EXPECT_FALSE(popup.IsShown());
}

TEST_F(PanelFramework, ALayoutThatLacksAWidgetFailsNamingTheScreenAndTheWidget) {
    struct Case {
        const char* name;
        const char* layout;  // null: no such layout at all
        const char* message;
    };
    // In the second case a button with the right name exists at the top level, yet the bind must
    // fail, since the path asks for it inside "底部".
    const Case cases[] = {
        {"missing widget",
         R"({"kind": "container", "children": [{"kind": "text", "name": "标题"},
             {"kind": "container", "name": "底部", "children": [{"kind": "button", "name": "确定按钮"}]}]})",
         "UICommonPanel: assets/ui/Test/Broken.json: no widget \"差\""},
        {"missing inner widget",
         R"({"kind": "container", "children": [{"kind": "text", "name": "标题"},
             {"kind": "button", "name": "差"}, {"kind": "button", "name": "确定按钮"}]})",
         "UICommonPanel: assets/ui/Test/Broken.json: no widget \"底部/确定按钮\""},
        {"wrong kind", R"({"kind": "container", "children": [{"kind": "button", "name": "标题"}]})",
         "UICommonPanel: assets/ui/Test/Broken.json: widget \"标题\" is a button, not a text"},
        {"no layout", nullptr, "UICommonPanel: assets/ui/Test/Broken.json: no such layout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the layout of the previous round. The last case registers nothing and depends on
        // this to find no layout under that name.
        ui::Layouts::ClearCache();
        if (c.layout) ui::Layouts::Register("Test/Broken", c.layout);
        // An inactive object wakes when activated, after its editor data is set.
        auto& object = engine::World::Create("broken");
        object.SetActive(false);
        auto& popup = object.Add<CommonPopup>();
        // Replaces the class's kLayout for this one object; it has to be set before the activation
        // below, which is when the bind happens.
        popup.layout = "Test/Broken";
        object.SetActive(true);  // the failure is logged; the screen stays unbound
        EXPECT_FALSE(popup.IsBound());
        EXPECT_EQ(ui::Stage::Main().FindPanel("UICommonPanel"), nullptr);
        popup.OpenPanel("恭喜");  // does nothing
        EXPECT_FALSE(popup.IsShown());
        // Waking only logs the error, so the bind is run again directly to catch it and compare
        // its text.
        EXPECT_EQ(support::LoadFailure([&] { popup.BindPanel(); }), c.message);
        object.Destroy();
        // Destroy takes effect at the flush, so without it the old popup would still be around in
        // the next round.
        engine::World::FlushDestroys();
    }
}

TEST_F(PanelFramework, ClosingAPopupOpenedOverAnotherLeavesTheLowerOnesBackdrop) {
    auto& hub = Make<Hub>();
    hub.OpenPanel();
    Make<UITanChuangPanel>();
    auto& lower = Make<CommonPopup>();
    auto& upper = Make<TipPopup>();
    // An ASSERT, since without a bound backdrop the checks that follow would have nothing to test.
    ASSERT_TRUE(UITanChuangPanel::Instance()->IsBound());
    EXPECT_FALSE(BackdropShown());
    EXPECT_TRUE(Tap("UIMain", "背包按钮"));

    lower.OpenPanel("回收");
    upper.OpenPanel("确认回收");
    EXPECT_TRUE(BackdropShown());
    EXPECT_FALSE(Tap("UIMain", "背包按钮"));  // the backdrop takes taps aimed at the screens
    EXPECT_EQ(hub.bagTaps, 1);

    EXPECT_TRUE(Tap("UITipPanel", "差"));
    EXPECT_FALSE(upper.IsShown());
    EXPECT_TRUE(lower.IsShown());
    // The upper popup released only its own hold; the lower one's is still there, and it takes the
    // second close to hide the backdrop.
    EXPECT_TRUE(BackdropShown());
    EXPECT_TRUE(Tap("UICommonPanel", "底部/确定按钮"));  // the lower popup still takes taps

    EXPECT_TRUE(Tap("UICommonPanel", "差"));
    EXPECT_FALSE(BackdropShown());
    EXPECT_TRUE(Tap("UIMain", "背包按钮"));
    EXPECT_EQ(hub.bagTaps, 2);
}

TEST_F(PanelFramework, APopupHoldsTheBackdropOnceHoweverOftenItOpens) {
    Make<UITanChuangPanel>();
    auto& popup = Make<CommonPopup>();
    auto& other = Make<BuyPopup>();
    popup.OpenPanel("一");
    popup.OpenPanel("二");
    // Two openings leave one entry, so the single ClosePanel below is enough to let the backdrop
    // go.
    EXPECT_EQ(UITanChuangPanel::Instance()->Openers(), std::vector<std::string>{"UICommonPanel"});
    other.ClosePanel();  // a popup that never held it lets nothing go
    EXPECT_TRUE(BackdropShown());
    popup.ClosePanel();
    EXPECT_FALSE(BackdropShown());
}

// The popups are created and opened as tip, buy, common, the reverse of the expected order, so
// neither sequence could produce the result by chance.
TEST_F(PanelFramework, ATapOnTheBackdropClosesEveryPopupInTheFixedOrder) {
    Make<UITanChuangPanel>();
    // Woken in another order than the close-all's, which must not matter.
    auto& tip = Make<TipPopup>();
    auto& buy = Make<BuyPopup>();
    auto& common = Make<CommonPopup>();
    tip.OpenPanel("提示");
    buy.OpenPanel("购买");
    common.OpenPanel("扩展");

    EXPECT_TRUE(Tap("UITanChuangPanel", "bg"));
    EXPECT_FALSE(BackdropShown());
    EXPECT_TRUE(UITanChuangPanel::Instance()->Openers().empty());
    EXPECT_FALSE(tip.IsShown());
    EXPECT_FALSE(buy.IsShown());
    EXPECT_FALSE(common.IsShown());
    // The suffixes show which method each popup registered: the common one closes by ClosePanel,
    // the other two by ClosePanelByOther.
    EXPECT_EQ(closes, (std::vector<std::string>{"UICommonPanel.ClosePanel", "UIBuyPanel.ClosePanelByOther",
                                                "UITipPanel.ClosePanelByOther"}));
}

TEST_F(PanelFramework, TheCloseAllSkipsPopupsThatAreGone) {
    Make<UITanChuangPanel>();
    auto& buy = Make<BuyPopup>();
    auto& tip = Make<TipPopup>();
    buy.OpenPanel("购买");
    tip.OpenPanel("提示");
    // The buy popup is destroyed while open and the reference buy must not be used from here on.
    // The close-all then has to pass over its place and still reach the tip.
    buy.Object().Destroy();
    engine::World::FlushDestroys();
    EXPECT_TRUE(BackdropShown());  // the tip still holds it

    UITanChuangPanel::Instance()->CloseAllTianChuanPanel();
    EXPECT_EQ(closes, std::vector<std::string>{"UITipPanel.ClosePanelByOther"});
    EXPECT_FALSE(tip.IsShown());
}

// Nothing calls ClosePanel here, so the hold has to be given up as part of the popup's
// destruction.
TEST_F(PanelFramework, APopupDestroyedWhileOpenLetsTheBackdropGo) {
    Make<UITanChuangPanel>();
    auto& popup = Make<CommonPopup>();
    popup.OpenPanel("恭喜");
    popup.Object().Destroy();
    engine::World::FlushDestroys();
    EXPECT_FALSE(BackdropShown());
}

TEST_F(PanelFramework, TheSecondBackdropStaysHiddenAndItsTapClosesOnlyThePool) {
    Make<UITanChuangPanel>();
    auto& second = Make<UITanChuangPanel2>();
    auto& pool = Make<PoolPopup>();
    auto& tip = Make<TipPopup>();
    pool.OpenPanel("目标池");
    tip.OpenPanel("提示");
    EXPECT_TRUE(BackdropShown());
    EXPECT_FALSE(second.IsShown());  // the pool shows the first backdrop

    second.OpenPanel();
    EXPECT_TRUE(Tap("UITanChuangPanel2", "bg"));
    EXPECT_FALSE(second.IsShown());
    EXPECT_FALSE(pool.IsShown());
    EXPECT_TRUE(tip.IsShown());
    // The tip is open as well and belongs to the first backdrop's close-all, so its absence from
    // this list shows that the second backdrop runs a narrower close.
    EXPECT_EQ(closes, std::vector<std::string>{"UIXiLianPoolPanel.ClosePanelByOther"});
}

}  // namespace
}  // namespace arpg::screens
