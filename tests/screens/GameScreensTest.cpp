// The hub's screens bound from the layouts the build ships.

#include "screens/GameScreens.h"

#include <gtest/gtest.h>

#include <string>

#include "ScreenTest.h"
#include "platform/engine/World.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Stage.h"
#include "screens/UICDKPanel.h"
#include "screens/UIChangeNamePanel.h"
#include "screens/UIDeadPanel.h"
#include "screens/UIHelpInfoPanel.h"
#include "screens/UIIErrorInfoPanel.h"
#include "screens/UIItemInfoPanel.h"
#include "screens/UIMain.h"
#include "screens/UIOfflinePanel.h"
#include "screens/UIPlayerInfo.h"
#include "screens/UISellMorePanel.h"
#include "screens/UIShopItemInfoPanel.h"
#include "screens/UIShopPanel.h"
#include "screens/UISystemSettingPanel.h"
#include "support/TableFixtures.h"

namespace arpg::screens {
namespace {

using GameScreens = ScreenTest;

// Looks the screen up through its own Instance(), so it also proves that someone created it. The
// last check compares addresses: the panel the stage finds under kName must be the one this screen
// owns. ASSERT_NE returns from this helper and not from the calling test, so one absent screen
// does not stop the checks on the rest.
template <typename Screen>
void ExpectBound(bool shown = false) {
    SCOPED_TRACE(std::string(Screen::kName));
    Screen* screen = Screen::Instance();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsBound());
    EXPECT_EQ(screen->IsShown(), shown);
    EXPECT_EQ(ui::Stage::Main().FindPanel(Screen::kName), screen->panel.get());
}

TEST_F(GameScreens, EveryScreenBindsFromItsLayoutAndOnlyTheHubShows) {
    AddGameScreens();
    engine::World::Create("UIMain").Add<UIMain>();
    ExpectBound<UIMain>(true);
    ExpectBound<UIDeadPanel>();
    ExpectBound<UIOfflinePanel>();
    ExpectBound<UIPlayerInfo>();
    ExpectBound<UIChangeNamePanel>();
    ExpectBound<UISystemSettingPanel>();
    ExpectBound<UIHelpInfoPanel>();
    ExpectBound<UICDKPanel>();
    ExpectBound<UIIErrorInfoPanel>();
    ExpectBound<UIItemInfoPanel>();
    ExpectBound<UIShopPanel>();
    ExpectBound<UISellMorePanel>();
    ExpectBound<UIShopItemInfoPanel>();
    // A second call makes no duplicates.
    const size_t objects = engine::World::Objects().size();
    AddGameScreens();
    EXPECT_EQ(engine::World::Objects().size(), objects);
}

TEST_F(GameScreens, AMissingNameFailsNamingTheScreenTheFileAndTheWidget) {
    // This text stands in for the hub's layout. It has n22 and a two-page controller c1, but n22
    // has no children, so the lookup of "n22/Boss头像" fails.
    ui::Layouts::Register("Main/Main", R"({"kind": "container", "children": [
        {"kind": "container", "name": "n22", "controllers": [{"name": "c1", "pages": 2}]}]})");
    auto& object = engine::World::Create("UIMain");
    // Must come before Add: on an active object, adding a screen binds it at once, and the error
    // would be thrown outside LoadFailure.
    object.SetActive(false);
    auto& hub = object.Add<UIMain>();
    const std::string failure = support::LoadFailure([&] { hub.BindPanel(); });
    EXPECT_EQ(failure, "UIMain: assets/ui/Main/Main.json: no widget \"n22/Boss头像\"");
    EXPECT_FALSE(hub.IsBound());
}

}  // namespace
}  // namespace arpg::screens
