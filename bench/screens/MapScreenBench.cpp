// Guards the map screen's refresh: over a map table of 100 chapter maps and 60 challenge
// floors of the player's profession, opening the screen and paging through every chapter
// and every floor page costs at most 2 ms per refresh. The baseline, in the same run,
// writes the same end state of each refresh (every text, picture and visibility of the
// screen's widgets, taken from a pass of the screen itself) into the same widgets: what
// the refresh shows without the rules that work it out.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/HeadlessBattle.h"
#include "gamedata/mapDBModel.h"
#include "model/GamePlayer.h"
#include "model/StateEntity.h"
#include "model/UserData.h"
#include "platform/engine/Context.h"
#include "platform/runtime/AssetFolder.h"
#include "platform/ui/Loader.h"
#include "platform/ui/TextField.h"
#include "screens/GameScreens.h"
#include "screens/UIPVE.h"
#include "support/BenchMain.h"
#include "support/TableFixtures.h"

namespace {

using namespace arpg;

constexpr double kTargetMs = 2.0;
constexpr int32_t kMaps = 100;
constexpr int32_t kFloors = 60;
constexpr uint64_t kSeed = 20261231;
constexpr const char* kMapHeader =
    "Id\tname\ticon\tnextMapId\tbossShuaXinCount\tbossId\tmonsterIds\tcountWeight\tdropItems\tdropItems2"
    "\tbossDropItems\tbossDropItems2\tfirstDropItems\tsecondDropItems\tmaxBattleLevel\tLevelRange\tdropRate"
    "\tmaxFightTimes\tcoinDrop\texpDrop\trecommendLevel\tmapGroup\tlimitPower\tlimitLevel\tdependMap"
    "\tTiaoZanChenshu\n";

// 100 chapter maps from id 1 and 60 floors of `group`, nine to a level tier, with the
// shipped tables' monsters and drops.
std::string MapTable(int32_t group) {
    std::string tsv = kMapHeader;
    for (int32_t n = 1; n <= kMaps; ++n) {
        tsv += fmt::format(
            "{0}\t地图{0}\tmap_1\t{1}\t20\t19001\t10001_40,10002_30\t1_60,2_30\t1_1002_12_"
            "10000\t\t\t\t\t\t11\t1-7"
            "\t2000\t0\t12\t24\t1\t0\t{2}\t0\t0\t0\n",
            n, n + 1, n * 100);
    }
    for (int32_t f = 1; f <= kFloors; ++f) {
        tsv += fmt::format(
            "{0}\t试炼{1}层\ttiaozhan\t0\t0\t29001\t29001_100\t\t1_1002_600_10000,3_60001_1_10000\t3_60001_2_"
            "10000"
            "\t\t\t1_1001_25_10000,3_500002_1_10000\tnone\t0\t\t0\t1\t0\t0\t30\t{2}\t{3}\t{4}\t0\t{1}\n",
            5000 + f, f, group, f * 100, 30 + 10 * ((f - 1) / screens::UIPVE::kFloorsPerPage));
    }
    return tsv;
}

// The shipped field with the bench's map table in place of the shipped one, the player on
// chapter 1 with every map and floor passed, and the map screen bound; null with `error`.
struct Field {
    explicit Field(std::string& error) : battle(kSeed) {
        if (!battle.Ok()) {
            error = battle.Error();
            return;
        }
        model::GamePlayer& player = *model::UserData::Instance()->GamePlayer;
        {
            support::TempAssets temp;
            temp.WriteTable("map", MapTable(player.getProf()));
            auto& table = gamedata::mapDBModel::Instance();
            table.UnLoadData();
            table.eliteMaps.clear();
            table.eliteMaps2.clear();
            (void)table.LoadData(runtime::AssetFolder(temp.Root()));
        }
        model::StateEntity& state = player.getPlayerData().getStateEntity();
        state.PassMapId = kMaps;
        state.setCurBattleMap(1);
        state.TiaoZanMapId = kFloors;
        state.TiaoZhanDayTimes = 5;
        screens::AddGameScreens();
        screen = screens::UIPVE::Instance();
        if (!screen || !screen->IsBound()) {
            error = "the map screen did not bind";
            screen = nullptr;
        }
    }
    // The screens hold rows of this field's map table: they go with it, before its tables.
    ~Field() { engine::Context::Current().Reset(); }
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    battle::replay::HeadlessBattle battle;
    screens::UIPVE* screen = nullptr;
};

// The refreshes of one round: open on chapter 1, page to the last chapter, switch to the
// floors (the player's floor is on the last page), page to the first, back to the maps.
std::vector<std::function<void(screens::UIPVE&)>> Round() {
    std::vector<std::function<void(screens::UIPVE&)>> steps;
    steps.emplace_back([](screens::UIPVE& s) { s.OpenPanel(); });
    for (int32_t c = 1; c <= kMaps / screens::UIPVE::kMapsPerChapter; ++c)
        steps.emplace_back([](screens::UIPVE& s) { s.OnClickNextPage(); });
    steps.emplace_back([](screens::UIPVE& s) { s.OnClickTiaoZhanTab(); });
    for (int32_t p = 1; p < (kFloors + 8) / screens::UIPVE::kFloorsPerPage; ++p)
        steps.emplace_back([](screens::UIPVE& s) { s.OnClickPrePage(); });
    steps.emplace_back([](screens::UIPVE& s) { s.OnClickMapTab(); });
    return steps;
}

// Where the round must end: the last chapter shown before the switch, floor page 1 after.
bool RoundEndsRight(const screens::UIPVE& s) {
    return s.IsOpen() && s._mapPageIndexMax == kMaps / 5 + 1 && s.Tiaozhan_mapPageIndex == 1 &&
           s.Tiaozhan_mapPageIndexMax == (kFloors + 8) / 9 && s._mapPageIndex == 1;
}

// What a refresh leaves on the screen: each text, picture and visibility of its widgets.
struct Shown {
    std::vector<std::pair<ui::TextField*, std::string>> texts;
    std::vector<std::pair<ui::Loader*, std::string>> pictures;
    std::vector<std::pair<ui::Widget*, bool>> visible;
};
void Take(ui::Widget& w, Shown& out) {
    if (auto* text = w.As<ui::TextField>()) out.texts.emplace_back(text, text->Text());
    if (auto* picture = w.As<ui::Loader>()) out.pictures.emplace_back(picture, picture->Url());
    out.visible.emplace_back(&w, w.Visible());
    for (std::size_t i = 0; i < w.ChildCount(); ++i)
        Take(w.ChildAt(i), out);
}
void Put(const Shown& shown) {
    for (const auto& [text, value] : shown.texts)
        text->SetText(value);
    for (const auto& [picture, value] : shown.pictures)
        picture->SetUrl(value);
    for (const auto& [widget, value] : shown.visible)
        widget->SetVisible(value);
}

std::optional<double> msPerRefresh;
std::size_t refreshesPerRound = 0;

void RefreshMapScreen(benchmark::State& state) {
    std::string error;
    Field field(error);
    if (!field.screen) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto steps = Round();
    refreshesPerRound = steps.size();
    double total = 0.0;
    for (auto _ : state) {
        field.screen->ClosePanel();
        const auto t0 = std::chrono::steady_clock::now();
        for (const auto& step : steps)
            step(*field.screen);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (!RoundEndsRight(*field.screen)) {
            state.SkipWithError("the round did not page through every chapter and floor page");
            return;
        }
        state.SetIterationTime(took);
        total += took;
    }
    msPerRefresh = total * 1000.0 / double(state.iterations()) / double(steps.size());
}

void WriteTheSameStates(benchmark::State& state) {
    std::string error;
    Field field(error);
    if (!field.screen) {
        state.SkipWithError(error.c_str());
        return;
    }
    // One pass of the screen itself gives each refresh's end state.
    std::vector<Shown> states;
    field.screen->ClosePanel();
    for (const auto& step : Round()) {
        step(*field.screen);
        Take(field.screen->panel->Root(), states.emplace_back());
    }
    if (!RoundEndsRight(*field.screen)) {
        state.SkipWithError("the round did not page through every chapter and floor page");
        return;
    }
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (const Shown& shown : states)
            Put(shown);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
}

BENCHMARK(RefreshMapScreen)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(WriteTheSameStates)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

const support::BenchReport kReport{
    "map screen", {"RefreshMapScreen", "WriteTheSameStates"}, [](const support::RatioReporter& r) {
        const auto ratio = r.Ratio("RefreshMapScreen", "WriteTheSameStates");
        if (!msPerRefresh || !ratio) return r.Ran("RefreshMapScreen") ? 1 : 0;
        std::printf(
            "map screen over %d maps and %d floors, opened and paged (%zu refreshes a round): %.4f ms per "
            "refresh (target at most %.1f ms: %s), %.2fx writing the same widget states alone\n",
            kMaps, kFloors, refreshesPerRound, *msPerRefresh, kTargetMs,
            *msPerRefresh <= kTargetMs ? "met" : "MISSED", *ratio);
        return *msPerRefresh <= kTargetMs ? 0 : 1;
    }};

}  // namespace
