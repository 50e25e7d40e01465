/*
 * Wraps a Box2D world behind integer ids: callers hold a BodyId or ShapeId, and Impl maps it to
 * the library's body or fixture. Setters check their input and change the library objects between
 * steps. Step advances the world, collects the trigger and contact pairs that are open now and
 * turns the difference from the previous lists into events. Calls that take a shape out between
 * steps close its pairs at once, into the same queue, which TakeEvents empties. Ids are handed out
 * in rising order, so sorting by id gives creation order, in pair lists and query results alike.
 */
#include "platform/engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

namespace arpg::engine {

namespace {

using Pair = std::pair<ShapeId, ShapeId>;

// Puts the smaller id first, so that two shapes have one form whichever is named first: (7, 3) and
// (3, 7) both give (3, 7). The pair lists, the ignore set and their comparisons rely on this.
Pair MakePair(ShapeId a, ShapeId b) {
    return a < b ? Pair{a, b} : Pair{b, a};
}

// A layer outside the range becomes 0, not the nearest valid one: 40 and -1 both give 0. The
// result is used as an array index and a shift count, so it must lie below kLayerCount.
int ClampLayer(int layer) {
    return layer >= 0 && layer < kLayerCount ? layer : 0;
}

b2BodyType ToB2(BodyKind kind) {
    switch (kind) {
        case BodyKind::Dynamic:
            return b2_dynamicBody;
        case BodyKind::Kinematic:
            return b2_kinematicBody;
        case BodyKind::Static:
            break;
    }
    return b2_staticBody;
}

b2Vec2 ToB2(PhysicsPoint p) {
    return {p.x, p.y};
}
PhysicsPoint FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

bool Finite(PhysicsPoint p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Geometry that the physics library refuses (zero or negative extents) would
// trip its assertions; such a shape is kept at a tiny size instead.
constexpr float kMinExtent = 0.001f;

// Settings pass through here before they are stored, so AttachFixture can use them unchecked and
// GetShapeSettings returns the corrected values: a radius of 0 reads back as 0.001. The negated
// comparisons are deliberate, since NaN fails every comparison and would slip through a plain
// "less than" test.
ShapeSettings Sanitise(ShapeSettings s) {
    s.layer = ClampLayer(s.layer);
    if (!(s.radius >= kMinExtent)) s.radius = kMinExtent;  // also catches NaN
    if (!(s.size.x >= kMinExtent)) s.size.x = kMinExtent;
    if (!(s.size.y >= kMinExtent)) s.size.y = kMinExtent;
    if (!Finite(s.offset)) s.offset = {};
    if (!(s.density >= 0.0f)) s.density = 0.0f;
    if (!(s.friction >= 0.0f)) s.friction = 0.0f;
    if (!(s.restitution >= 0.0f)) s.restitution = 0.0f;
    return s;
}

}  // namespace

// Holds the library world, the id tables and the pair lists of the last step. It is also the
// world's contact filter, which replaces the library's own category and mask filtering; layers and
// ignored pairs are decided in Allowed alone.
struct PhysicsWorld::Impl : b2ContactFilter {
    struct BodyRec {
        b2Body* body = nullptr;
        // The mass asked for, kept apart from the library's value because the library recomputes
        // its own from fixture densities. ApplyMass puts this one back.
        float mass = 1.0f;
    };
    // A fixture's user data points at its record (map nodes do not move), so
    // the filter and the trigger pass read layers without a lookup.
    struct ShapeRec {
        ShapeId id = 0;
        BodyId body = 0;
        ShapeSettings settings;
        // The shape's own switch. It says nothing about whether the body is enabled: a shape on a
        // disabled body keeps its flag and its fixture.
        bool enabled = true;
        b2Fixture* fixture = nullptr;  // null while disabled
    };

    // This gravity lasts only until the constructor of PhysicsWorld sets the caller's, or stays if
    // that one is not finite.
    b2World world{b2Vec2{0.0f, -9.81f}};
    std::unordered_map<BodyId, BodyRec> bodies;  // looked up per body per step
    std::map<ShapeId, ShapeRec> shapes;          // ordered by id = creation order
    // Both counters start at 1, so 0 can mean "no such body or shape" in return values. Ids are
    // not reused after a destroy.
    BodyId nextBody = 1;
    ShapeId nextShape = 1;
    // collide[a] has bit b set when layers a and b collide.
    std::array<uint32_t, kLayerCount> collide{};
    // Holds pairs built by MakePair whose two shapes both exist; DestroyShape and DestroyBody
    // remove the entries of the shapes they take away.
    std::set<Pair> ignored;
    // Open pairs, sorted and unique (vectors: diffed every step, rarely searched).
    std::vector<Pair> triggerPairs;
    std::vector<Pair> contactPairs;
    // Grows until TakeEvents. Events from EndPairs are added during the call that caused them, so
    // they stand before those of the next Step.
    std::vector<PhysicsEvent> events;
    // Scratch of the trigger pass, kept to spare an allocation per trigger.
    mutable std::vector<b2Fixture*> found;

    Impl() {
        collide.fill(kAllLayers);
        world.SetContactFilter(this);
        // Sub-stepping of fast bodies against each other changes results with
        // unrelated bodies in the scene; keep the step plain and repeatable.
        world.SetContinuousPhysics(true);
        world.SetSubStepping(false);
    }

    BodyRec* FindBody(BodyId id) {
        auto it = bodies.find(id);
        return it == bodies.end() ? nullptr : &it->second;
    }
    const BodyRec* FindBody(BodyId id) const {
        auto it = bodies.find(id);
        return it == bodies.end() ? nullptr : &it->second;
    }
    ShapeRec* FindShape(ShapeId id) {
        auto it = shapes.find(id);
        return it == shapes.end() ? nullptr : &it->second;
    }
    const ShapeRec* FindShape(ShapeId id) const {
        auto it = shapes.find(id);
        return it == shapes.end() ? nullptr : &it->second;
    }

    // Valid for fixtures made by AttachFixture, which stores the address of the record in the
    // shapes map. The record must therefore outlive its fixture.
    static const ShapeRec& RecOf(b2Fixture* f) {
        return *reinterpret_cast<const ShapeRec*>(f->GetUserData().pointer);
    }
    static ShapeId IdOf(b2Fixture* f) { return RecOf(f).id; }

    // Reads one half of the layer table, which is enough because SetLayerCollision writes both
    // halves. With layer 5 ignored by layer 3, bit 5 of collide[3] is clear and the pair is
    // refused. The emptiness test spares building and searching a pair in the common case.
    bool Allowed(const ShapeRec& a, const ShapeRec& b) const {
        if (!(collide[size_t(a.settings.layer)] >> b.settings.layer & 1u)) return false;
        return ignored.empty() || !ignored.contains(MakePair(a.id, b.id));
    }

    // Solid contacts only: trigger overlaps are found by our own pass after the
    // step, which also covers kinematic and static bodies.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        // Refusing sensors here keeps them out of the library's contact list, so FindContactPairs
        // sees solid pairs only.
        if (a->IsSensor() || b->IsSensor()) return false;
        return Allowed(RecOf(a), RecOf(b));
    }

    // Gives a dynamic body its requested mass while its fixtures still decide the centre of mass
    // and how the mass is spread. It must run after anything that makes the library recompute
    // mass, such as adding or removing a fixture, changing the type or the fixed rotation;
    // otherwise the body would weigh what its densities add up to.
    void ApplyMass(BodyRec& rec) {
        b2Body* body = rec.body;
        if (body->GetType() != b2_dynamicBody) return;
        body->ResetMassData();
        b2MassData md;
        body->GetMassData(&md);
        // Inertia scales with mass: fixtures adding up to 2 on a body meant to weigh 5 have their
        // inertia multiplied by 2.5. A body without fixtures, or with zero densities only, has
        // mass 0 here and must skip the division.
        if (md.mass > 0.0f) {
            md.I *= rec.mass / md.mass;
        }
        md.mass = rec.mass;
        body->SetMassData(&md);
    }

    // Builds the fixture from the stored settings. The record must be the one inside the shapes
    // map, not a copy, because its address goes into the fixture. Call it only while the record
    // has no fixture, or the old one would stay in the world with nothing to remove it by.
    void AttachFixture(ShapeId id, ShapeRec& rec) {
        BodyRec* b = FindBody(rec.body);
        if (!b) return;
        const ShapeSettings& s = rec.settings;
        // Both shapes live on the stack; CreateFixture clones the one it is given, so they need
        // not outlast this call.
        b2CircleShape circle;
        b2PolygonShape box;
        b2FixtureDef def;
        if (s.kind == ShapeKind::Circle) {
            circle.m_p = ToB2(s.offset);
            circle.m_radius = s.radius;
            def.shape = &circle;
        } else {
            // The library takes half extents: a size of 2 by 1 is passed as 1 and 0.5.
            box.SetAsBox(s.size.x * 0.5f, s.size.y * 0.5f, ToB2(s.offset), 0.0f);
            def.shape = &box;
        }
        def.isSensor = s.trigger;
        def.density = s.density;
        def.friction = s.friction;
        def.restitution = s.restitution;
        rec.id = id;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&rec);
        rec.fixture = b->body->CreateFixture(&def);
        ApplyMass(*b);
    }

    // Removes the fixture but leaves open pairs alone. Callers that take the shape out for good
    // call EndPairs as well; SetShapeSettings leaves them open on purpose.
    void DetachFixture(ShapeRec& rec) {
        if (!rec.fixture) return;
        b2Body* body = rec.fixture->GetBody();
        body->DestroyFixture(rec.fixture);
        rec.fixture = nullptr;
        if (BodyRec* b = FindBody(rec.body)) ApplyMass(*b);
    }

    // Ends every open pair of a shape that is leaving the world.
    void EndPairs(ShapeId id) {
        auto drop = [&](std::vector<Pair>& pairs, PhysicsEventKind kind) {
            // Dropping the pair together with queuing its event means it ends once: the next Step
            // no longer finds it in the old list, and the other shape of the pair, if it leaves
            // too, has nothing left to end.
            std::erase_if(pairs, [&](const Pair& p) {
                if (p.first != id && p.second != id) return false;
                events.push_back({kind, p.first, p.second});
                return true;
            });
        };
        drop(triggerPairs, PhysicsEventKind::TriggerExit);
        drop(contactPairs, PhysicsEventKind::ContactEnd);
    }

    // Existing contacts keep their old verdict until told to look again.
    void RefilterAll() {
        // Refilter only marks the contacts; the new verdict is reached in the next Step, which
        // then also reports the ends and begins that follow.
        for (auto& [id, rec] : shapes) {
            if (rec.fixture) rec.fixture->Refilter();
        }
    }

    static void SortUnique(std::vector<Pair>& pairs) {
        std::sort(pairs.begin(), pairs.end());
        pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    }

    // The shape's bounds where its body is now (a circle's skin included, as
    // in the overlap test).
    static b2AABB CurrentBounds(const b2Fixture* f) {
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
        return box;
    }

    // True when the bounds stay apart by more than any rounding of the exact
    // test could bridge, so that test would fail too. The slack grows with the
    // coordinates because their rounding does.
    static bool ClearlyApart(const b2AABB& a, const b2AABB& b) {
        const float reach =
            std::max({std::fabs(a.lowerBound.x), std::fabs(a.lowerBound.y), std::fabs(a.upperBound.x),
                      std::fabs(a.upperBound.y), std::fabs(b.lowerBound.x), std::fabs(b.lowerBound.y),
                      std::fabs(b.upperBound.x), std::fabs(b.upperBound.y)});
        // With coordinates up to 100 the slack is 0.001 + 0.001 = 0.002, so a gap of 0.0015 still
        // goes to the exact test.
        const float slack = 1e-3f + reach * 1e-5f;
        return b.lowerBound.x - a.upperBound.x > slack || a.lowerBound.x - b.upperBound.x > slack ||
               b.lowerBound.y - a.upperBound.y > slack || a.lowerBound.y - b.upperBound.y > slack;
    }

    // Searches around each attached trigger whose body is enabled and returns the sorted pairs
    // that overlap at the bodies' present poses. It uses the shared scratch list, so it must not
    // run twice at the same time, although it is const.
    std::vector<Pair> FindTriggerPairs() const {
        struct Query : b2QueryCallback {
            std::vector<b2Fixture*>* found = nullptr;
            bool ReportFixture(b2Fixture* f) override {
                found->push_back(f);
                // Returning true asks for the next fixture; false would end the query at the first
                // one.
                return true;
            }
        };
        std::vector<Pair> result;
        Query q;
        q.found = &found;
        for (const auto& [id, rec] : shapes) {
            if (!rec.fixture || !rec.settings.trigger) continue;
            b2Fixture* fa = rec.fixture;
            const b2Body* ba = fa->GetBody();
            if (!ba->IsEnabled()) continue;  // no broad-phase entry to ask with
            found.clear();
            world.QueryAABB(&q, fa->GetAABB(0));
            // The broad phase answers with padded boxes; most of what it finds
            // is ruled out by the bounds alone, before the layer and exact tests.
            const b2AABB boundsA = CurrentBounds(fa);
            for (b2Fixture* fb : found) {
                if (fb == fa) continue;
                const b2Body* bb = fb->GetBody();
                if (bb == ba) continue;  // shapes of one body never meet
                // Like solid contacts, an overlap needs something that moves:
                // two static shapes never report one.
                if (ba->GetType() == b2_staticBody && bb->GetType() == b2_staticBody) continue;
                if (ClearlyApart(boundsA, CurrentBounds(fb))) continue;
                const ShapeRec& other = RecOf(fb);
                if (!Allowed(rec, other)) continue;
                if (!b2TestOverlap(fa->GetShape(), 0, fb->GetShape(), 0, ba->GetTransform(),
                                   bb->GetTransform()))
                    continue;
                // Two triggers that overlap find each other, so their pair is added twice;
                // SortUnique below reduces it to one.
                result.push_back(MakePair(id, other.id));
            }
        }
        SortUnique(result);
        return result;
    }

    // The library sets the touching flags before it moves the bodies, so a touch brought about by
    // this step's motion is as a rule reported by the next one. Trigger pairs, in contrast, are
    // tested at the poses after the move.
    std::vector<Pair> FindContactPairs() {
        std::vector<Pair> result;
        for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
            // The contact list also holds pairs whose padded boxes overlap while the shapes
            // themselves are still apart.
            if (!c->IsTouching()) continue;
            result.push_back(MakePair(IdOf(c->GetFixtureA()), IdOf(c->GetFixtureB())));
        }
        SortUnique(result);
        return result;
    }

    // Pairs of `from` missing in `without`, as events of one kind.
    static void Diff(const std::vector<Pair>& from, const std::vector<Pair>& without, PhysicsEventKind kind,
                     std::vector<PhysicsEvent>& out) {
        std::vector<Pair> d;
        // Needs both lists sorted, which SortUnique has seen to, and yields the events in pair
        // order.
        std::set_difference(from.begin(), from.end(), without.begin(), without.end(), std::back_inserter(d));
        for (const Pair& p : d)
            out.push_back({kind, p.first, p.second});
    }
};

PhysicsWorld::PhysicsWorld(PhysicsPoint gravity) : impl_(std::make_unique<Impl>()) {
    SetGravity(gravity);
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(PhysicsPoint gravity) {
    if (Finite(gravity)) impl_->world.SetGravity(ToB2(gravity));
}

// Bad values are replaced rather than refused, so a body is always created: a position that is not
// finite becomes the origin, a mass that is not positive becomes 1.
BodyId PhysicsWorld::CreateBody(const BodySettings& settings) {
    b2BodyDef def;
    def.type = ToB2(settings.kind);
    def.position = Finite(settings.position) ? ToB2(settings.position) : b2Vec2{0.0f, 0.0f};
    def.angle = std::isfinite(settings.angle) ? settings.angle : 0.0f;
    def.gravityScale = std::isfinite(settings.gravityScale) ? settings.gravityScale : 1.0f;
    def.fixedRotation = settings.fixedRotation;
    def.linearDamping = settings.linearDamping >= 0.0f ? settings.linearDamping : 0.0f;
    const BodyId id = impl_->nextBody++;
    def.userData.pointer = id;
    Impl::BodyRec rec;
    rec.body = impl_->world.CreateBody(&def);
    rec.mass = settings.mass > 0.0f ? settings.mass : 1.0f;
    // A dynamic body has no fixtures yet, and so no mass of its own; this lets forces and impulses
    // act on it before the first shape arrives.
    impl_->ApplyMass(rec);
    impl_->bodies.emplace(id, rec);
    return id;
}

// Takes the body's shapes along and ends their open pairs. The shape records go first, and the
// ignore set is swept against what remains in the map.
void PhysicsWorld::DestroyBody(BodyId body) {
    Impl::BodyRec* rec = impl_->FindBody(body);
    if (!rec) return;
    for (auto it = impl_->shapes.begin(); it != impl_->shapes.end();) {
        if (it->second.body == body) {
            impl_->EndPairs(it->first);
            it->second.fixture = nullptr;  // the body takes its fixtures with it
            it = impl_->shapes.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(impl_->ignored, [&](const Pair& p) {
        return !impl_->shapes.contains(p.first) || !impl_->shapes.contains(p.second);
    });
    impl_->world.DestroyBody(rec->body);
    impl_->bodies.erase(body);
}

bool PhysicsWorld::HasBody(BodyId body) const {
    return impl_->FindBody(body) != nullptr;
}

void PhysicsWorld::SetBodyEnabled(BodyId body, bool enabled) {
    Impl::BodyRec* rec = impl_->FindBody(body);
    // Stops here when nothing changes, so repeated calls cost no rebuild of the library's
    // contacts.
    if (!rec || rec->body->IsEnabled() == enabled) return;
    rec->body->SetEnabled(enabled);
    // Disabling drops the library's contacts, so the pairs are ended here instead of at the next
    // Step. The loop may call EndPairs safely because that changes the pair lists, not the map
    // being walked. Enabling queues nothing; the next Step finds the overlaps again.
    if (!enabled) {
        for (const auto& [id, shape] : impl_->shapes) {
            if (shape.body == body) impl_->EndPairs(id);
        }
    }
}

void PhysicsWorld::SetBodyKind(BodyId body, BodyKind kind) {
    if (Impl::BodyRec* rec = impl_->FindBody(body)) {
        if (rec->body->GetType() == ToB2(kind)) return;
        rec->body->SetType(ToB2(kind));
        impl_->ApplyMass(*rec);
    }
}

// An unknown id also answers Static; HasBody tells the two apart.
BodyKind PhysicsWorld::GetBodyKind(BodyId body) const {
    const Impl::BodyRec* rec = impl_->FindBody(body);
    if (!rec) return BodyKind::Static;
    switch (rec->body->GetType()) {
        case b2_dynamicBody:
            return BodyKind::Dynamic;
        case b2_kinematicBody:
            return BodyKind::Kinematic;
        case b2_staticBody:
            break;
    }
    return BodyKind::Static;
}

// Moves the body at once and leaves its velocity as it is. A position or angle that is not finite
// refuses the whole pose, so the two never go out of step. Waking the body lets it react to its
// new surroundings instead of sleeping on in mid-air.
void PhysicsWorld::SetPose(BodyId body, PhysicsPoint position, float angle) {
    Impl::BodyRec* rec = impl_->FindBody(body);
    if (!rec || !Finite(position) || !std::isfinite(angle)) return;
    rec->body->SetTransform(ToB2(position), angle);
    if (rec->body->GetType() != b2_staticBody) rec->body->SetAwake(true);
}

PhysicsPoint PhysicsWorld::GetPosition(BodyId body) const {
    const Impl::BodyRec* rec = impl_->FindBody(body);
    return rec ? FromB2(rec->body->GetPosition()) : PhysicsPoint{};
}

float PhysicsWorld::GetAngle(BodyId body) const {
    const Impl::BodyRec* rec = impl_->FindBody(body);
    return rec ? rec->body->GetAngle() : 0.0f;
}

void PhysicsWorld::SetVelocity(BodyId body, PhysicsPoint velocity) {
    Impl::BodyRec* rec = impl_->FindBody(body);
    if (!rec || !Finite(velocity)) return;
    rec->body->SetLinearVelocity(ToB2(velocity));
    // The library wakes a body by itself only for a velocity other than zero; this covers zero
    // too.
    if (rec->body->GetType() != b2_staticBody) rec->body->SetAwake(true);
}

PhysicsPoint PhysicsWorld::GetVelocity(BodyId body) const {
    const Impl::BodyRec* rec = impl_->FindBody(body);
    return rec ? FromB2(rec->body->GetLinearVelocity()) : PhysicsPoint{};
}

void PhysicsWorld::SetAngularVelocity(BodyId body, float radiansPerSecond) {
    Impl::BodyRec* rec = impl_->FindBody(body);
    if (rec && std::isfinite(radiansPerSecond)) rec->body->SetAngularVelocity(radiansPerSecond);
}

// Acts on dynamic bodies during the next Step, after which the library clears it; a lasting push
// must be added before every step. The flag wakes a sleeping body.
void PhysicsWorld::AddForce(BodyId body, PhysicsPoint force) {
    Impl::BodyRec* rec = impl_->FindBody(body);
    if (rec && Finite(force)) rec->body->ApplyForceToCenter(ToB2(force), true);
}

// Changes the velocity at once, by impulse divided by mass: an impulse of 6 on a mass of 2 adds 3.
// Only dynamic bodies respond.
void PhysicsWorld::AddImpulse(BodyId body, PhysicsPoint impulse) {
    Impl::BodyRec* rec = impl_->FindBody(body);
    if (rec && Finite(impulse)) rec->body->ApplyLinearImpulseToCenter(ToB2(impulse), true);
}

void PhysicsWorld::SetGravityScale(BodyId body, float scale) {
    Impl::BodyRec* rec = impl_->FindBody(body);
    if (rec && std::isfinite(scale)) {
        rec->body->SetGravityScale(scale);
        // The library does not wake a body for a new scale, so one asleep would go on resting
        // under the old gravity.
        if (rec->body->GetType() == b2_dynamicBody) rec->body->SetAwake(true);
    }
}

float PhysicsWorld::GetGravityScale(BodyId body) const {
    const Impl::BodyRec* rec = impl_->FindBody(body);
    return rec ? rec->body->GetGravityScale() : 0.0f;
}

void PhysicsWorld::SetFixedRotation(BodyId body, bool fixed) {
    Impl::BodyRec* rec = impl_->FindBody(body);
    if (!rec) return;
    rec->body->SetFixedRotation(fixed);
    impl_->ApplyMass(*rec);
}

void PhysicsWorld::SetLinearDamping(BodyId body, float damping) {
    Impl::BodyRec* rec = impl_->FindBody(body);
    // Negative or NaN damping leaves the old value in place, unlike CreateBody, which turns it
    // into 0.
    if (rec && damping >= 0.0f) rec->body->SetLinearDamping(damping);
}

void PhysicsWorld::SetMass(BodyId body, float mass) {
    Impl::BodyRec* rec = impl_->FindBody(body);
    if (!rec || !(mass > 0.0f) || !std::isfinite(mass)) return;
    // Stored for static and kinematic bodies as well, where ApplyMass does nothing; it takes
    // effect once SetBodyKind makes the body dynamic.
    rec->mass = mass;
    impl_->ApplyMass(*rec);
}

// Reports the mass in use, which is 0 for static and kinematic bodies whatever SetMass was given.
float PhysicsWorld::GetMass(BodyId body) const {
    const Impl::BodyRec* rec = impl_->FindBody(body);
    return rec ? rec->body->GetMass() : 0.0f;
}

// Returns 0 and uses up no id when the body is unknown. The new shape queues no event here; its
// first overlaps show in the next Step.
ShapeId PhysicsWorld::CreateShape(BodyId body, const ShapeSettings& settings) {
    if (!impl_->FindBody(body)) return 0;
    const ShapeId id = impl_->nextShape++;
    Impl::ShapeRec& rec = impl_->shapes[id];
    rec.body = body;
    rec.settings = Sanitise(settings);
    impl_->AttachFixture(id, rec);
    return id;
}

void PhysicsWorld::DestroyShape(ShapeId shape) {
    Impl::ShapeRec* rec = impl_->FindShape(shape);
    if (!rec) return;
    impl_->EndPairs(shape);
    // The fixture must go before the record is erased, since its user data points there.
    impl_->DetachFixture(*rec);
    impl_->shapes.erase(shape);
    std::erase_if(impl_->ignored, [&](const Pair& p) { return p.first == shape || p.second == shape; });
}

bool PhysicsWorld::HasShape(ShapeId shape) const {
    return impl_->FindShape(shape) != nullptr;
}

void PhysicsWorld::SetShapeEnabled(ShapeId shape, bool enabled) {
    Impl::ShapeRec* rec = impl_->FindShape(shape);
    // Besides saving work, this keeps AttachFixture from adding a second fixture to a shape that
    // has one. Switching off and on between two steps does give an exit followed by a new enter.
    if (!rec || rec->enabled == enabled) return;
    rec->enabled = enabled;
    if (enabled) {
        impl_->AttachFixture(shape, *rec);
    } else {
        impl_->EndPairs(shape);
        impl_->DetachFixture(*rec);
    }
}

bool PhysicsWorld::IsShapeEnabled(ShapeId shape) const {
    const Impl::ShapeRec* rec = impl_->FindShape(shape);
    return rec && rec->enabled;
}

void PhysicsWorld::SetShapeSettings(ShapeId shape, const ShapeSettings& settings) {
    Impl::ShapeRec* rec = impl_->FindShape(shape);
    if (!rec) return;
    // For a disabled shape this is all that happens; the settings are used when it is enabled
    // again.
    rec->settings = Sanitise(settings);
    if (rec->enabled) {
        // The fixture is rebuilt; open pairs stay open and are judged again by
        // the next step, so a shape that still overlaps sees no exit and re-enter.
        impl_->DetachFixture(*rec);
        impl_->AttachFixture(shape, *rec);
    }
}

std::optional<ShapeSettings> PhysicsWorld::GetShapeSettings(ShapeId shape) const {
    const Impl::ShapeRec* rec = impl_->FindShape(shape);
    if (!rec) return std::nullopt;
    return rec->settings;
}

BodyId PhysicsWorld::GetShapeBody(ShapeId shape) const {
    const Impl::ShapeRec* rec = impl_->FindShape(shape);
    return rec ? rec->body : 0;
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    // Checked before the shifts below, because shifting a 32-bit value by 32 or more, or by a
    // negative count, is undefined.
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return;
    const uint32_t bitA = 1u << layerA;
    const uint32_t bitB = 1u << layerB;
    // Both halves of the table change together: for layers 2 and 5, bit 5 of collide[2] and bit 2
    // of collide[5]. For a layer paired with itself the two writes are the same.
    if (collide) {
        impl_->collide[size_t(layerA)] |= bitB;
        impl_->collide[size_t(layerB)] |= bitA;
    } else {
        impl_->collide[size_t(layerA)] &= ~bitB;
        impl_->collide[size_t(layerB)] &= ~bitA;
    }
    impl_->RefilterAll();
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return false;
    return (impl_->collide[size_t(layerA)] >> layerB & 1u) != 0;
}

void PhysicsWorld::SetShapePairIgnored(ShapeId a, ShapeId b, bool ignored) {
    // Unknown ids are refused so that the set gains no entry that a later destroy would not clean
    // up. A disabled shape is accepted; it has no fixture to refilter, and the filter sees the
    // entry once it is enabled.
    if (a == b || !impl_->FindShape(a) || !impl_->FindShape(b)) return;
    if (ignored) {
        impl_->ignored.insert(MakePair(a, b));
    } else {
        impl_->ignored.erase(MakePair(a, b));
    }
    for (ShapeId id : {a, b}) {
        if (Impl::ShapeRec* rec = impl_->FindShape(id); rec && rec->fixture) rec->fixture->Refilter();
    }
}

bool PhysicsWorld::IsShapePairIgnored(ShapeId a, ShapeId b) const {
    return impl_->ignored.contains(MakePair(a, b));
}

// A step that is zero, negative or not finite does nothing at all: no events are queued and open
// pairs stay as they were.
void PhysicsWorld::Step(float dt) {
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    // Passes of the solver per step: more of them make stacks firmer and overlaps smaller, at the
    // cost of time.
    constexpr int32_t kVelocityIterations = 8;
    constexpr int32_t kPositionIterations = 3;
    impl_->world.Step(dt, kVelocityIterations, kPositionIterations);

    std::vector<Pair> triggers = impl_->FindTriggerPairs();
    std::vector<Pair> contacts = impl_->FindContactPairs();
    auto& out = impl_->events;
    // Compares with the lists of the previous step, which must not be replaced until the stays are
    // found. With old pairs (1,2), (1,3) and new pairs (1,3), (2,4), the result is an exit for
    // (1,2), an enter for (2,4) and a stay for (1,3). Contacts get no stay event.
    impl_->Diff(impl_->triggerPairs, triggers, PhysicsEventKind::TriggerExit, out);
    impl_->Diff(impl_->contactPairs, contacts, PhysicsEventKind::ContactEnd, out);
    impl_->Diff(triggers, impl_->triggerPairs, PhysicsEventKind::TriggerEnter, out);
    impl_->Diff(contacts, impl_->contactPairs, PhysicsEventKind::ContactBegin, out);
    std::vector<Pair> stays;
    std::set_intersection(triggers.begin(), triggers.end(), impl_->triggerPairs.begin(),
                          impl_->triggerPairs.end(), std::back_inserter(stays));
    for (const Pair& p : stays)
        out.push_back({PhysicsEventKind::TriggerStay, p.first, p.second});
    impl_->triggerPairs = std::move(triggers);
    impl_->contactPairs = std::move(contacts);
}

std::vector<PhysicsEvent> PhysicsWorld::TakeEvents() {
    // Leaves an empty queue behind, so each event is handed out once.
    return std::exchange(impl_->events, {});
}

std::vector<ShapeId> PhysicsWorld::OverlapCircle(PhysicsPoint centre, float radius,
                                                 uint32_t layerMask) const {
    std::vector<ShapeId> result;
    if (!Finite(centre) || !(radius >= 0.0f) || !std::isfinite(radius)) return result;
    b2CircleShape probe;
    probe.m_p = ToB2(centre);
    // A radius of 0 is allowed and acts as a point probe of radius 0.001.
    probe.m_radius = std::max(radius, kMinExtent);
    b2AABB box;
    box.lowerBound = {centre.x - probe.m_radius, centre.y - probe.m_radius};
    box.upperBound = {centre.x + probe.m_radius, centre.y + probe.m_radius};
    struct Query : b2QueryCallback {
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* f) override {
            found.push_back(f);
            return true;
        }
    } q;
    impl_->world.QueryAABB(&q, box);
    b2Transform identity;
    // The probe's centre is already in world coordinates, so its own transform must add nothing.
    identity.SetIdentity();
    for (b2Fixture* f : q.found) {
        const ShapeId id = Impl::IdOf(f);
        const Impl::ShapeRec* rec = impl_->FindShape(id);
        // The mask works on the shape's layer alone, with bit 3 (value 8) standing for layer 3;
        // the layer table and ignored pairs play no part. Triggers are included.
        if (!rec || !(layerMask >> rec->settings.layer & 1u)) continue;
        if (!b2TestOverlap(&probe, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform())) continue;
        result.push_back(id);
    }
    // The broad phase reports in no useful order; sorting by id makes the answer repeatable.
    std::sort(result.begin(), result.end());
    return result;
}

}  // namespace arpg::engine

// The physics library times every island of every step for a profile that
// nothing here reads, at two wall-clock reads per phase: thousands per frame in
// a busy scene. These definitions take the place of its timer (the library
// calls it through the dynamic linker, and a program's own definition comes
// first), so the profile reads zero and the step reads no clock. They touch no
// member, so the timer's layout does not matter.
b2Timer::b2Timer() = default;
void b2Timer::Reset() {}
// Other code in the program that uses b2Timer through these definitions reads zero as well, so it
// cannot serve for measuring anything else.
float b2Timer::GetMilliseconds() const {
    return 0.0f;
}
