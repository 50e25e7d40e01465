/*
 * Checks physics as game objects see it: components set up bodies and colliders, app.Step() runs
 * fixed steps, and Recorder components log the events that reach each object. Most tests build a
 * PhysicsScene, whose Zone is a trigger at the origin and whose Ball flies through it. Comparing
 * the whole log pins which object hears an event, in what order and how often. Other tests compare
 * transforms with hand-worked motion, query overlaps, or run one scene twice and compare the bits.
 */
#include "platform/engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/physics/Body.h"
#include "platform/engine/physics/Collider.h"
#include "support/HeadlessApp.h"

namespace arpg::engine {
namespace {

// Writes every physics event it receives as "<own name> <event> <other name>".
class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>& log) : log_(&log) {}
    std::function<void(Collider&)> onEnter;

    void OnTriggerEnter(Collider& o) override {
        // Written before the hook runs, so the entry stands even if the hook destroys the other
        // object.
        Write("enter", o);
        if (onEnter) onEnter(o);
    }
    void OnTriggerStay(Collider& o) override {
        // Counted instead of logged, because one arrives on every step of an overlap and would
        // swamp the exact log comparisons.
        ++stays;
        (void)o;
    }
    void OnTriggerExit(Collider& o) override { Write("exit", o); }
    void OnContactBegin(Collider& o) override { Write("begin", o); }
    void OnContactEnd(Collider& o) override { Write("end", o); }
    int stays = 0;

private:
    void Write(const char* what, Collider& o) {
        log_->push_back(Object().Name() + " " + what + " " + o.Object().Name());
    }
    std::vector<std::string>* log_;
};

// 50 frames a second: one fixed step per frame.
struct PhysicsScene {
    support::HeadlessApp app{50};
    std::vector<std::string> log;

    GameObject& Zone(int layer = 0) {
        GameObject& zone = World::Create("Zone");
        zone.SetLayer(layer);
        // There is no Body, so the zone is fixed in place. It spans -0.5 to 0.5 on both axes.
        zone.Add<BoxShape>(Vec2{1, 1}).SetTrigger(true);
        zone.Add<Recorder>(log);
        return zone;
    }
    // A ball that flies through the origin at 5 units per second, from x = -3.
    GameObject& Ball(int layer = 0) {
        GameObject& ball = World::Create("Ball");
        ball.SetLayer(layer);
        ball.GetTransform().SetPosition({-3, 0, 0});
        Body& body = ball.Add<Body>();
        body.SetGravityScale(0);
        // That is 0.1 units per step. The ball touches the zone while its centre is within 0.5 +
        // 0.25 = 0.75 of the origin, so it enters around step 23, is central at step 30 and has
        // left by step 38.
        body.SetVelocity({5, 0});
        ball.Add<CircleShape>(0.25f);
        ball.Add<Recorder>(log);
        return ball;
    }
};

TEST(Physics, TriggerEnterAndExitReachBothObjectsOnceUnlessFiltered) {
    struct Case {
        std::string name;
        int zoneLayer;
        int ballLayer;
        // Runs once both objects exist and before the first step; null leaves the default rules.
        std::function<void(GameObject& zone, GameObject& ball)> filter;
        bool expectEvents;
    };
    const Case cases[] = {
        {"no filter", 3, 8, nullptr, true},
        {"layers ignore each other", 3, 8,
         [](GameObject&, GameObject&) { Physics::IgnoreLayerCollision(3, 8); }, false},
        {"layer ignores itself", 8, 8, [](GameObject&, GameObject&) { Physics::IgnoreLayerCollision(8, 8); },
         false},
        {"another layer pair ignored", 3, 8,
         [](GameObject&, GameObject&) { Physics::IgnoreLayerCollision(8, 8); }, true},
        {"collider pair ignored", 3, 8,
         [](GameObject& zone, GameObject& ball) {
             Physics::IgnoreCollision(*zone.Get<Collider>(), *ball.Get<Collider>());
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case also means new collision rules. The fourth case expects events
        // between layers 3 and 8, which an earlier case switched off.
        PhysicsScene s;
        GameObject& zone = s.Zone(c.zoneLayer);
        GameObject& ball = s.Ball(c.ballLayer);
        if (c.filter) c.filter(zone, ball);
        s.app.Step(60);
        // Both sides hear each event, the zone first; it was created before the ball.
        const std::vector<std::string> expected =
            c.expectEvents ? std::vector<std::string>{"Zone enter Ball", "Ball enter Zone", "Zone exit Ball",
                                                      "Ball exit Zone"}
                           : std::vector<std::string>{};
        EXPECT_EQ(s.log, expected);
        if (c.expectEvents) {
            // The overlap lasts about 15 steps and the first is reported as the enter, which
            // leaves about 14 stays, the same number on both sides.
            EXPECT_GT(zone.Get<Recorder>()->stays, 10);
            EXPECT_EQ(zone.Get<Recorder>()->stays, ball.Get<Recorder>()->stays);
        }
    }
}

TEST(Physics, BodiesMoveTheirTransformsAndCodeMovesBodies) {
    PhysicsScene s;
    GameObject& faller = World::Create("Faller");
    faller.Add<Body>();
    faller.Add<CircleShape>(0.25f);
    GameObject& drifter = World::Create("Drifter");
    drifter.GetTransform().SetPosition({10, 0, 4});
    Body& drift = drifter.Add<Body>(BodyKind::Kinematic);
    drift.SetVelocity({2, 0});
    s.app.Step(50);
    // 50 fixed steps of velocity-then-position: y = -9.81 * 0.02^2 * 50 * 51 / 2.
    EXPECT_NEAR(faller.GetTransform().Position().y, -5.0031f, 1e-3f);
    // One second at 2 units per second takes x from 10 to 12.
    EXPECT_NEAR(drifter.GetTransform().Position().x, 12.0f, 1e-4f);
    EXPECT_EQ(drifter.GetTransform().Position().z, 4.0f) << "depth is left alone";

    // Writing the transform must carry the body along. With the velocity cleared as well, the next
    // step adds just one step of gravity, 9.81 * 0.02 * 0.02 = 0.0039 down from y = 5.
    faller.GetTransform().SetPosition({-20, 5, 0});
    faller.Get<Body>()->SetVelocity({0, 0});
    s.app.Step(1);
    EXPECT_NEAR(faller.GetTransform().Position().x, -20.0f, 1e-5f) << "the body was carried to the new place";
    EXPECT_NEAR(faller.GetTransform().Position().y, 5.0f - 9.81f * 0.02f * 0.02f, 1e-5f);
}

TEST(Physics, FrozenRotationAndGravityScaleComeFromTheBody) {
    PhysicsScene s;
    GameObject& floater = World::Create("Floater");
    Body& body = floater.Add<Body>();
    body.SetGravityScale(0);
    body.SetFreezeRotation(true);
    floater.Add<BoxShape>();
    GameObject& bullet = World::Create("Bullet");
    // The hit lands 0.4 above the centre of a box that reaches up to 0.5, so it would spin a body
    // that was free to turn.
    bullet.GetTransform().SetPosition({-3, 0.4f, 0});
    Body& b = bullet.Add<Body>();
    b.SetGravityScale(0);
    b.SetVelocity({20, 0});
    bullet.Add<CircleShape>(0.1f);
    s.app.Step(30);
    // Compared exactly, since a frozen body must not pick up even a rounding error of rotation.
    EXPECT_EQ(floater.GetTransform().EulerAngles().z, 0.0f);
    EXPECT_GT(floater.GetTransform().Position().x, 0.0f) << "the hit pushed it";
}

TEST(Physics, OverlapCircleUsesObjectLayersAndCreationOrder) {
    PhysicsScene s;
    auto add = [](const char* name, Vec3 at, int layer, bool trigger) -> GameObject& {
        GameObject& o = World::Create(name);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(at);
        o.Add<CircleShape>(0.5f).SetTrigger(trigger);
        return o;
    };
    // The centre lies outside the radius of 2 used below, but the near edge is at 2.2 - 0.5 = 1.7.
    // Touching the circle is enough to be found.
    GameObject& far8 = add("far8", {2.2f, 0, 0}, 8, false);
    GameObject& near0 = add("near0", {0, 0, 0}, 0, false);
    GameObject& trigger8 = add("trigger8", {0, 1, 0}, 8, true);
    GameObject& hidden8 = add("hidden8", {0, -1, 0}, 8, false);
    // It would be in reach at y = -1, so its absence from the results shows that inactive objects
    // are skipped.
    hidden8.SetActive(false);
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found)
            out.push_back(c->Object().Name());
        return out;
    };
    EXPECT_EQ(names(Physics::OverlapCircle({0, 0}, 2.0f)),
              (std::vector<std::string>{"far8", "near0", "trigger8"}));
    // The mask has one bit per layer. Bit 8 alone drops near0, which is on layer 0, and triggers
    // are still returned.
    EXPECT_EQ(names(Physics::OverlapCircle({0, 0}, 2.0f, 1u << 8)),
              (std::vector<std::string>{"far8", "trigger8"}));

    // Moved and re-layered by code, seen at once without a step.
    near0.GetTransform().SetPosition({50, 50, 0});
    // On layer 9 the object still turns up in the unmasked query but no longer matches bit 8.
    trigger8.SetLayer(9);
    EXPECT_EQ(names(Physics::OverlapCircle({0, 0}, 2.0f)), (std::vector<std::string>{"far8", "trigger8"}));
    EXPECT_EQ(names(Physics::OverlapCircle({0, 0}, 2.0f, 1u << 8)), std::vector<std::string>{"far8"});
    EXPECT_EQ(names(Physics::OverlapCircle({50, 50}, 0.1f)), std::vector<std::string>{"near0"});

    // The sphere query reaches through depth: a collider 3 units behind is out of a radius of 2.
    far8.GetTransform().SetPosition({0, 0, 3});
    // In x and y far8 now sits right at the centre, so only depth can keep it out: 3 - 0.5 = 2.5
    // is beyond 2.0 but within the 2.6 used next. It is still listed first, as moving an object
    // doesn't change creation order.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 2.0f)), std::vector<std::string>{"trigger8"});
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 2.6f)), (std::vector<std::string>{"far8", "trigger8"}));
}

TEST(Physics, DestroyingTheOtherSideDuringEnterEndsThePairOnce) {
    PhysicsScene s;
    GameObject& zone = s.Zone();
    GameObject& ball = s.Ball();
    // Destroys the ball while its enter event is still being handed out, before the ball has had
    // its own turn.
    zone.Get<Recorder>()->onEnter = [](Collider& other) { other.Object().Destroy(); };
    const Ref<GameObject> ballRef(ball);
    s.app.Step(60);
    EXPECT_FALSE(ballRef);
    // The ball still runs until the end of the frame and hears its enter; it
    // is gone before its exit, which only the zone hears.
    EXPECT_EQ(s.log, (std::vector<std::string>{"Zone enter Ball", "Ball enter Zone", "Zone exit Ball"}));
}

TEST(Physics, DisablingOrDeactivatingAColliderEndsItsPairsAtOnce) {
    for (const bool deactivate : {false, true}) {
        SCOPED_TRACE(deactivate ? "deactivate the object" : "disable the collider");
        PhysicsScene s;
        GameObject& zone = s.Zone();
        GameObject& ball = s.Ball();
        s.app.Step(30);  // the ball is inside
        // Drops the enter events, so the next comparison sees only what the switch-off itself
        // causes.
        s.log.clear();
        if (deactivate) {
            zone.SetActive(false);
        } else {
            zone.Get<Collider>()->SetEnabled(false);
        }
        // No step runs in between: the exits are delivered inside the call. A deactivated zone no
        // longer listens, so only the ball hears of it. Disabling just the collider leaves the
        // zone's Recorder active, and both sides hear.
        EXPECT_EQ(s.log, deactivate ? std::vector<std::string>{"Ball exit Zone"}
                                    : (std::vector<std::string>{"Zone exit Ball", "Ball exit Zone"}));
        s.log.clear();
        if (deactivate) {
            zone.SetActive(true);
        } else {
            zone.Get<Collider>()->SetEnabled(true);
        }
        // Puts the ball back at the centre so that the next step must find the overlap. The ended
        // pair starts afresh with an enter, not a stay.
        ball.GetTransform().SetPosition({0, 0, 0});
        s.app.Step(1);
        EXPECT_EQ(s.log, (std::vector<std::string>{"Zone enter Ball", "Ball enter Zone"}));
    }
}

TEST(Physics, ChildCollidersMoveWithTheParentsBody) {
    PhysicsScene s;
    GameObject& fighter = World::Create("Fighter");
    Body& body = fighter.Add<Body>();
    body.SetGravityScale(0);
    body.SetVelocity({1, 0});
    GameObject& feet = World::Create("Feet", &fighter.GetTransform());
    feet.GetTransform().SetLocalPosition({0, -1, 0});
    feet.Add<CircleShape>(0.2f);
    feet.Add<Recorder>(s.log);
    fighter.Add<Recorder>(s.log);
    // The feet have no Body of their own, so the collider belongs to the nearest one found on its
    // parent.
    EXPECT_EQ(feet.Get<Collider>()->AttachedBody(), &body);
    GameObject& mark = s.Zone();
    // The mark spans x from 0.5 to 1.5 at the height of the feet. At 0.02 units per step the feet,
    // with radius 0.2, reach it near x = 0.3 and are still inside when the run ends at x = 1.
    mark.GetTransform().SetPosition({1, -1, 0});
    s.app.Step(50);
    EXPECT_NEAR(feet.GetTransform().Position().x, 1.0f, 1e-4f);
    // The collider's object hears first, then its body's object, then the other side.
    ASSERT_GE(s.log.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(s.log.begin(), s.log.begin() + 3),
              (std::vector<std::string>{"Feet enter Zone", "Fighter enter Zone", "Zone enter Feet"}));
}

TEST(Physics, ContactsBeginAndEndOnBothSidesAndEndWhenOneIsDestroyed) {
    PhysicsScene s;
    GameObject& ground = World::Create("Ground");
    ground.GetTransform().SetPosition({0, -1, 0});
    // The top of the ground is at -1 + 0.5 = -0.5, so a crate of height 1 comes to rest with its
    // centre at 0.
    ground.Add<BoxShape>(Vec2{10, 1});
    ground.Add<Recorder>(s.log);
    GameObject& crate = World::Create("Crate");
    crate.GetTransform().SetPosition({0, 1, 0});
    crate.Add<Body>();
    crate.Add<BoxShape>();
    crate.Add<Recorder>(s.log);
    s.app.Step(100);
    EXPECT_EQ(s.log, (std::vector<std::string>{"Ground begin Crate", "Crate begin Ground"}));
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.0f, 0.02f) << "the crate rests on the ground";
    s.log.clear();
    crate.Destroy();
    s.app.Step(1);
    // The crate is gone by the time the contact ends, so only the ground hears it. The extra steps
    // below check that the end isn't sent twice.
    EXPECT_EQ(s.log, std::vector<std::string>{"Ground end Crate"});
    s.app.Step(5);
    EXPECT_EQ(s.log.size(), 1u);
}

TEST(Physics, CollidersFollowABodyAddedOrRemovedLater) {
    PhysicsScene s;
    GameObject& cart = World::Create("Cart");
    GameObject& wheel = World::Create("Wheel", &cart.GetTransform());
    wheel.GetTransform().SetLocalPosition({0.5f, 0, 0});
    Collider& shape = wheel.Add<CircleShape>(0.25f);
    EXPECT_EQ(shape.AttachedBody(), nullptr) << "fixed in place at first";
    Body& body = cart.Add<Body>();
    body.SetGravityScale(0);
    body.SetVelocity({0, 2});
    // Adding a body to the parent takes over existing child colliders at once, without a step.
    EXPECT_EQ(shape.AttachedBody(), &body);
    s.app.Step(50);
    EXPECT_NEAR(wheel.GetTransform().Position().y, 2.0f, 1e-4f);
    // A tiny circle acts as a point probe, showing where the physics shape is, independently of
    // the transform.
    auto at = [](Vec2 p) { return Physics::OverlapCircle(p, 0.01f); };
    EXPECT_EQ(at({0.5f, 2.0f}), std::vector<Collider*>{&shape}) << "the shape moved with the body";
    EXPECT_TRUE(at({0.5f, 0.0f}).empty());

    body.DestroySelf();
    s.app.Step(1);  // the body goes at the end of this frame, after its last step
    // Read after the body's last step, which still moved the wheel a little, so the resting place
    // is sampled and not computed.
    const Vec3 rest = wheel.GetTransform().Position();
    s.app.Step(20);
    EXPECT_EQ(wheel.GetTransform().Position(), rest) << "without a body the wheel stays put";
    EXPECT_EQ(at({rest.x, rest.y}), std::vector<Collider*>{&shape});
    EXPECT_EQ(shape.AttachedBody(), nullptr);
}

// Bit patterns of every object's position after a busy scene.
std::vector<uint32_t> RunBusyScene() {
    support::HeadlessApp app{50};
    // Crates on layer 8 pass through each other yet still hit those on layer 0, so filtering is
    // part of the compared result.
    Physics::IgnoreLayerCollision(8, 8);
    std::vector<GameObject*> objects;
    GameObject& ground = World::Create("Ground");
    ground.GetTransform().SetPosition({0, -5, 0});
    ground.Add<BoxShape>(Vec2{40, 1});
    for (int i = 0; i < 40; ++i) {
        GameObject& o = World::Create("Crate");
        o.SetLayer(i % 3 == 0 ? 8 : 0);
        // Rows of eight, 1.1 apart in height. For i = 13: x = 5 - 4 = 1, y = 1.1, sideways speed 3
        // - 2 = 1, and a box because 13 is odd.
        o.GetTransform().SetPosition({float(i % 8) - 4.0f, float(i / 8) * 1.1f, 0});
        o.Add<Body>().SetVelocity({float(i % 5) - 2.0f, 0});
        if (i % 2) {
            o.Add<BoxShape>(Vec2{0.8f, 0.8f});
        } else {
            o.Add<CircleShape>(0.4f);
        }
        objects.push_back(&o);
    }
    app.Step(150);
    std::vector<uint32_t> out;
    for (GameObject* o : objects) {
        const Vec3 p = o->GetTransform().Position();
        // Bits are stricter than float comparison: a difference in the last place fails, and so
        // does 0 against -0.
        out.push_back(std::bit_cast<uint32_t>(p.x));
        out.push_back(std::bit_cast<uint32_t>(p.y));
        out.push_back(std::bit_cast<uint32_t>(o->GetTransform().EulerAngles().z));
    }
    return out;
}

TEST(Physics, TwoRunsOfOneSceneEndBitForBitAlike) {
    // Both runs share one process, so state left behind by the first app would also show up here.
    EXPECT_EQ(RunBusyScene(), RunBusyScene());
}

}  // namespace
}  // namespace arpg::engine
