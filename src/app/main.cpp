// arpg: the headless client. Reads its configuration, wires the platform
// backends, boots through the boot scene and runs the frame loop.

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/ClientConfig.h"
#include "app/ClientScenes.h"
#include "app/HeadlessPlayer.h"
#include "app/NumericOptions.h"
#include "app/PlayScript.h"
#include "app/StatusLine.h"
#include "framework/ADInit.h"
#include "framework/ModelWiring.h"
#include "net/AccountInfo.h"
#include "platform/engine/App.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Context.h"
#include "platform/engine/Loop.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scenes.h"
#include "platform/runtime/LoadError.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Settings.h"
#include "platform/sdk/LocalCredentialStore.h"
#include "platform/sdk/LocalRewardedAdverts.h"
#include "platform/sdk/LocalStoreKit.h"
#include "platform/sdk/SdkSettings.h"
#include "platform/ui/Stage.h"

namespace {

using arpg::runtime::Settings;

// Prints what the boot set, once, when the init scene is in.
void ReportBoot() {
    static bool reported = false;
    if (reported || arpg::engine::Scenes::Current() != arpg::framework::ADInit::kInitScene) return;
    reported = true;
    fmt::print("boot: scene {}, frame rate {}, content scale {:.3f} (design {}x{}, match width or height)\n",
               arpg::engine::Scenes::Current(), arpg::engine::App::TargetFrameRate(),
               arpg::ui::Stage::Main().ContentScale(), arpg::framework::ADInit::kDesignWidth,
               arpg::framework::ADInit::kDesignHeight);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"arpg: headless client of the online action RPG"};
    std::string assets;
    std::optional<std::string> config;
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    std::optional<double> speed;
    std::optional<uint64_t> seed;
    std::optional<std::string> dataDir;
    std::vector<std::string> overrides;
    std::optional<std::string> profession;
    std::optional<std::string> script;
    cli.add_option("--assets", assets, "assets folder (default: $ARPG_ASSETS or ./assets)");
    cli.add_option("--config", config, "client configuration (JSON object) merged over the defaults");
    using arpg::app::NumberCheck;
    using arpg::app::NumberRule;
    cli.add_option("--frames", frames, "stop after this many frames")->check(NumberCheck(NumberRule::Count));
    cli.add_option("--seconds", seconds, "stop after this many seconds of stepped time")
        ->check(NumberCheck(NumberRule::Duration));
    cli.add_option("--speed", speed, "times real time (0: as fast as it can)")
        ->check(NumberCheck(NumberRule::Speed));
    cli.add_option("--seed", seed, "seed of the run's random generator (default: a fresh one, printed)")
        ->check(NumberCheck(NumberRule::Seed));
    cli.add_option("--data-dir", dataDir, "user data folder (preferences)");
    cli.add_option("--profession", profession,
                   "profession of a character created on the first run: 剑客 (default), 猎手 or 法师")
        ->check([](const std::string& name) {
            return arpg::app::ProfessionId(name) != 0 ? std::string() : "expected 剑客, 猎手 or 法师";
        });
    cli.add_option("--script", script,
                   "input script the headless player plays (default: the assets' play/main.txt, when there)");
    cli.add_option("--set", overrides, "override a setting: path=value (JSON or text), repeatable");
    // A later value wins, so a wrapper's defaults can be overridden after them.
    for (CLI::Option* option : cli.get_options())
        if (option->get_expected_max() == 1) option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help exits 0; a refused command line exits 2, as a refused configuration does.
        return cli.exit(e) == 0 ? 0 : 2;
    }

    // Owns the engine's services for the run; the teardown at the end of main
    // says in which order things go.
    arpg::engine::Context engine;

    try {
        arpg::app::LoadClientConfig(config);
        for (const auto& o : overrides) {
            const auto eq = o.find('=');
            if (eq == std::string::npos || eq == 0) {
                fmt::print(stderr, "--set {}: expected path=value\n", o);
                return 2;
            }
            Settings::Set(o.substr(0, eq), o.substr(eq + 1));
        }
        arpg::app::CheckNumericSettings();
    } catch (const arpg::runtime::LoadError& e) {
        fmt::print(stderr, "{}\n", e.what());
        return 2;
    }
    // The command line wins over the file.
    if (frames) Settings::Set("run.frames", std::to_string(*frames));
    if (seconds) Settings::Set("run.seconds", fmt::format("{}", *seconds));
    if (speed) Settings::Set("run.speed", fmt::format("{}", *speed));
    if (profession) Settings::Set("play.profession", std::to_string(arpg::app::ProfessionId(*profession)));
    if (dataDir) Settings::Set("dataDir", fmt::format("\"{}\"", *dataDir));
    if (script) Settings::Set("play.script", fmt::format("\"{}\"", *script));

    if (!assets.empty()) arpg::engine::Resources::SetRoot(assets);
    const std::string userData = Settings::GetText("dataDir", arpg::app::DefaultDataDir());
    arpg::engine::Prefs::Open(userData);

    // The local stand-ins of the SDKs, configured from the client configuration.
    namespace sdk = arpg::sdk;
    sdk::RewardedAdverts::Install(
        std::make_unique<sdk::LocalRewardedAdverts>(sdk::LocalAdvertSettingsFromConfig()));
    sdk::StoreKit::Install(
        std::make_unique<sdk::LocalStoreKit>(sdk::LocalStoreKitSettingsFromConfig(userData)));
    sdk::CredentialStore::Install(std::make_unique<sdk::LocalCredentialStore>(userData));
    arpg::net::AccountInfo::SetCredentialStore(sdk::CredentialStore::Current());

    const uint64_t runSeed =
        seed ? *seed : uint64_t(Settings::GetInt("run.seed", int64_t(std::random_device{}())));
    arpg::runtime::Random::Seed(runSeed);
    fmt::print("seed {}\n", runSeed);

    // The script is read whole before the first frame: a bad line ends the run here.
    const std::string scriptFile = Settings::GetText("play.script", "");
    const std::filesystem::path playFile = scriptFile.empty()
                                               ? arpg::engine::Resources::Root() / arpg::app::kDefaultScript
                                               : std::filesystem::path(scriptFile);
    if (!scriptFile.empty() || std::filesystem::exists(playFile)) {
        try {
            arpg::app::PlayScript::Load(playFile, arpg::app::ProfessionName(arpg::app::ChosenProfession()));
        } catch (const arpg::runtime::LoadError& e) {
            fmt::print(stderr, "{}\n", e.what());
            return 2;
        }
    }

    arpg::engine::RunLimits limits;
    if (Settings::Has("run.frames")) limits.frames = Settings::GetInt("run.frames");
    if (Settings::Has("run.seconds")) limits.seconds = Settings::GetNumber("run.seconds");
    limits.speed = Settings::GetNumber("run.speed", 0.0);

    arpg::framework::ModelWiring::Install();
    arpg::app::RegisterClientScenes();
    arpg::engine::Loop::SetAfterFrame([] {
        ReportBoot();
        arpg::app::PlayScript::AfterFrame();
        arpg::app::StatusLine::AfterFrame();
    });
    arpg::engine::Scenes::Load(arpg::app::kBootScene);
    const int64_t ran = arpg::engine::Loop::Run(limits);
    fmt::print("ran {} frames, {:.2f} s of game time\n", ran, arpg::engine::Clock::Time());
    const int exitCode = arpg::app::FinishRun();

    // Teardown, in this order, while the logger and every other static of the
    // process still stand (they go only after main returns):
    //   1. the engine: its objects first, the network dispatcher among them,
    //      which closes the sockets and joins their threads (a handshake still
    //      under way can no longer log or queue anything); then the singletons'
    //      resets, then the other services, the preference file closed last
    //      but one;
    //   2. the SDK stand-ins, which the objects used until they went.
    arpg::app::PlayScript::Reset();
    engine.Reset();
    arpg::net::AccountInfo::SetCredentialStore(nullptr);
    sdk::CredentialStore::Install(nullptr);
    sdk::StoreKit::Install(nullptr);
    sdk::RewardedAdverts::Install(nullptr);
    return exitCode;
}
