#pragma once
// The 2D physics world: bodies, circle and box shapes, collision layers, overlap
// queries and the trigger/contact events of each step. It knows no game object;
// the component layer (Physics.h) maps objects onto it. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace arpg::engine {

// A point or vector in world units (the physics library works in the same units).
struct PhysicsPoint {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const PhysicsPoint&, const PhysicsPoint&) = default;
};

enum class BodyKind { Dynamic, Kinematic, Static };

// Ids are handed out in creation order and never reused, so sorting by id is
// sorting by creation. 0 means "none".
using BodyId = uint32_t;
using ShapeId = uint32_t;

inline constexpr int kLayerCount = 32;
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

struct BodySettings {
    BodyKind kind = BodyKind::Static;
    PhysicsPoint position;
    float angle = 0.0f;  // radians, counter-clockwise
    float gravityScale = 1.0f;
    bool fixedRotation = false;
    float linearDamping = 0.0f;
    // Dynamic bodies weigh this much whatever their shapes' area (densities only
    // decide the spread of that mass).
    float mass = 1.0f;
};

enum class ShapeKind { Circle, Box };

struct ShapeSettings {
    ShapeKind kind = ShapeKind::Circle;
    PhysicsPoint offset;            // from the body's origin, in the body's frame
    float radius = 0.5f;            // circles
    PhysicsPoint size{1.0f, 1.0f};  // boxes: full width and height
    bool trigger = false;
    int layer = 0;  // 0..31; anything else is treated as 0
    float density = 1.0f;
    float friction = 0.4f;
    float restitution = 0.0f;
};

enum class PhysicsEventKind { TriggerEnter, TriggerStay, TriggerExit, ContactBegin, ContactEnd };

// One event of a pair of shapes; `first` was created before `second`.
struct PhysicsEvent {
    PhysicsEventKind kind;
    ShapeId first;
    ShapeId second;
    friend bool operator==(const PhysicsEvent&, const PhysicsEvent&) = default;
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(PhysicsPoint gravity = {0.0f, -9.81f});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void SetGravity(PhysicsPoint gravity);

    // Bodies. Calls with an unknown id do nothing (getters give zero values).
    [[nodiscard]] BodyId CreateBody(const BodySettings& settings);
    // Destroys the body's shapes too; their open pairs end with exit/end events.
    void DestroyBody(BodyId body);
    [[nodiscard]] bool HasBody(BodyId body) const;
    // A disabled body and its shapes take no part in the world until enabled.
    void SetBodyEnabled(BodyId body, bool enabled);
    void SetBodyKind(BodyId body, BodyKind kind);
    [[nodiscard]] BodyKind GetBodyKind(BodyId body) const;
    void SetPose(BodyId body, PhysicsPoint position, float angle);
    [[nodiscard]] PhysicsPoint GetPosition(BodyId body) const;
    [[nodiscard]] float GetAngle(BodyId body) const;
    void SetVelocity(BodyId body, PhysicsPoint velocity);
    [[nodiscard]] PhysicsPoint GetVelocity(BodyId body) const;
    void SetAngularVelocity(BodyId body, float radiansPerSecond);
    void AddForce(BodyId body, PhysicsPoint force);  // for the next step, at the centre of mass
    void AddImpulse(BodyId body, PhysicsPoint impulse);
    void SetGravityScale(BodyId body, float scale);
    [[nodiscard]] float GetGravityScale(BodyId body) const;
    void SetFixedRotation(BodyId body, bool fixed);
    void SetLinearDamping(BodyId body, float damping);
    void SetMass(BodyId body, float mass);  // ignored unless above 0
    [[nodiscard]] float GetMass(BodyId body) const;

    // Shapes. A disabled shape keeps its id and settings but takes no part in
    // the world; disabling it ends its open pairs like destroying it.
    [[nodiscard]] ShapeId CreateShape(BodyId body, const ShapeSettings& settings);
    void DestroyShape(ShapeId shape);
    [[nodiscard]] bool HasShape(ShapeId shape) const;
    void SetShapeEnabled(ShapeId shape, bool enabled);
    [[nodiscard]] bool IsShapeEnabled(ShapeId shape) const;
    // Replaces the geometry, trigger flag, layer and material of a shape.
    void SetShapeSettings(ShapeId shape, const ShapeSettings& settings);
    [[nodiscard]] std::optional<ShapeSettings> GetShapeSettings(ShapeId shape) const;
    [[nodiscard]] BodyId GetShapeBody(ShapeId shape) const;

    // Layers: every pair of layers collides until told otherwise; a layer may
    // ignore itself. Applies to triggers and solid contacts alike.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    [[nodiscard]] bool LayersCollide(int layerA, int layerB) const;
    // Pairs of shapes that never touch each other, whatever their layers.
    void SetShapePairIgnored(ShapeId a, ShapeId b, bool ignored);
    [[nodiscard]] bool IsShapePairIgnored(ShapeId a, ShapeId b) const;

    // Advances the world by dt seconds and queues the step's events: trigger
    // exits, contact ends, trigger enters, contact begins, trigger stays, each
    // kind ordered by pair.
    void Step(float dt);
    // Events queued since the last call (by steps and by removals), oldest first.
    [[nodiscard]] std::vector<PhysicsEvent> TakeEvents();

    // Every enabled shape (triggers included) on a layer of `layerMask` that
    // overlaps the circle, in creation order.
    [[nodiscard]] std::vector<ShapeId> OverlapCircle(PhysicsPoint centre, float radius,
                                                     uint32_t layerMask = kAllLayers) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace arpg::engine
