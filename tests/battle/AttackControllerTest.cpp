// The hero's attack controller, its follow camera and the floating number: the set-up of
// the hero object, the body under knockback and guard, the companion as a weak handle,
// the camera's offset and shake, and the number's path.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "AiFixture.h"
#include "battle/AttackTrigger.h"
#include "battle/DamagePopup.h"
#include "battle/FollowCamera.h"
#include "kit/GlobalStatus.h"
#include "platform/engine/Camera.h"
#include "platform/engine/physics/Physics.h"

namespace arpg::battle::fixture {
namespace {

constexpr const char* kCameraPath = "test/FollowCamera";
constexpr const char* kNumberPath = "test/Number";

class AttackControllerTest : public AiTest {
protected:
    // The base set-up empties the template registry, so both templates are registered after it;
    // registered earlier, they would be gone before the test begins.
    void SetUp() override {
        AiTest::SetUp();
        engine::Templates::Register(kCameraPath, [](engine::GameObject& o) {
            o.SetTag(engine::Camera::kMainTag);
            o.Add<engine::Camera>();
            o.Add<CameraFollowPlayer2D>();
        });
        engine::Templates::Register(kNumberPath, [](engine::GameObject& o) {
            o.Add<DamagePopup>().textSource = PopupText{std::string(), engine::Color{}, 30};
        });
    }
    // The freeze flag is static and outlives the test that raises it; left on, it would stop the
    // controllers of later tests.
    void TearDown() override {
        kit::GlobalStatus::freezeAll = false;
        AiTest::TearDown();
    }
    // The hero as the battle makes it: fighter, then the controller with its camera.
    AttackTrigger& HeroController(engine::Vec3 at) {
        engine::GameObject& o = Fighter("Untagged", at, Attacker(10), 1);
        o.SetLayer(0);
        AttackTrigger& controller = o.Add<AttackTrigger>();
        return controller;
    }
};

TEST_F(AttackControllerTest, CreatingTheHeroSetsItUpAndReplacesTheSceneCamera) {
    engine::GameObject& sceneCamera = engine::World::Create("scene camera");
    sceneCamera.SetTag(engine::Camera::kMainTag);
    // The fighter starts untagged and at z 2, so the Player tag and the z of 0 checked below can
    // only come from the controller.
    engine::GameObject& o = Fighter("Untagged", {3.0f, 4.0f, 2.0f}, Attacker(10), 1);
    {
        engine::BuildScope build;  // as a template builds it: fields first, then the wake
        o.SetActive(false);
        o.Add<AttackTrigger>().mainCameraPrefab = kCameraPath;
        o.SetActive(true);
    }
    AttackTrigger& controller = *o.Get<AttackTrigger>();
    EXPECT_EQ(kit::GlobalStatus::mainPlayer.Get(), &o);
    EXPECT_TRUE(o.IsPersistent());
    EXPECT_TRUE(o.CompareTag("Player"));
    EXPECT_EQ(o.Layer(), 8);
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(8, 8));
    EXPECT_TRUE(o.GetTransform().FindChild("AttackPoint"));
    EXPECT_EQ(controller.stat.Get(), o.Get<Status>());
    EXPECT_EQ(o.GetTransform().Position().z, 0.0f);
    // Destruction is deferred: the old camera is still there to be asked whether it is marked.
    EXPECT_TRUE(sceneCamera.IsDestroyPending());
    ASSERT_TRUE(AttackTrigger::mainCam);
    auto* follow = AttackTrigger::mainCam->Get<CameraFollowPlayer2D>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->player.Get(), &o);

    // A second character leaves the main player as it is.
    HeroController({50.0f, 0.0f});
    EXPECT_EQ(kit::GlobalStatus::mainPlayer.Get(), &o);

    app_.Step(1);
    o.GetTransform().SetPosition({-2.0f, 1.0f, 0.0f});
    app_.Step(1);
    // The camera takes x and y from the hero and keeps its own z: hero (-2, 1, 0) gives camera
    // (-2, 1, -10). The second character at x 50 does not draw it away.
    const engine::Vec3 at = AttackTrigger::mainCam->GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, -2.0f);
    EXPECT_FLOAT_EQ(at.y, 1.0f);
    EXPECT_FLOAT_EQ(at.z, -10.0f);
}

TEST_F(AttackControllerTest, TheBodyIsPushedWhileKnockedBackAndStillWhileGuarding) {
    AttackTrigger& controller = HeroController({});
    Status& status = *controller.stat;
    auto* body = controller.Object().Get<engine::Body>();
    // The push is direction times force: (0, -1) times 3 gives a velocity of (0, -3).
    status.flinch = true;
    status.knock = {0.0f, -1.0f, 0.0f};
    status.knockForce = 3.0f;
    app_.Step(1);
    EXPECT_EQ(body->Velocity(), (engine::Vec2{0.0f, -3.0f}));

    status.flinch = false;
    status.block = true;
    app_.Step(1);
    EXPECT_EQ(body->Velocity(), engine::Vec2{});

    // The kit's freeze stops the controller: the body keeps what it had.
    status.block = false;
    // The knock of (0, -1) and the force of 3 are still set, so a running controller would write
    // (0, -3) again; an unchanged (1, 0) shows that it wrote nothing.
    status.flinch = true;
    body->SetVelocity({1.0f, 0.0f});
    kit::GlobalStatus::freezeAll = true;
    app_.Step(1);
    EXPECT_EQ(body->Velocity(), (engine::Vec2{1.0f, 0.0f}));
}

TEST_F(AttackControllerTest, ADeadCompanionReadsAsGone) {
    AttackTrigger& controller = HeroController({});
    engine::GameObject& companion = Dummy("Ally", {1.0f, 0.0f});
    controller.SetMinion(companion);
    EXPECT_EQ(controller.MinionObject(), &companion);
    EXPECT_EQ(controller.MinionStatus(), companion.Get<Status>());
    // Both getters turn null by the end of the next step; the local reference must not be used
    // after it either.
    StatusOf(companion).Death();
    app_.Step(1);
    EXPECT_EQ(controller.MinionObject(), nullptr);
    EXPECT_EQ(controller.MinionStatus(), nullptr);
}

TEST_F(AttackControllerTest, ASecondShakeWhileOneRunsChangesNothing) {
    // This hero is a plain fighter with no controller, so nothing hands the camera its target and
    // it has to look for one.
    engine::GameObject& hero = Dummy("Player", {});
    engine::GameObject* camera =
        engine::Templates::Exists(kCameraPath) ? &engine::Templates::Spawn(kCameraPath) : nullptr;
    ASSERT_NE(camera, nullptr);
    auto& follow = *camera->Get<CameraFollowPlayer2D>();
    app_.Step(1);
    EXPECT_EQ(follow.player.Get(), &hero);  // found by its tag
    // Strength 2 for 0.5 s. If the second call counted, the strength would read 9 and the shake
    // would outlast the test.
    follow.Shake(2.0f, 0.5f);
    follow.Shake(9.0f, 5.0f);
    EXPECT_TRUE(follow.onShaking);
    EXPECT_EQ(follow.shakingv, 2.0f);
    for (int i = 0; i < 10; ++i) {
        app_.Step(1);
        // The swing stays within a fifth of the strength, here 0.4. The hero stands at y 0, so the
        // camera's y is the shake value alone.
        EXPECT_LE(std::abs(follow.shakeValue), 2.0f * 0.2f);
        EXPECT_FLOAT_EQ(camera->GetTransform().Position().y, follow.shakeValue);
    }
    // With the ten frames of 0.02 s before it, this makes 0.7 s, past the first shake's 0.5 s.
    app_.StepSeconds(0.5);
    EXPECT_FALSE(follow.onShaking);
    EXPECT_EQ(follow.shakingv, 0.0f);
}

TEST_F(AttackControllerTest, TwoNumbersFollowTheSamePathFromTheirOwnStartsAndShrinkBack) {
    engine::GameObject* a = NumberPopup::Show(kNumberPath, {0.0f, 0.0f, 0.0f}, engine::Vec3{0, 0, 30}, "-12",
                                              engine::Color{1, 0, 0, 1});
    engine::GameObject* b =
        NumberPopup::Show(kNumberPath, {5.0f, 2.0f, 0.0f}, std::nullopt, "+3", std::nullopt);
    ASSERT_TRUE(a && b);
    const DamagePopup& pa = *a->Get<DamagePopup>();
    app_.Step(1);
    EXPECT_EQ(pa.textSource->text, "-12");
    EXPECT_EQ(pa.textSource->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(b->Get<DamagePopup>()->textSource->color, engine::Color{});
    EXPECT_EQ(a->GetTransform().EulerAngles(), engine::Vec3{});  // rotation cleared
    // The template sets 30, so 40 is a size the popup chose itself.
    EXPECT_EQ(pa.textSource->fontSize, 40);
    // Every 0.05 s or more the rise slows by 1 and the text shrinks by 1.
    float lastRise = 1e9f;
    float lastY = a->GetTransform().Position().y;
    // These 23 steps make 24 with the one above, or 0.48 s, just inside the number's life of 0.5
    // s. Further steps here would leave a, b and pa pointing at destroyed objects.
    for (int frame = 1; frame < 24; ++frame) {
        app_.Step(1);
        const engine::Vec3 pa3 = a->GetTransform().Position();
        const engine::Vec3 pb3 = b->GetTransform().Position();
        // The second number began at (5, 2) and the first at the origin; with the start taken off,
        // only the distance travelled is compared.
        EXPECT_NEAR(pb3.x - 5.0f, pa3.x, 1e-5f);
        EXPECT_NEAR(pb3.y - 2.0f, pa3.y, 1e-5f);
        const float rise = pa3.y - lastY;
        EXPECT_LE(rise, lastRise + 1e-6f);
        lastRise = rise;
        lastY = pa3.y;
        // Size and upward velocity fall by 1 together, so their difference holds: 40 goes with 5,
        // 39 with 4.
        EXPECT_EQ(static_cast<float>(pa.textSource->fontSize) - pa.velocity.y, 35.0f);
    }
    EXPECT_GT(a->GetTransform().Position().x, 0.0f);  // to the right
    EXPECT_LT(pa.velocity.y, 1.0f);                   // curving down
    // Now 26 steps, or 0.52 s.
    app_.Step(2);
    EXPECT_FALSE(engine::World::FindAll<DamagePopup>().size() > 0);  // gone after 0.5 s
}

}  // namespace
}  // namespace arpg::battle::fixture
