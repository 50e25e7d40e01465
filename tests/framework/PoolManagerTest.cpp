/*
 * Checks the life of pooled effect objects: a register fills the pool when it wakes, objects are
 * taken and given back by key, and a timer returns those that carry a pool component. Taking an
 * object removes it from the pool, so the pooled count covers idle objects only. The pool has to
 * exist before a register wakes, and the register's entries before that too. Destroying the
 * register takes its keys out of the pool again.
 */
#include "framework/Pools.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Templates.h"
#include "platform/engine/World.h"
#include "support/HeadlessApp.h"
#include "support/LogLines.h"

namespace arpg::framework {
namespace {

using Fx = PoolEnums::PoolFxId;
// The pool functions take plain integers as keys, so the enum values are converted once here.
constexpr int32_t kHit = int32_t(Fx::fx_hit);
constexpr int32_t kSmoke = int32_t(Fx::fx_smoke);

// Sets up two kinds of object: hits, which return by themselves after 0.5 s, and smoke, which
// stays out until somebody gives it back.
class Pools : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Templates::Register("fx/hit", [](engine::GameObject& root) {
            auto& pooled = root.Add<PoolFxComponent>();
            pooled.id = kHit;
            pooled.duration = 0.5f;
        });
        engine::Templates::Register("fx/smoke", [](engine::GameObject&) {});
        engine::World::Create("pools").Add<PoolFx>();
    }

    // Each entry lists key, template, number of copies to make at once and whether more may be
    // made later: two hits and no more, and no smoke at first but as much as is asked for.
    PoolFxRegister& AddRegister() {
        engine::BuildScope build;  // the entries are in place before it wakes
        auto& r = engine::World::Create("register").Add<PoolFxRegister>();
        r.poolData = {{Fx::fx_hit, "fx/hit", 2, false}, {Fx::fx_smoke, "fx/smoke", 0, true}};
        return r;
    }

    // Dereferences the instance without a check, so it is valid only while the pool made in SetUp
    // exists.
    [[nodiscard]] static PoolFx& Pool() { return *PoolFx::Instance(); }

    support::HeadlessApp app{16};  // 0.0625 s frames: a 0.5 s duration is eight
};

// The second argument of GetPool decides whether the object comes out active; the copies
// themselves wait inactive under the register's object.
TEST_F(Pools, AWakingRegisterFillsThePoolWithInactiveCopies) {
    AddRegister();
    EXPECT_EQ(Pool().RegisterCount(), 1);
    EXPECT_EQ(Pool().PooledCount(kHit), 2u);
    engine::GameObject* first = PoolFxExtension::GetPool(kHit, true);
    engine::GameObject* second = PoolFxExtension::GetPool(kHit, false);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_FALSE(second->ActiveSelf());
    EXPECT_EQ(first->GetTransform().Parent(), &engine::World::FindByName("register")->GetTransform());
    // Used up, and the entry may not grow.
    EXPECT_EQ(PoolFxExtension::GetPool(kHit, true), nullptr);
}

TEST_F(Pools, AnExpandableEntryMakesACopyOnDemand) {
    AddRegister();
    EXPECT_EQ(Pool().PooledCount(kSmoke), 0u);
    engine::GameObject* a = PoolFxExtension::GetPool(kSmoke, true);
    engine::GameObject* b = PoolFxExtension::GetPool(kSmoke, true);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(Pool().PooledCount(kSmoke), 0u);  // not pooled until given back
}

// Giving the same object back twice must store it once. With two places in the pool, the next two
// takers would share one object.
TEST_F(Pools, AReturnedObjectIsReusedAndPooledOnce) {
    AddRegister();
    engine::GameObject* smoke = PoolFxExtension::GetPool(kSmoke, true);
    PoolFxExtension::SetPool(kSmoke, *smoke);
    PoolFxExtension::SetPool(kSmoke, *smoke);
    EXPECT_FALSE(smoke->ActiveSelf());
    EXPECT_EQ(Pool().PooledCount(kSmoke), 1u);
    EXPECT_EQ(PoolFxExtension::GetPool(kSmoke, true), smoke);
    EXPECT_TRUE(smoke->ActiveSelf());
}

// 0.5 s / 0.0625 s = 8 frames: after seven the hit is still out, the eighth returns it. The ten
// idle frames at the end show that the timer does not fire again.
TEST_F(Pools, APooledObjectGivesItselfBackAfterItsDuration) {
    AddRegister();
    engine::GameObject* hit = PoolFxExtension::GetPool(kHit, true);
    app.Step(7);
    EXPECT_TRUE(hit->ActiveSelf());
    EXPECT_EQ(Pool().PooledCount(kHit), 1u);
    app.Step();
    EXPECT_FALSE(hit->ActiveSelf());
    EXPECT_EQ(Pool().PooledCount(kHit), 2u);
    app.Step(10);
    EXPECT_EQ(Pool().PooledCount(kHit), 2u);
}

// Each take has to start a full duration. A timer left over from the first take would switch the
// object off five frames into the second one.
TEST_F(Pools, GivingBackEarlyStopsTheTimerAndTakingAgainRestartsIt) {
    AddRegister();
    engine::GameObject* hit = PoolFxExtension::GetPool(kHit, true);
    app.Step(3);
    PoolFxExtension::SetPool(kHit, *hit);
    // The other copy first, then this one again, at 3 frames in.
    engine::GameObject* other = PoolFxExtension::GetPool(kHit, false);
    ASSERT_NE(other, hit);
    // The pool hands out the longest waiting object first: the returned hit queued up behind the
    // other copy, so it comes second.
    ASSERT_EQ(PoolFxExtension::GetPool(kHit, true), hit);
    app.Step(7);  // 10 frames since the first take: the first timer would have run
    EXPECT_TRUE(hit->ActiveSelf());
    // The eighth frame since the second take, when the new timer runs out.
    app.Step();
    EXPECT_FALSE(hit->ActiveSelf());
}

// With false the key's objects are merely forgotten and live on, which is why kept can be given
// back afterwards. With true, those pooled at that moment are destroyed.
TEST_F(Pools, RemovingAKeyDestroysItsObjectsOnlyWhenAsked) {
    AddRegister();
    // A Ref reads as null once its object is destroyed, where a plain pointer would dangle.
    const engine::Ref<engine::GameObject> kept = PoolFxExtension::GetPool(kHit, false);
    const engine::Ref<engine::GameObject> other = PoolFxExtension::GetPool(kHit, false);
    PoolFxExtension::SetPool(kHit, *kept);
    PoolFxExtension::RemovePoolKeyExtension(kHit, false);
    EXPECT_EQ(Pool().PooledCount(kHit), 0u);
    PoolFxExtension::SetPool(kHit, *kept);
    PoolFxExtension::RemovePoolKeyExtension(kHit, true);
    // Destruction takes effect with the frame, so the references are read after a step.
    app.Step();
    EXPECT_EQ(kept.Get(), nullptr);
    EXPECT_NE(other.Get(), nullptr);  // not pooled under the key any more
    EXPECT_EQ(Pool().PooledCount(kHit), 0u);
}

// The register is also what makes new copies. Once it is gone, even the smoke entry that could
// grow without limit gives null.
TEST_F(Pools, ADestroyedRegisterLeavesThePoolWithoutItsKeys) {
    PoolFxRegister& r = AddRegister();
    r.Object().Destroy();
    app.Step();
    EXPECT_EQ(Pool().RegisterCount(), 0);
    EXPECT_EQ(Pool().PooledCount(kHit), 0u);
    EXPECT_EQ(PoolFxExtension::GetPool(kSmoke, true), nullptr);
}

// Two separate causes of a null result, each with its own log line: the pool exists but no
// register knows the key, or the scene has no pool of that kind.
TEST_F(Pools, ALookupWithoutAPoolOrARegisterGivesNull) {
    AddRegister();
    const support::LogLines log;
    EXPECT_EQ(PoolFxExtension::GetPool(int32_t(Fx::fx_gold), true), nullptr);  // no register knows it
    EXPECT_TRUE(log.Has("pool: no register makes objects of key " + std::to_string(int32_t(Fx::fx_gold))));
    const int32_t box = int32_t(PoolEnums::PoolGlobalId::Box);
    EXPECT_EQ(PoolGlobalExtension::GetPool(box, true), nullptr);
    EXPECT_TRUE(log.Has("pool: no pool in the scene to take key " + std::to_string(box)));
    engine::GameObject& loose = engine::World::Create("loose");
    PoolGlobalExtension::SetPool(1, loose);  // no global pool: nothing happens
    // Giving an object back normally switches it off, so an object that is still active was not
    // touched.
    EXPECT_TRUE(loose.ActiveSelf());
}

}  // namespace
}  // namespace arpg::framework
