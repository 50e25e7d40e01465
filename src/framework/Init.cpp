#include "framework/Init.h"

#include <chrono>
#include <exception>
#include <string>

#include <fmt/format.h>

#include "battle/BattleTemplates.h"
#include "battle/FighterParts.h"
#include "battle/SkillHandlerManager.h"
#include "framework/IllegalWordsDetection.h"
#include "framework/StoreKitManage.h"
#include "gamedata/StartupTables.h"
#include "model/SysBasicCfg.h"
#include "platform/engine/App.h"
#include "platform/engine/Scenes.h"
#include "platform/runtime/LoadError.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Numbers.h"
#include "screens/UIIErrorInfoPanel.h"

namespace arpg::framework {

void Init::OnStart() {
    // The constants and tables are loaded once per process: loading a table a
    // second time would fail on its first row's id.
    if (model::SysBasicCfg::IsInit) {
        engine::Scenes::Load(kLoginScene);
        return;
    }
    try {
        RunStartup();
    } catch (const std::exception& e) {
        runtime::LogError("start-up failed, the login scene is not loaded: {}", e.what());
        if (auto* popup = screens::UIIErrorInfoPanel::Instance())
            popup->OpenPanel(fmt::format("{0}\n{1}", kStartupFailedText, e.what()));
        engine::App::Quit(kStartupFailedExitCode);
        return;
    }
    engine::Scenes::Load(kLoginScene);
}

void Init::RunStartup() {
    // The headless UI plays no interface sounds of its own, so there is nothing
    // to switch off here.
    engine::App::SetRunInBackground(true);
    model::SysBasicCfg::Init();
    // In this order: later tables look up earlier ones while they build their indexes.
    // Each table is logged as it loads, so the log of a failed start-up shows how far it got.
    const auto started = std::chrono::steady_clock::now();
    const auto loaded = gamedata::LoadStartupTables([](const gamedata::LoadedTable& table) {
        runtime::LogInfo("table {:<18} {:>5} rows", table.name, table.rows);
    });
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    runtime::LogInfo("start-up: {} config tables loaded in {} ms", loaded.size(),
                     runtime::FormatFixed(ms, 1));
    // Box contents may name equipment, which loads after the items: the references between
    // tables are checked only now that every table is in. Each miss has been logged.
    if (!gamedata::CheckStartupTables()) {
        throw runtime::LoadError("config tables: a cell names a row that does not exist (see the log)");
    }
    IllegalWordsDetection::Init();
    model::SysBasicCfg::ClientInit();
    battle::SkillHandlerManager::getInstance().init();
    // The battle's templates read the tables' paths only when they spawn, but a file that
    // does not load is a start-up failure like a table that does not. The AIs, the attack
    // controller, the camera and the floating numbers are parts its entries name.
    battle::RegisterFighterParts();
    battle::BattleTemplates::Load();
    StoreKitManage::Init();
}

}  // namespace arpg::framework
