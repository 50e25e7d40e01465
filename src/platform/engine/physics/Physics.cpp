#include "platform/engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Systems.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/engine/physics/Body.h"
#include "platform/engine/physics/Collider.h"

namespace arpg::engine {

namespace {

constexpr Vec2 kDefaultGravity{0.0f, -9.81f};

float ToRadians(float degrees) {
    return float(double(degrees) * std::numbers::pi / 180.0);
}
float ToDegrees(float radians) {
    return float(double(radians) * 180.0 / std::numbers::pi);
}

int LayerOf(const GameObject& o) {
    const int32_t layer = o.Layer();
    return layer >= 0 && layer < kLayerCount ? int(layer) : 0;
}

// Geometry recomputed from a moving body differs in the last bits from step
// to step; rebuilding a shape for that would only throw away its contacts'
// solver state. Within 1e-4 world units counts as the same.
bool Near(float a, float b) {
    return std::fabs(a - b) <= 1e-4f;
}

bool SameShape(const ShapeSettings& a, const ShapeSettings& b) {
    return a.kind == b.kind && Near(a.offset.x, b.offset.x) && Near(a.offset.y, b.offset.y) &&
           Near(a.radius, b.radius) && Near(a.size.x, b.size.x) && Near(a.size.y, b.size.y) &&
           a.trigger == b.trigger && a.layer == b.layer && a.density == b.density &&
           a.friction == b.friction && a.restitution == b.restitution;
}

// One world body per object that carries a Body or colliders fixed in place.
struct Anchor {
    GameObject* object = nullptr;
    BodyId id = 0;
    Body* body = nullptr;  // null: fixed colliders only
    int colliders = 0;
    // The Transform pose as last seen or written by physics; a difference
    // means code moved (or turned, flipped, scaled) the object and the body
    // and its shapes must follow.
    Vec3 seenPosition;
    Vec3 seenEuler;  // degrees
    Vec3 seenScale;
    // The body pose as last pushed or read, so a step that did not move the
    // body does not rewrite the Transform (degrees do not survive the trip).
    PhysicsPoint bodyPosition;
    float bodyAngle = 0.0f;  // radians
    bool moved = false;      // code moved it since the last step
};

struct Attachment {
    Collider* collider = nullptr;
    uint64_t anchor = 0;  // the anchor's object serial
    ShapeSettings settings;
    bool dirty = false;  // its own settings changed since they were applied
};

struct State {
    std::unique_ptr<PhysicsWorld> world;
    Vec2 gravity = kDefaultGravity;
    std::map<uint64_t, Anchor> anchors;             // by object serial: creation order
    std::map<uint64_t, Attachment> attached;        // by collider serial: creation order
    std::unordered_map<ShapeId, uint64_t> byShape;  // shape -> collider serial
    std::set<std::pair<uint64_t, uint64_t>> ignoredColliders;

    // The context resets its world before its physics, so no body or collider
    // is left pointing into this state when it goes.
    State() : world(std::make_unique<PhysicsWorld>(PhysicsPoint{kDefaultGravity.x, kDefaultGravity.y})) {
        Physics::Install();
    }
};

State& S() {
    return Context::Current().Get<State>(Service::Physics);
}

std::pair<uint64_t, uint64_t> ColliderPair(const Collider& a, const Collider& b) {
    return std::minmax(a.Serial(), b.Serial());
}

}  // namespace

// Helpers with access to the world ids kept in Body and Collider.
struct PhysicsInternal {
    static Anchor& EnsureAnchor(GameObject& object) {
        State& s = S();
        auto [it, made] = s.anchors.try_emplace(object.Serial());
        Anchor& a = it->second;
        if (made) {
            a.object = &object;
            ReadPose(object.GetTransform(), a);
            a.bodyPosition = {a.seenPosition.x, a.seenPosition.y};
            a.bodyAngle = ToRadians(a.seenEuler.z);
            BodySettings settings;
            settings.kind = BodyKind::Static;
            settings.position = a.bodyPosition;
            settings.angle = a.bodyAngle;
            a.id = s.world->CreateBody(settings);
        }
        return a;
    }

    static void DropAnchorIfUnused(uint64_t key) {
        State& s = S();
        auto it = s.anchors.find(key);
        if (it == s.anchors.end() || it->second.colliders > 0 || it->second.body) return;
        s.world->DestroyBody(it->second.id);
        s.anchors.erase(it);
    }

    // The nearest Body in the world on the collider's object or up its parents.
    static Body* NearestBody(const Collider& c) {
        for (const Transform* t = &c.Object().GetTransform(); t; t = t->Parent()) {
            for (Body* b : t->Object().GetAll<Body>()) {
                if (b->id_) return b;
            }
        }
        return nullptr;
    }

    static ShapeSettings LocalShape(const Collider& c) {
        ShapeSettings local;
        c.DescribeShape(local);
        local.offset = {c.Offset().x, c.Offset().y};
        local.trigger = c.IsTrigger();
        local.density = c.Density();
        local.friction = c.Friction();
        local.restitution = c.Bounciness();
        return local;
    }

    // The collider's geometry in its anchor's frame, in world units.
    static ShapeSettings Geometry(const Collider& c, const Anchor& anchor) {
        const ShapeSettings local = LocalShape(c);
        ShapeSettings s = local;
        const Transform& t = c.Object().GetTransform();
        const Vec3 scale = t.LossyScale();
        const float sx = std::fabs(scale.x);
        const float sy = std::fabs(scale.y);
        s.radius = local.radius * std::max(sx, sy);
        s.size = {local.size.x * sx, local.size.y * sy};
        const Vec3 centre = t.TransformPoint(Vec3{local.offset.x, local.offset.y, 0.0f});
        const float dx = centre.x - anchor.bodyPosition.x;
        const float dy = centre.y - anchor.bodyPosition.y;
        const float cosA = std::cos(anchor.bodyAngle);
        const float sinA = std::sin(anchor.bodyAngle);
        s.offset = {cosA * dx + sinA * dy, -sinA * dx + cosA * dy};
        s.layer = LayerOf(c.Object());
        return s;
    }

    static Collider* ColliderOf(ShapeId id) {
        State& s = S();
        auto it = s.byShape.find(id);
        if (it == s.byShape.end()) return nullptr;
        auto at = s.attached.find(it->second);
        return at == s.attached.end() ? nullptr : at->second.collider;
    }

    // Every component of the collider's object (and of its body's object when
    // that is another), with the other collider as argument. Liveness is
    // checked before every call: a handler may disable or destroy anything.
    // Set while a collider leaves the world: objects being destroyed hear no
    // exits then (their components are already going); everyone else does.
    static inline bool leaving = false;

    template <typename Hook>
    static void DeliverTo(Collider& self, Collider& other, Hook hook) {
        GameObject* targets[2] = {&self.Object(), nullptr};
        if (Body* b = self.AttachedBody(); b && &b->Object() != &self.Object()) targets[1] = &b->Object();
        const Ref<Collider> selfRef(self);
        const Ref<Collider> otherRef(other);
        for (GameObject* target : targets) {
            if (!target) break;
            if (!target->ActiveInHierarchy() || (leaving && target->IsDestroyPending())) continue;
            std::vector<Ref<Component>> components;
            components.reserve(target->Components().size());
            for (const auto& c : target->Components())
                components.emplace_back(c.get());
            for (const Ref<Component>& c : components) {
                if (!selfRef || !otherRef) return;
                if (Component* live = c.Get()) hook(*live, *otherRef.Get());
            }
        }
    }

    template <typename Hook>
    static void DeliverPair(const PhysicsEvent& e, Hook hook) {
        Collider* a = ColliderOf(e.first);
        Collider* b = ColliderOf(e.second);
        if (!a || !b) return;
        DeliverTo(*a, *b, hook);
        // The first side's handlers may have taken either collider out of the
        // world; an enter or stay then has nothing left to report.
        const bool removal =
            e.kind == PhysicsEventKind::TriggerExit || e.kind == PhysicsEventKind::ContactEnd;
        if (!removal && (ColliderOf(e.first) != a || ColliderOf(e.second) != b)) return;
        const Ref<Collider> aRef(a);
        const Ref<Collider> bRef(b);
        if (aRef && bRef) DeliverTo(*b, *a, hook);
    }

    // Exits and ends first, then enters and begins, then stays; within each,
    // by the creation order of the pair's colliders.
    static std::vector<PhysicsEvent> InCreationOrder(std::vector<PhysicsEvent> events) {
        struct Keyed {
            int group;
            uint64_t first, second;
            PhysicsEvent event;
        };
        std::vector<Keyed> keyed;
        keyed.reserve(events.size());
        for (PhysicsEvent e : events) {
            Collider* a = ColliderOf(e.first);
            Collider* b = ColliderOf(e.second);
            if (!a || !b) continue;
            if (a->Serial() > b->Serial()) std::swap(e.first, e.second);
            const int group =
                e.kind == PhysicsEventKind::TriggerExit || e.kind == PhysicsEventKind::ContactEnd ? 0
                : e.kind == PhysicsEventKind::TriggerStay                                         ? 2
                                                                                                  : 1;
            keyed.push_back(
                {group, std::min(a->Serial(), b->Serial()), std::max(a->Serial(), b->Serial()), e});
        }
        std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& x, const Keyed& y) {
            return std::tie(x.group, x.first, x.second) < std::tie(y.group, y.first, y.second);
        });
        std::vector<PhysicsEvent> out;
        out.reserve(keyed.size());
        for (const Keyed& k : keyed)
            out.push_back(k.event);
        return out;
    }

    static void Deliver(const std::vector<PhysicsEvent>& unordered) {
        const std::vector<PhysicsEvent> events = InCreationOrder(unordered);
        for (const PhysicsEvent& e : events) {
            const bool removal =
                e.kind == PhysicsEventKind::TriggerExit || e.kind == PhysicsEventKind::ContactEnd;
            // A pair whose collider left during this delivery already had its exit.
            if (!removal && (!ColliderOf(e.first) || !ColliderOf(e.second))) continue;
            switch (e.kind) {
                case PhysicsEventKind::TriggerEnter:
                    DeliverPair(e, [](Component& c, Collider& o) { c.OnTriggerEnter(o); });
                    break;
                case PhysicsEventKind::TriggerStay:
                    DeliverPair(e, [](Component& c, Collider& o) { c.OnTriggerStay(o); });
                    break;
                case PhysicsEventKind::TriggerExit:
                    DeliverPair(e, [](Component& c, Collider& o) { c.OnTriggerExit(o); });
                    break;
                case PhysicsEventKind::ContactBegin:
                    DeliverPair(e, [](Component& c, Collider& o) { c.OnContactBegin(o); });
                    break;
                case PhysicsEventKind::ContactEnd:
                    DeliverPair(e, [](Component& c, Collider& o) { c.OnContactEnd(o); });
                    break;
            }
        }
    }

    static void DeliverRemoval() {
        const bool outer = !leaving;
        leaving = true;
        Deliver(S().world->TakeEvents());
        if (outer) leaving = false;
    }

    // Root objects (most bodies) read their local values: the same numbers
    // without walking a chain of matrices.
    static void ReadPose(const Transform& t, Anchor& a) {
        if (!t.Parent()) {
            a.seenPosition = t.LocalPosition();
            a.seenEuler = t.LocalEulerAngles();
            a.seenScale = t.LocalScale();
        } else {
            a.seenPosition = t.Position();
            a.seenEuler = t.EulerAngles();
            a.seenScale = t.LossyScale();
        }
    }

    // Objects moved by code carry their bodies; layers and geometry follow the objects.
    static void PushPoses() {
        State& s = S();
        for (auto& [key, a] : s.anchors) {
            const Vec3 p = a.seenPosition;
            const Vec3 e = a.seenEuler;
            const Vec3 sc = a.seenScale;
            ReadPose(a.object->GetTransform(), a);
            a.moved = !(p == a.seenPosition && e == a.seenEuler && sc == a.seenScale);
            if (!a.moved) continue;
            a.bodyPosition = {a.seenPosition.x, a.seenPosition.y};
            a.bodyAngle = ToRadians(a.seenEuler.z);
            s.world->SetPose(a.id, a.bodyPosition, a.bodyAngle);
        }
        for (auto& [key, at] : s.attached) {
            auto anchor = s.anchors.find(at.anchor);
            if (anchor == s.anchors.end()) continue;
            // A shape on its body's own object keeps its place in the body's
            // frame while physics moves the body; only code changes it.
            const bool own = &at.collider->Object() == anchor->second.object;
            if (own && !anchor->second.moved && !at.dirty &&
                at.settings.layer == LayerOf(at.collider->Object()))
                continue;
            at.dirty = false;
            const ShapeSettings now = Geometry(*at.collider, anchor->second);
            if (SameShape(now, at.settings)) continue;
            at.settings = now;
            s.world->SetShapeSettings(at.collider->shape_, now);
        }
    }

    static void PullPoses() {
        State& s = S();
        for (auto& [key, a] : s.anchors) {
            if (!a.body || a.body->Kind() == BodyKind::Static) continue;
            const PhysicsPoint p = s.world->GetPosition(a.id);
            const float angle = s.world->GetAngle(a.id);
            if (p == a.bodyPosition && angle == a.bodyAngle) continue;
            Transform& t = a.object->GetTransform();
            const bool root = !t.Parent();
            if (!(p == a.bodyPosition)) {
                const Vec3 to{p.x, p.y, a.seenPosition.z};
                if (root) {
                    t.SetLocalPosition(to);
                } else {
                    t.SetPosition(to);
                }
            }
            if (angle != a.bodyAngle) {
                const Vec3 to{a.seenEuler.x, a.seenEuler.y, ToDegrees(angle)};
                if (root) {
                    t.SetLocalEulerAngles(to);
                } else {
                    t.SetEulerAngles(to);
                }
            }
            a.bodyPosition = p;
            a.bodyAngle = angle;
            ReadPose(t, a);
        }
    }

    static void Attach(Collider& c) {
        State& s = S();
        if (c.shape_) return;
        Body* body = NearestBody(c);
        Anchor& a = EnsureAnchor(body ? body->Object() : c.Object());
        Attachment at;
        at.collider = &c;
        at.anchor = a.object->Serial();
        at.settings = Geometry(c, a);
        const ShapeId id = s.world->CreateShape(a.id, at.settings);
        if (!id) return;
        c.shape_ = id;
        ++a.colliders;
        s.attached[c.Serial()] = at;
        s.byShape[id] = c.Serial();
        for (const auto& [x, y] : s.ignoredColliders) {
            if (x != c.Serial() && y != c.Serial()) continue;
            auto other = s.attached.find(x == c.Serial() ? y : x);
            if (other != s.attached.end() && other->second.collider->shape_)
                s.world->SetShapePairIgnored(id, other->second.collider->shape_, true);
        }
    }

    static void Detach(Collider& c) {
        State& s = S();
        if (!c.shape_) return;
        const ShapeId id = c.shape_;
        c.shape_ = 0;
        s.world->DestroyShape(id);
        // The open pairs end now, while this collider can still be read.
        DeliverRemoval();
        auto at = s.attached.find(c.Serial());
        if (at != s.attached.end()) {
            const uint64_t anchor = at->second.anchor;
            s.attached.erase(at);
            if (auto a = s.anchors.find(anchor); a != s.anchors.end()) --a->second.colliders;
            DropAnchorIfUnused(anchor);
        }
        s.byShape.erase(id);
    }
};

void Physics::SetGravity(Vec2 gravity) {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y)) return;
    S().gravity = gravity;
    S().world->SetGravity({gravity.x, gravity.y});
}

Vec2 Physics::Gravity() {
    return S().gravity;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    S().world->SetLayerCollision(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return !S().world->LayersCollide(layerA, layerB);
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    State& s = S();
    const auto key = ColliderPair(a, b);
    if (ignore) {
        s.ignoredColliders.insert(key);
    } else {
        s.ignoredColliders.erase(key);
    }
    if (a.shape_ && b.shape_) s.world->SetShapePairIgnored(a.shape_, b.shape_, ignore);
}

bool Physics::GetIgnoreCollision(Collider& a, Collider& b) {
    return S().ignoredColliders.contains(ColliderPair(a, b));
}

std::vector<Collider*> Physics::OverlapCircle(Vec2 centre, float radius, uint32_t layerMask) {
    State& s = S();
    PhysicsInternal::PushPoses();
    std::vector<Collider*> out;
    for (ShapeId id : s.world->OverlapCircle({centre.x, centre.y}, radius, layerMask)) {
        auto it = s.byShape.find(id);
        if (it == s.byShape.end()) continue;
        out.push_back(s.attached.at(it->second).collider);
    }
    std::sort(out.begin(), out.end(),
              [](const Collider* x, const Collider* y) { return x->Serial() < y->Serial(); });
    return out;
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 centre, float radius, uint32_t layerMask) {
    std::vector<Collider*> out;
    if (!(radius >= 0.0f) || !std::isfinite(radius)) return out;
    for (auto& [key, at] : S().attached) {
        Collider& c = *at.collider;
        if (!(layerMask >> LayerOf(c.Object()) & 1u)) continue;
        const float reach = radius + c.BoundingRadius();
        if ((c.WorldCentre() - centre).SquaredLength() <= reach * reach) out.push_back(&c);
    }
    return out;
}

void Physics::Step(float dt) {
    State& s = S();
    PhysicsInternal::PushPoses();
    s.world->Step(dt);
    PhysicsInternal::PullPoses();
    PhysicsInternal::Deliver(s.world->TakeEvents());
}

void Physics::Install() {
    RegisterSystem(SystemPhase::AfterFixedStep, "physics", [](float dt) { Physics::Step(dt); });
}

PhysicsWorld& Physics::Space() {
    return *S().world;
}

void Physics::BodyAdded(Body& body) {
    State& s = S();
    Anchor& a = PhysicsInternal::EnsureAnchor(body.Object());
    if (a.body && a.body != &body) return;  // a second Body on one object is ignored
    a.body = &body;
    body.id_ = a.id;
    PhysicsWorld& w = *s.world;
    w.SetBodyKind(a.id, body.kind_);
    w.SetGravityScale(a.id, body.gravityScale_);
    w.SetFixedRotation(a.id, body.freezeRotation_);
    w.SetMass(a.id, body.mass_);
    w.SetLinearDamping(a.id, body.drag_);
    w.SetVelocity(a.id, {body.velocity_.x, body.velocity_.y});
    // Colliders below this object that were fixed in place now move with it.
    std::vector<Collider*> moving;
    for (auto& [key, at] : s.attached) {
        if (at.anchor != body.Object().Serial() && at.collider->AttachedBody() == &body)
            moving.push_back(at.collider);
    }
    for (Collider* c : moving) {
        PhysicsInternal::Detach(*c);
        PhysicsInternal::Attach(*c);
    }
}

void Physics::BodyRemoved(Body& body) {
    State& s = S();
    const uint64_t key = body.Object().Serial();
    auto it = s.anchors.find(key);
    if (it == s.anchors.end() || it->second.body != &body) return;
    body.velocity_ = body.Velocity();
    it->second.body = nullptr;
    body.id_ = 0;
    s.world->SetBodyKind(it->second.id, BodyKind::Static);
    s.world->SetBodyEnabled(it->second.id, true);
    std::vector<Collider*> leaving;
    for (auto& [ck, at] : s.attached) {
        if (at.anchor == key && &at.collider->Object() != &body.Object()) leaving.push_back(at.collider);
    }
    for (Collider* c : leaving) {
        PhysicsInternal::Detach(*c);
        PhysicsInternal::Attach(*c);
    }
    PhysicsInternal::DropAnchorIfUnused(key);
}

void Physics::ColliderEnabled(Collider& collider) {
    PhysicsInternal::Attach(collider);
}
void Physics::ColliderDisabled(Collider& collider) {
    PhysicsInternal::Detach(collider);
}

void Physics::ColliderChanged(Collider& collider) {
    if (!collider.shape_) return;
    auto it = S().attached.find(collider.Serial());
    if (it != S().attached.end()) it->second.dirty = true;
    PhysicsInternal::PushPoses();
}

void Physics::ColliderDestroyed(Collider& collider) {
    PhysicsInternal::Detach(collider);
    std::erase_if(S().ignoredColliders, [&](const auto& p) {
        return p.first == collider.Serial() || p.second == collider.Serial();
    });
}

void Physics::BodyEnabled(Body& body, bool enabled) {
    if (!body.id_) return;
    S().world->SetBodyEnabled(body.id_, enabled);
    PhysicsInternal::DeliverRemoval();  // a disabled body's pairs end now
}

}  // namespace arpg::engine
