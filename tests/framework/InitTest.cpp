/*
 * Drives the start-up component through a headless app and checks what it leaves behind when it
 * succeeds and when it fails. Each fixture test installs a store kit, registers an init scene
 * holding an error panel and an Init object, and lets the first frame do the work. On success the
 * tables are loaded, the word filter, skill handlers and store kit are set up, and the login scene
 * takes over. On failure the init scene stays, the panel shows the reason and the app asks to quit
 * with an exit code. Tables and word filter are process-wide, so they are reset around each test.
 */
#include "framework/Init.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "battle/SkillHandlerManager.h"
#include "framework/IllegalWordsDetection.h"
#include "gamedata/ItemTables.h"
#include "gamedata/RoleTables.h"
#include "gamedata/SmallTables.h"
#include "gamedata/format/GameDataTableParser.h"
#include "gamedata/format/TableRegistry.h"
#include "model/SysBasicCfg.h"
#include "platform/engine/App.h"
#include "platform/engine/Context.h"
#include "platform/engine/Loop.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/World.h"
#include "platform/runtime/Settings.h"
#include "platform/sdk/LocalStoreKit.h"
#include "screens/UIIErrorInfoPanel.h"
#include "support/HeadlessApp.h"
#include "support/TableFixtures.h"
#include "tablepack/TablePack.h"

namespace arpg::framework {
namespace {

// Used both to register and to load the scene, and compared with the current scene to prove that a
// failed start-up did not move on.
constexpr const char* kInitScene = "1.Scene-Init";

// Fixture with everything Init expects to find before its first frame: settings, an installed
// store kit and the two scenes.
class StartUp : public ::testing::Test {
protected:
    // The order matters: state from an earlier test goes first, then the settings, then the kit,
    // so that all of it is ready when a test loads the init scene.
    void SetUp() override {
        ResetProcessState();
        runtime::Settings::Set("storeKit.clientId", "abcdefghij01234567");
        runtime::Settings::Set("storeKit.clientToken", "T0kenT0kenT0kenT0kenT0kenT0kenT0kenT0ken");
        runtime::Settings::Set("storeKit.serviceAddress", "https://store.invalid");
        runtime::Settings::Set("storeKit.antiAddictionGameId", "zyxwvutsrq98765432");
        sdk::LocalStoreKitSettings kit;
        // Points the kit at the data folder of this test's app, which already exists because the
        // fixture's members are built before SetUp runs.
        kit.userDataFolder = app.DataDir();
        sdk::StoreKit::Install(std::make_unique<sdk::LocalStoreKit>(kit));
        // The panel is created ahead of Init, so a failing start-up finds an instance on which to
        // show its message.
        engine::Scenes::Register(kInitScene, [] {
            engine::World::Create("UIIErrorInfoPanel").Add<screens::UIIErrorInfoPanel>();
            engine::World::Create("Init").Add<Init>();
        });
        engine::Scenes::Register(Init::kLoginScene, [] { engine::World::Create("Login"); });
    }
    // Undoes SetUp while the app still lives; the app member is destroyed after TearDown.
    void TearDown() override {
        sdk::StoreKit::Install(nullptr);
        runtime::Settings::Clear();
        ResetProcessState();
    }
    // Empties the table registry and gives the word filter an empty list. The failure tests rely
    // on this: a filter that still finds nothing shows that start-up never reached the step that
    // fills it.
    static void ResetProcessState() {
        format::TableRegistry::ResetAllForTests();
        IllegalWordsDetection::Init(std::vector<std::string>{});
    }
    // Loading a scene is a request that takes effect later, so the flush brings the init scene in
    // before the step that starts its objects. After that one step the follow-up load, if there is
    // one, has also happened.
    void EnterInitScene() {
        engine::Scenes::Load(kInitScene);
        support::HeadlessApp::FlushLoad();
        app.Step();  // the start step runs in the scene's first frame; the load at its end
    }

    support::HeadlessApp app;
};

TEST_F(StartUp, LoadsTablesAndServicesThenGoesToLogin) {
    EnterInitScene();
    EXPECT_EQ(engine::Scenes::Current(), Init::kLoginScene);
    EXPECT_FALSE(engine::App::QuitRequested());
    EXPECT_TRUE(engine::App::RunInBackground());
    EXPECT_TRUE(model::SysBasicCfg::IsInit);
    EXPECT_FALSE(model::SysBasicCfg::PingZhiColorDic.empty());  // ClientInit ran
    EXPECT_FALSE(gamedata::RoleCfgDBModel::Instance().GetList().empty());
    EXPECT_FALSE(gamedata::BadwordCfgDBModel::Instance().GetList().empty());
    // The fixture emptied the filter, so a hit here means that the words of the loaded table
    // reached it.
    EXPECT_TRUE(IllegalWordsDetection::IsExistIllegalWords("我是管理员"));
    // Three jobs with six scripts each give 18; the last test in this file walks the ids.
    EXPECT_EQ(battle::SkillHandlerManager::getInstance().Count(), 18u);

    auto* kit = sdk::StoreKit::Current();
    ASSERT_NE(kit, nullptr);
    // SetUp installs the kit without configuring it, so this state and the values below come from
    // the start-up run.
    EXPECT_TRUE(kit->Configured());
    EXPECT_EQ(kit->Config().clientId, "abcdefghij01234567");
    EXPECT_EQ(kit->Config().serviceAddress, "https://store.invalid");
    // No setting in SetUp names a region; this value is filled in without one.
    EXPECT_EQ(kit->Config().region, "mainland-china");
    EXPECT_EQ(kit->AntiAddictionGameId(), "zyxwvutsrq98765432");
    EXPECT_TRUE(kit->PlayTimeStatistics());
    EXPECT_TRUE(kit->EntryButtonVisible());
}

TEST_F(StartUp, SecondEntryReadsNothingAndGoesStraightToLogin) {
    EnterInitScene();
    // Taken before the second entry, to show that the table was neither emptied nor filled twice.
    const size_t roles = gamedata::RoleCfgDBModel::Instance().GetList().size();
    // An assets folder without any table: a second load of anything would fail.
    support::TempAssets empty;
    EnterInitScene();
    EXPECT_EQ(engine::Scenes::Current(), Init::kLoginScene);
    EXPECT_FALSE(engine::App::QuitRequested());
    EXPECT_EQ(gamedata::RoleCfgDBModel::Instance().GetList().size(), roles);
    // Still 18 and not 36 or 0: the handlers of the first entry survive the second one.
    EXPECT_EQ(battle::SkillHandlerManager::getInstance().Count(), 18u);
}

// Copies the sample tables except one, so the loader gets through nineteen and fails on the
// twentieth.
TEST_F(StartUp, MissingBadwordTableStopsAfterTheNineteenthWithFatalPopupAndExitCode) {
    // Must be read before TempAssets is created, because that object makes its own folder the
    // assets root.
    const std::filesystem::path sample = engine::Resources::Root() / "Data";
    support::TempAssets assets;
    for (const auto& entry : std::filesystem::directory_iterator(sample)) {
        if (entry.path().filename() == "BadwordCfg") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        // An iterator cannot become a uint8_t, so the braces pick the range constructor; the empty
        // pair stands for the end of the stream.
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        assets.WriteFile("Data/" + entry.path().filename().string(), bytes);
    }
    engine::Scenes::Load(kInitScene);
    // The headless run ends by itself, at the end of the first frame.
    engine::RunLimits limits;
    // A cap in case the run does not end by itself; without it a start-up that failed to quit
    // would hang the test.
    limits.frames = 50;
    EXPECT_EQ(engine::Loop::Run(limits), 1);

    EXPECT_TRUE(engine::App::QuitRequested());
    EXPECT_EQ(engine::App::ExitCode(), Init::kStartupFailedExitCode);
    // The scene is unchanged and nothing is pending, so the login scene was never asked for.
    EXPECT_EQ(engine::Scenes::Current(), kInitScene);
    EXPECT_FALSE(engine::Scenes::LoadPending());
    auto* popup = screens::UIIErrorInfoPanel::Instance();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_NE(popup->Message().find(Init::kStartupFailedText), std::string::npos);
    // The message has to name the table that is missing, not just carry the general failure text.
    EXPECT_NE(popup->Message().find("Data/BadwordCfg"), std::string::npos) << popup->Message();

    // A failure does not roll back: tables loaded before the missing one keep their rows.
    EXPECT_FALSE(gamedata::missionDBModel::Instance().GetList().empty());  // table 19
    EXPECT_TRUE(gamedata::BadwordCfgDBModel::Instance().GetList().empty());
    EXPECT_FALSE(IllegalWordsDetection::IsExistIllegalWords("我是管理员"));
    EXPECT_TRUE(model::SysBasicCfg::PingZhiColorDic.empty());
    EXPECT_EQ(battle::SkillHandlerManager::getInstance().Count(), 0u);
    // The kit from SetUp is still installed, but start-up stopped before configuring it.
    EXPECT_FALSE(sdk::StoreKit::Current()->Configured());
}

TEST_F(StartUp, BoxNamingAMissingPieceFailsTheStartUpOnceAllTablesAreIn) {
    // The sample set with one box of the item table pointing at equipment that does not exist:
    // every table still loads (box contents are checked after equipCfg, which loads later).
    const std::filesystem::path sample = engine::Resources::Root() / "Data";
    // The parser works as a cursor: GetFieldValue reads the current row, and Next moves on until
    // Eof.
    format::GameDataTableParser items;
    {
        std::ifstream in(sample / "itemCfg", std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        ASSERT_TRUE(items.Load(bytes));
    }
    // Index of the column that holds a box's contents.
    constexpr int32_t kContainItem = 7;
    tablepack::Grid grid;
    bool boxChanged = false;
    for (; !items.Eof(); items.Next()) {
        auto& row = grid.emplace_back();
        // Copies each column as it stands, so the repacked table differs from the sample in a
        // single cell.
        for (int32_t k = 0; k < items.ColumnCount(); ++k)
            row.push_back(*items.GetFieldValue(k));
        // A row counts as a filled box when column 2 reads 4 and the contents column is not empty;
        // the flag limits the change to the first such row.
        if (!boxChanged && row[2] == "4" && !row[kContainItem].empty()) {
            row[kContainItem] = "4_99999_1_100";  // no equipment row 99999
            boxChanged = true;
        }
    }
    // Without this, a sample without boxes would be packed unchanged and the checks below would
    // fail for a misleading reason.
    ASSERT_TRUE(boxChanged) << "the sample item table has no box";
    support::TempAssets assets;
    // The whole folder is copied first and the changed item table written over it afterwards; the
    // other order would restore the sample's table.
    std::filesystem::copy(
        sample, assets.Root() / "Data",
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    assets.WriteFile("Data/itemCfg", tablepack::PackGrid(grid, items.ColumnCount()));

    EnterInitScene();
    EXPECT_EQ(engine::Scenes::Current(), kInitScene);
    EXPECT_FALSE(engine::Scenes::LoadPending());
    EXPECT_TRUE(engine::App::QuitRequested());
    EXPECT_EQ(engine::App::ExitCode(), Init::kStartupFailedExitCode);
    auto* popup = screens::UIIErrorInfoPanel::Instance();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsShowing());
    // A reverse search that starts at 0 can match only at 0, so this demands that the message
    // begins with the text instead of merely containing it.
    EXPECT_EQ(popup->Message().rfind(Init::kStartupFailedText, 0), 0u) << popup->Message();
    EXPECT_NE(popup->Message().find("names a row that does not exist"), std::string::npos)
        << popup->Message();
    EXPECT_FALSE(gamedata::BadwordCfgDBModel::Instance().GetList().empty());  // all twenty loaded
    EXPECT_FALSE(IllegalWordsDetection::IsExistIllegalWords("我是管理员"));  // the steps after it did not run
    EXPECT_EQ(battle::SkillHandlerManager::getInstance().Count(), 0u);
}

// Needs no app or tables: the handlers are registered from code and live until the context is
// reset.
TEST(SkillHandlerManager, RegistersTheEighteenScriptIdsOnceAndRefusesASecondInit) {
    auto& registry = battle::SkillHandlerManager::getInstance();
    // The reference above was taken before this reset; the next check shows that the reset keeps
    // the same object and drops just its contents.
    engine::Context::Current().Reset();
    EXPECT_EQ(&registry, &battle::SkillHandlerManager::getInstance());
    ASSERT_TRUE(registry.init());
    // Ids are job * 1000 + script, so job 2 with script 3 is 2003. The seventh id of each job
    // checks the upper edge.
    for (int32_t job = 1; job <= 3; ++job) {
        for (int32_t k = 1; k <= 6; ++k)
            EXPECT_NE(registry.getSkillHandler(job * 1000 + k), nullptr) << job * 1000 + k;
        EXPECT_EQ(registry.getSkillHandler(job * 1000 + 7), nullptr);
    }
    EXPECT_EQ(registry.getSkillHandler(0), nullptr);
    EXPECT_EQ(registry.Count(), 18u);
    battle::SkillHandler* first = registry.getSkillHandler(1001);
    EXPECT_FALSE(registry.init());
    EXPECT_EQ(registry.getSkillHandler(1001), first);  // the failed second call replaced nothing
    EXPECT_EQ(registry.Count(), 18u);
    // Leaves the registry empty again for whatever test runs next in this process.
    engine::Context::Current().Reset();
}

}  // namespace
}  // namespace arpg::framework
