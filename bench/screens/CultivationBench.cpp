// Guards the cultivation screen's targets: one full all-parts enhance pass (ten requests and
// their replies, the client's screen, dispatcher and battle against the bundled server on
// loopback) takes at most 50 ms of wall time, printed against the same ten requests sent
// back to back by a bare connection to the same server; and refreshing the refining tab
// with 300 bag pieces takes at most 3 ms, printed against reading the same pieces' rows,
// texts and scores without drawing them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/GameManage2d.h"
#include "battle/HeadlessBattle.h"
#include "gamedata/EquipTables.h"
#include "model/GameUtil.h"
#include "model/ItemEntity.h"
#include "model/SysBasicCfg.h"
#include "net/AccountInfo.h"
#include "platform/engine/Loop.h"
#include "platform/ui/Stage.h"
#include "protocol/EquipMessages.h"
#include "protocol/GameRequests.h"
#include "screens/ClientOnServer.h"
#include "screens/GameScreens.h"
#include "screens/UIXiuXing.h"
#include "server/Protocol.h"
#include "support/BenchMain.h"
#include "support/BenchTiming.h"
#include "support/LoopbackPeer.h"

namespace {

using namespace arpg;
using model::SysBasicCfg;

constexpr double kPassTargetMs = 50.0;
constexpr double kRefreshTargetMs = 3.0;
constexpr int kBagPieces = 300;
constexpr uint64_t kSeed = 20261231;
constexpr uint32_t kEnhance = 100022;
// Shipped rows that can be refined: two to four slots.
constexpr int32_t kRefinable[] = {10103, 10104, 10105, 10513, 10514};

void Stock(model::PlayerData& data, int32_t item, int64_t count) {
    if (model::ItemEntity* stack = data.getItemByItemId(item)) {
        stack->itemCount = count;
    } else {
        data.addItemEntity(std::make_unique<model::ItemEntity>(item, count));
    }
}

// The client and the server, made once for the pass and its baseline.
struct PassWorld {
    battle::replay::HeadlessBattle battle{kSeed};
    std::unique_ptr<screens::ClientOnServer> session;
    std::string error;

    PassWorld() {
        if (!battle.Ok()) {
            error = battle.Error();
            return;
        }
        session = std::make_unique<screens::ClientOnServer>("bench-pass", "强化剑客", 1);
        if (!session->Ok() || !session->Change([](model::GamePlayer& player) {
                model::PlayerData& data = player.getPlayerData();
                Stock(data, SysBasicCfg::CoinId, 2'000'000'000);
                Stock(data, SysBasicCfg::EnHanceItemId, 1'000'000);
            }) ||
            !session->Enter()) {
            error = session->error;
            return;
        }
        screens::AddGameScreens();
        if (!screens::UIXiuXing::Instance() || !screens::UIXiuXing::Instance()->IsBound())
            error = "the cultivation screen did not bind";
    }
};

std::optional<double> passMs;
std::optional<double> aloneMs;

// The same ten requests, each sent when the one before was answered, by a bare connection
// of the same account; best wall seconds of `runs`, or an error.
std::optional<double> RequestsAlone(PassWorld& world, int runs, std::string& error) {
    support::LoopbackPeer peer;
    if (!peer.Connect(world.session->server.GamePort(), server::protocol::kNodeGameServer)) {
        error = "no connection";
        return std::nullopt;
    }
    transport::QvNwkPacket enter(transport::NPT_REQUEST);
    enter.SetPacketID(server::Id(server::GameProtocol::EVENT_MGS_VALIDATE_LOGIN_TOKEN));
    protocol::WriteTokenCheck(enter, {.token = net::AccountInfo::Token, .version = 20261231});
    auto entered = peer.Request(std::move(enter));
    if (!entered || entered->GetPacketResult() != server::protocol::kResultOk) {
        error = "the token check failed";
        return std::nullopt;
    }
    std::optional<double> best;
    for (int run = 0; run < runs; ++run) {
        const auto t0 = std::chrono::steady_clock::now();
        for (const int32_t part : screens::UIXiuXing::kPartOrder) {
            transport::QvNwkPacket request(transport::NPT_REQUEST);
            request.SetPacketID(kEnhance);
            protocol::WriteEnhance(request, part);
            auto reply = peer.Request(std::move(request));
            if (!reply || reply->GetPacketResult() != server::protocol::kResultOk) {
                error = "an enhance went unanswered";
                return std::nullopt;
            }
        }
        const double took = support::SecondsSince(t0);
        best = best ? std::min(*best, took) : took;
    }
    return best;
}

// One pass from the tap to the reply that ends it, each iteration; then the baseline as
// many times on the same server. Frames wait for the network only while no request is on
// its way from the battle's 0.1 s delay.
void EnhancePass(benchmark::State& state) {
    PassWorld world;
    if (!world.error.empty()) {
        state.SkipWithError(world.error.c_str());
        return;
    }
    auto* screen = screens::UIXiuXing::Instance();
    auto* manager = battle::GameManage2d::Instance();
    screen->OpenPanel();
    std::optional<double> best;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        screen->OnEnhanceAllPart();
        const auto end = t0 + std::chrono::seconds(10);
        while (screen->Is_Enhance_AllPart && std::chrono::steady_clock::now() < end) {
            engine::Loop::Frame();
            if (!manager->IsRoutineRunning("Enumerator_EnHance"))
                world.session->hub->EventQueue().WaitForEvents(std::chrono::milliseconds(1));
        }
        const double took = support::SecondsSince(t0);
        if (screen->Is_Enhance_AllPart || screen->Enhance_AllPart != 1) {
            state.SkipWithError("the pass did not end after ten replies");
            return;
        }
        state.SetIterationTime(took);
        best = best ? std::min(*best, took) : took;
    }
    std::string error;
    const auto alone = RequestsAlone(world, int(state.iterations()), error);
    if (!alone) {
        state.SkipWithError(error.c_str());
        return;
    }
    passMs = *best * 1000.0;
    aloneMs = *alone * 1000.0;
}

BENCHMARK(EnhancePass)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// ---------------------------------------------------------------- the refining tab

struct RefineWorld {
    battle::replay::HeadlessBattle battle{kSeed};
    std::string error;

    RefineWorld() {
        if (!battle.Ok()) {
            error = battle.Error();
            return;
        }
        model::PlayerData& data = model::UserData::Instance()->GamePlayer->getPlayerData();
        data.equipEntities.clear();
        for (int i = 0; i < kBagPieces; ++i) {
            auto piece = std::make_unique<model::EquipEntity>();
            piece->Id = 9000 + i;
            piece->equipId = kRefinable[i % std::size(kRefinable)];
            piece->primaryAttrType = {106, 0};
            piece->primaryAttrValue = {8 + i % 5, 0};
            piece->secondaryAttrType = {1, 2, 3, 4};
            piece->secondaryAttrValue = {2, 3, 4, 5};
            piece->addAttrType = {1, 2, 0, 0};
            piece->addAttrValue = {30 + i % 70, 95, 0, 0};
            data.equipEntities.push_back(std::move(piece));
        }
        screens::AddGameScreens();
        auto* screen = screens::UIXiuXing::Instance();
        if (!screen || !screen->IsBound()) {
            error = "the cultivation screen did not bind";
            return;
        }
        screen->OpenXiLianPanel(data.equipEntities.front().get());
        if (screen->bags.Count() != kBagPieces) error = "the refining list does not hold every piece";
    }
};

std::optional<double> refreshMs;
std::optional<double> readMs;

// What the refresh reads of the same pieces, without a widget: the rows, names, texts and
// scores. Wall seconds.
double ReadRefinePieces() {
    model::GamePlayer& player = *model::UserData::Instance()->GamePlayer;
    const auto& table = gamedata::equipCfgDBModel::Instance();
    const auto t0 = std::chrono::steady_clock::now();
    size_t chars = 0;
    for (model::EquipEntity* piece : player.getPlayerData().GetBagEquipEntities()) {
        const auto* row = table.Get(piece->equipId);
        if (!row || row->AddAttCount == 0) continue;
        chars += row->name.size() + std::to_string(row->getLevel()).size() +
                 model::GameUtil::NumberToString(piece->getScore(player.getLevel())).size();
    }
    model::EquipEntity& shown = *player.getPlayerData().equipEntities.front();
    for (const std::string& text : shown.GetExList())
        chars += text.size();
    benchmark::DoNotOptimize(chars);
    return support::SecondsSince(t0);
}

// The refresh each iteration, then the baseline as many times, in the same world.
void RefreshRefineTab(benchmark::State& state) {
    RefineWorld world;
    if (!world.error.empty()) {
        state.SkipWithError(world.error.c_str());
        return;
    }
    auto* screen = screens::UIXiuXing::Instance();
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        screen->FlushXiLian();
        const double took = support::SecondsSince(t0);
        state.SetIterationTime(took);
        total += took;
    }
    if (screen->bags.Count() != kBagPieces) {
        state.SkipWithError("the refining list lost pieces");
        return;
    }
    double read = 0;
    for (int64_t i = 0; i < int64_t(state.iterations()); ++i)
        read += ReadRefinePieces();
    refreshMs = total * 1000.0 / double(state.iterations());
    readMs = read * 1000.0 / double(state.iterations());
}

BENCHMARK(RefreshRefineTab)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

const support::BenchReport kCultivationReport{
    "cultivation screen", {"EnhancePass", "RefreshRefineTab"}, [](const support::RatioReporter& r) {
        int result = 0;
        if (passMs && aloneMs && *aloneMs > 0) {
            std::printf(
                "one enhance pass of ten requests on loopback: %.2f ms best of ten (target at most %.0f ms: "
                "%s), "
                "%.2fx the same ten requests sent alone (%.2f ms)\n",
                *passMs, kPassTargetMs, *passMs <= kPassTargetMs ? "met" : "MISSED", *passMs / *aloneMs,
                *aloneMs);
        } else if (r.Ran("EnhancePass")) {
            result = 1;
        }
        if (refreshMs && readMs && *readMs > 0) {
            std::printf(
                "refining tab refresh with %d bag pieces: %.3f ms (target at most %.0f ms: %s), %.2fx "
                "reading the "
                "same pieces alone (%.3f ms)\n",
                kBagPieces, *refreshMs, kRefreshTargetMs, *refreshMs <= kRefreshTargetMs ? "met" : "MISSED",
                *refreshMs / *readMs, *readMs);
        } else if (r.Ran("RefreshRefineTab")) {
            result = 1;
        }
        return result;
    }};

}  // namespace
