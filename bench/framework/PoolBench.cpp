// Guards the object pool's target: taking a pooled effect and giving it back costs at
// most 0.2x of spawning the same effect from its template and destroying it, measured
// in the same run on the same template (an object with a pooled component and two
// children).

#include <benchmark/benchmark.h>

#include <cstdio>

#include "framework/Pools.h"
#include "platform/engine/Templates.h"
#include "platform/engine/World.h"
#include "support/BenchMain.h"
#include "support/HeadlessApp.h"

namespace {

using namespace arpg;

constexpr const char* kTemplate = "fx/bench";
constexpr int32_t kKey = int32_t(framework::PoolEnums::PoolFxId::fx_hit);
constexpr double kTarget = 0.2;

void RegisterEffect() {
    engine::Templates::Register(kTemplate, [](engine::GameObject& root) {
        root.Add<framework::PoolFxComponent>().id = kKey;
        engine::World::Create("glow", &root.GetTransform());
        engine::World::Create("sparks", &root.GetTransform());
    });
}

void PoolTakeAndReturn(benchmark::State& state) {
    support::HeadlessApp app;
    RegisterEffect();
    engine::World::Create("pools").Add<framework::PoolFx>();
    {
        engine::BuildScope build;
        auto& r = engine::World::Create("register").Add<framework::PoolFxRegister>();
        r.poolData = {{framework::PoolEnums::PoolFxId::fx_hit, kTemplate, 4, false}};
    }
    for (auto _ : state) {
        engine::GameObject* fx = framework::PoolFxExtension::GetPool(kKey, true);
        if (!fx) {
            state.SkipWithError("the pool gave no object");
            break;
        }
        benchmark::DoNotOptimize(fx);
        framework::PoolFxExtension::SetPool(kKey, *fx);
    }
}
BENCHMARK(PoolTakeAndReturn);

void SpawnAndDestroy(benchmark::State& state) {
    support::HeadlessApp app;
    RegisterEffect();
    for (auto _ : state) {
        engine::GameObject* fx = engine::Templates::TrySpawn(kTemplate);
        if (!fx) {
            state.SkipWithError("the template spawned nothing");
            break;
        }
        benchmark::DoNotOptimize(fx);
        fx->Destroy();
        engine::World::FlushDestroys();
    }
}
BENCHMARK(SpawnAndDestroy);

const support::BenchReport kReport{
    "object pool", {"PoolTakeAndReturn", "SpawnAndDestroy"}, [](const support::RatioReporter& reporter) {
        const auto ratio = reporter.Ratio("PoolTakeAndReturn", "SpawnAndDestroy");
        if (!ratio) return 1;
        std::printf("pooled take and return: %.3fx of spawn and destroy (target <= %.1fx: %s)\n", *ratio,
                    kTarget, *ratio <= kTarget ? "met" : "MISSED");
        return 0;
    }};

}  // namespace
