// Where a trigger pair starts: the quick bounds check in front of the exact
// overlap test must never drop a pair the exact test would report, including the
// thin skin the physics library keeps around polygons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/physics/Body.h"
#include "platform/engine/physics/Collider.h"
#include "support/HeadlessApp.h"

namespace arpg::engine {
namespace {

class EnterCounter : public Component {
public:
    void OnTriggerEnter(Collider&) override { ++enters; }
    int enters = 0;
};

TEST(TriggerEdge, BoxesJustApartStillOverlapThroughTheirSkin) {
    const struct {
        float gap;  // between the two boxes' outlines
        float at;   // where the pair sits: large coordinates stress float rounding
        bool overlap;
    } cases[] = {{0.0f, 0.0f, true},    {0.005f, 0.0f, true},     {0.015f, 0.0f, true},
                 {0.05f, 0.0f, false},  {0.015f, 20000.0f, true}, {0.05f, 20000.0f, false},
                 {-0.2f, -500.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("gap " + std::to_string(c.gap) + " at " + std::to_string(c.at));
        support::HeadlessApp app(50);
        GameObject& zone = World::Create("Zone");
        zone.GetTransform().SetPosition({c.at, c.at, 0});
        zone.Add<BoxShape>(Vec2{1, 1}).SetTrigger(true);
        auto& seen = zone.Add<EnterCounter>();
        GameObject& mover = World::Create("Mover");
        mover.GetTransform().SetPosition({c.at + 1.0f + c.gap, c.at, 0});
        mover.Add<Body>(BodyKind::Kinematic);
        mover.Add<BoxShape>(Vec2{1, 1}).SetTrigger(true);
        app.Step(3);
        EXPECT_EQ(seen.enters, c.overlap ? 1 : 0);
    }
}

}  // namespace
}  // namespace arpg::engine
