/*
 * Checks spawning objects from factories registered under a path. Spawn runs the factory on a new
 * root and wakes the components only afterwards, which Probe detects by reading the Animator that
 * is added after it. The remaining tests cover unknown paths and a factory that throws.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Templates.h"
#include "platform/engine/World.h"
#include "platform/runtime/LoadError.h"
#include "support/HeadlessApp.h"

namespace arpg::engine {
namespace {

class Probe : public Component {
public:
    // Tells three outcomes apart: -1 means it never woke, 0 that it woke with no Animator, and
    // 0.75 that it woke after the factory had finished.
    float seenLength = -1.0f;
    void OnCreate() override { seenLength = Get<Animator>() ? Get<Animator>()->StateLength("attack") : 0.0f; }
};

class TemplateSpawns : public ::testing::Test {
protected:
    void SetUp() override {
        Templates::Register("qelt/juese/guaiwu/Guai/12", [](GameObject& root) {
            root.SetTag("Enemy");
            root.Add<Probe>();  // wakes after the factory: sees the animator set up below
            root.Add<Animator>().SetStateLength("attack", 0.75f);
            World::Create("hp-bar", &root.GetTransform()).SetTag("Enemy");
        });
    }
    // The registry is shared by all tests, so factories added here must not stay behind.
    void TearDown() override { Templates::ClearRegistry(); }
    support::HeadlessApp app;
};

TEST_F(TemplateSpawns, SpawnBuildsTheTemplateAndWakesAfterTheFactory) {
    GameObject& m = Templates::Spawn("qelt/juese/guaiwu/Guai/12", Vec3{2, 3, 0});
    // The object is named after the last part of the path. The two Enemy tags counted below are
    // the root and its hp-bar child.
    EXPECT_EQ(m.Name(), "12");
    EXPECT_EQ(m.GetTransform().Position(), (Vec3{2, 3, 0}));
    EXPECT_FLOAT_EQ(m.Get<Probe>()->seenLength, 0.75f);
    EXPECT_EQ(World::FindAllByTag("Enemy").size(), 2u);
}

TEST_F(TemplateSpawns, UnknownPathFailsWithALoadErrorNamingIt) {
    try {
        Templates::Spawn("FX_new/FX_Prefab/missing");
        FAIL() << "no error";
    } catch (const runtime::LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("FX_new/FX_Prefab/missing"), std::string::npos);
    }
    EXPECT_EQ(Templates::TrySpawn("FX_new/FX_Prefab/missing"), nullptr);
    EXPECT_TRUE(World::Objects().empty());
}

TEST_F(TemplateSpawns, FactoryFailureLeavesNoHalfBuiltObject) {
    Templates::Register("broken", [](GameObject& root) {
        root.Add<Probe>();
        throw std::runtime_error("bad part");
    });
    EXPECT_THROW(Templates::Spawn("broken"), runtime::LoadError);
    // Destroys are deferred, so the abandoned root must be flushed out before the world can be
    // counted as empty.
    World::FlushDestroys();
    EXPECT_TRUE(World::Objects().empty());
}

}  // namespace
}  // namespace arpg::engine
