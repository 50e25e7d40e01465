// The layouts the build ships, and the screens bound from them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ScreenTest.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Stage.h"
#include "screens/UICommonPanel.h"
#include "screens/UIRewardPanel.h"
#include "screens/UITanChuangPanel.h"
#include "screens/UITanChuangPanel2.h"
#include "screens/UITipPanel.h"
#include "support/TableFixtures.h"

namespace arpg::screens {
namespace {

using LayoutFiles = ScreenTest;

TEST_F(LayoutFiles, EveryShippedLayoutLoads) {
    // Layouts are named by their path under the ui folder, with forward slashes and no extension:
    // ui/Common/TipPanel.json becomes "Common/TipPanel", the form Preload takes.
    const std::filesystem::path root = engine::Resources::Root() / "ui";
    std::vector<std::string> layouts;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") continue;
        layouts.push_back(std::filesystem::relative(entry.path(), root).replace_extension().generic_string());
    }
    // Without this floor an empty or misplaced folder would leave the loop below with nothing to
    // check, and the test would pass.
    EXPECT_GE(layouts.size(), 5u);  // the toast, the backdrop, the tip, the reward popup and its row
    for (const std::string& layout : layouts) {
        SCOPED_TRACE(layout);
        // An empty string means the call returned without a load error; otherwise the output shows
        // the message itself.
        EXPECT_EQ(support::LoadFailure([&] { ui::Layouts::Preload(layout); }), "");
    }
}

// Creates the object under the screen's own name and relies on Add to bind it. Binding must leave
// the screen hidden, with its panel registered on the stage under kName.
template <typename Screen>
void ExpectBinds() {
    SCOPED_TRACE(std::string(Screen::kName));
    auto& screen = engine::World::Create(std::string(Screen::kName)).template Add<Screen>();
    EXPECT_TRUE(screen.IsBound());
    EXPECT_FALSE(screen.IsShown());
    EXPECT_EQ(ui::Stage::Main().FindPanel(Screen::kName), screen.panel.get());
}

TEST_F(LayoutFiles, EveryScreenBindsFromItsLayout) {
    ExpectBinds<UITanChuangPanel>();
    ExpectBinds<UITanChuangPanel2>();
    ExpectBinds<UITipPanel>();
    ExpectBinds<UIRewardPanel>();
    ExpectBinds<UICommonPanel>();
}

TEST_F(LayoutFiles, AMalformedLayoutFailsNamingTheScreenTheFileAndTheJsonPath) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {R"({"kind": "container", "children": [{"kind": "text", "name": "标题", "size": [1]}]})",
         "UITipPanel: assets/ui/Common/TipPanel.json: /children/0/size: expected [x, y]"},
        {R"({"kind": "container", "children": [{"kind": "buton", "name": "确定按钮"}]})",
         "UITipPanel: assets/ui/Common/TipPanel.json: /children/0/kind: unknown widget kind \"buton\""},
        {R"({"kind": "container", "children": [)",
         "UITipPanel: assets/ui/Common/TipPanel.json: malformed JSON: "},
    };
    support::TempAssets assets;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case rewrites the same file, so a cached layout from an earlier case would hide the
        // new text.
        ui::Layouts::ClearCache();
        const std::string text = c.text;
        assets.WriteFile("ui/Common/TipPanel.json",
                         {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
        auto& object = engine::World::Create("UITipPanel");
        // Keeps Add from binding, so the failure is raised inside LoadFailure below.
        object.SetActive(false);
        auto& tip = object.Add<UITipPanel>();
        const std::string failure = support::LoadFailure([&] { tip.BindPanel(); });
        // Compares as many characters as the expected message has, because the malformed JSON case
        // ends where the parser's own detail begins.
        EXPECT_EQ(failure.substr(0, std::string(c.message).size()), c.message);
        EXPECT_FALSE(tip.IsBound());
        object.Destroy();
        // Carries out the pending destroy, so the next case does not create its UITipPanel beside
        // the old one.
        engine::World::FlushDestroys();
    }
}

}  // namespace
}  // namespace arpg::screens
