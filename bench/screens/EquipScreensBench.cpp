// Guards the equipment screens' targets over a full bag of 300 pieces (48 cells and 21
// extensions of 12): the bag grid's refresh (FlushBag, every part shown) in at most 3 ms,
// and the candidate popup of one part over 300 wearable pieces in at most 2 ms. Each is
// printed against a baseline of the same run over the same pieces: the grid's list
// re-rendered to the same 300 rows with each piece's equipment row looked up but no
// icon view built, and the candidates found and sorted without any row drawn.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/EquipTables.h"
#include "model/EquipEntity.h"
#include "model/GamePlayer.h"
#include "model/PlayerData.h"
#include "model/StateEntity.h"
#include "model/UserData.h"
#include "platform/engine/World.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/List.h"
#include "platform/ui/PageController.h"
#include "screens/UIBag.h"
#include "screens/UIEquipSelectPanel.h"
#include "screens/UITanChuangPanel.h"
#include "support/BenchMain.h"
#include "support/GameTables.h"
#include "support/HeadlessApp.h"

namespace {

using namespace arpg;

// Must equal the bag size that kExtensions produces, because RenderBagRowsOnly sets its row count
// from the bag size and then compares it with this number.
constexpr int32_t kPieces = 300;
constexpr int32_t kExtensions = 21;
constexpr double kFlushBagTargetMs = 3.0;
constexpr double kSelectTargetMs = 2.0;

// A hunter of level 10 with 300 level-1 pieces in the bag: every part in turn, or only
// helmets, with scores that vary.
class FullBag {
public:
    // The app member is initialized before this body runs, so everything created here already has
    // a running app. Tables are loaded first, then old user data is dropped before the new player
    // is made.
    explicit FullBag(bool helmetsOnly) {
        support::LoadGameTables();
        model::UserData::ResetForTests();
        player = &model::UserData::CreateInstance().NewGamePlayer();
        model::PlayerData& data = player->getPlayerData();
        data.MainRoleEntity.profession = 2;
        data.MainRoleEntity.level = 10;
        data.getStateEntity().setEquipBagExtendTimes(kExtensions);
        for (int32_t k = 0; k < kPieces; ++k) {
            auto piece = std::make_unique<model::EquipEntity>();
            piece->Id = 1000 + k;
            // In the mixed bag k % 10 gives parts 1 to 10, thirty pieces each.
            const int32_t part = helmetsOnly ? 1 : 1 + k % 10;
            // Both remainders come from k, so in the mixed bag a part always gets the same id: k =
            // 3 and k = 13 both give part 4 and 10404. With helmets only, the ids cycle through
            // 10101 to 10105. Part 5 has one fixed id.
            piece->equipId = part == 5 ? 10521 : 10000 + part * 100 + 1 + k % 5;
            piece->primaryAttrType = {106, 0};
            // 37 and 101 share no factor, so the first 101 pieces get distinct values from 0 to
            // 100, out of order (k = 3 gives 111 % 101 = 10). After that they repeat, so a full
            // bag also holds ties.
            piece->primaryAttrValue = {(k * 37) % 101, 0};
            data.equipEntities.push_back(std::move(piece));
        }
        engine::World::Create("UITanChuangPanel").Add<screens::UITanChuangPanel>();
    }
    // Members are destroyed after this body, so the app still exists while the user data and
    // tables are reset.
    ~FullBag() {
        model::UserData::ResetForTests();
        support::ResetGameTables();
    }
    // The destructor resets shared state, so a copy would reset it a second time, possibly under a
    // live fixture.
    FullBag(const FullBag&) = delete;
    FullBag& operator=(const FullBag&) = delete;

    support::HeadlessApp app{30};
    model::GamePlayer* player = nullptr;
};

void FlushFullBag(benchmark::State& state) {
    FullBag world(false);
    auto& bag = engine::World::Create("UIBag").Add<screens::UIBag>();
    if (!bag.IsBound()) {
        state.SkipWithError("the bag screen did not bind");
        return;
    }
    // The filter and page are set before the loop, so each timed flush does the same work.
    bag.SelectName = screens::UIBag::kAllParts;
    bag.controller->SetSelectedIndex(screens::UIBag::EquipBagSelectIndex);
    for (auto _ : state)
        bag.FlushBag();
    int32_t shown = 0;
    // The row count alone would accept blank cells, so this also requires a view holding a piece
    // for each row.
    for (const auto& [index, cell] : bag.bag_listObj.Views())
        shown += cell.IsEquip ? 1 : 0;
    if (bag.bag_listObj.Count() != kPieces || shown != kPieces)
        state.SkipWithError("the grid did not show the 300 pieces");
}

// The same list and rows, the pieces' rows looked up, no icon view.
void RenderBagRowsOnly(benchmark::State& state) {
    FullBag world(false);
    auto tree = ui::Layouts::Instantiate(screens::UIBag::kLayout);
    // The list belongs to the tree, which must stay alive as long as this pointer is used.
    auto* list = tree->FindAs<ui::List>("背包栏");
    if (!list) {
        state.SkipWithError("the bag layout has no grid");
        return;
    }
    const auto& rows = gamedata::equipCfgDBModel::Instance();
    int32_t found = 0;
    list->SetRowRenderer([&](int, ui::Widget& row) { benchmark::DoNotOptimize(&row); });
    for (auto _ : state) {
        list->SetRowCount(world.player->getPlayerData().getStateEntity().getEquipBagSize());
        // Reset on each pass, so the final check sees one pass's count and not a running total.
        found = 0;
        for (const model::EquipEntity* piece : world.player->getPlayerData().GetBagEquipEntities())
            found += rows.Get(piece->equipId) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    if (list->RowCount() != kPieces || found != kPieces) state.SkipWithError("the rows do not match the bag");
}

void ShowCandidates(benchmark::State& state) {
    FullBag world(true);
    auto& popup = engine::World::Create("UIEquipSelectPanel").Add<screens::UIEquipSelectPanel>();
    if (!popup.IsBound()) {
        state.SkipWithError("the selection popup did not bind");
        return;
    }
    for (auto _ : state) {
        // Part 1 matches the helmets-only bag. Closing is timed too, so that each Show starts from
        // a closed popup.
        popup.Show(1);
        popup.ClosePanel();
    }
    // Read after the last ClosePanel, so the list has to keep its count when closed.
    if (popup._listObj.Count() != kPieces) state.SkipWithError("the popup did not list the 300 helmets");
}

void FindCandidatesOnly(benchmark::State& state) {
    FullBag world(true);
    size_t found = 0;
    for (auto _ : state) {
        // The returned collection is a temporary, so destroying it is part of the measured time.
        found = screens::UIEquipSelectPanel::Candidates(*world.player, 1).size();
        benchmark::DoNotOptimize(found);
    }
    if (found != size_t(kPieces)) state.SkipWithError("the candidates are not the 300 helmets");
}

BENCHMARK(FlushFullBag)->Unit(benchmark::kMicrosecond);
BENCHMARK(RenderBagRowsOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(ShowCandidates)->Unit(benchmark::kMicrosecond);
BENCHMARK(FindCandidatesOnly)->Unit(benchmark::kMicrosecond);

const support::BenchReport kReport{
    "equipment screens",
    {"FlushFullBag", "RenderBagRowsOnly", "ShowCandidates", "FindCandidatesOnly"},
    [](const support::RatioReporter& reporter) {
        struct Line {
            const char* what;
            const char* ours;
            const char* baseline;
            const char* against;
            double targetMs;
        };
        // The benchmark names must match the registered functions exactly, as times are looked up
        // by name.
        const Line lines[] = {
            {"FlushBag over a full bag of 300 pieces", "FlushFullBag", "RenderBagRowsOnly",
             "the grid re-rendered to the same rows with no icon view", kFlushBagTargetMs},
            {"the selection popup over 300 candidates", "ShowCandidates", "FindCandidatesOnly",
             "finding and sorting the candidates alone", kSelectTargetMs},
        };
        int result = 0;
        for (const Line& line : lines) {
            const auto ours = reporter.Time(line.ours);
            const auto ratio = reporter.Ratio(line.ours, line.baseline);
            if (!ours || !ratio) {
                // A benchmark that was not run is passed over, but one that ran without a usable
                // time or ratio makes the result 1.
                if (reporter.Ran(line.ours)) result = 1;
                continue;
            }
            // Times are read as microseconds: 2500 becomes 2.5 ms, which meets a 3.0 ms target.
            const double ms = *ours / 1e3;
            std::printf("%s: %.3f ms (target at most %.1f ms: %s), %.2fx %s\n", line.what, ms, line.targetMs,
                        ms <= line.targetMs ? "met" : "MISSED", *ratio, line.against);
        }
        return result;
    }};

}  // namespace
