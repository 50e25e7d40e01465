#pragma once
// Forward declarations of the engine's object model, for headers that only hold
// pointers or references.

namespace arpg::engine {

class GameObject;
class Component;
class Transform;
class Routine;
class Collider;
class Animator;
class AudioSource;
class SpriteRenderer;
class Camera;
template <typename T>
class Ref;
struct Vec2;
struct Vec3;
struct Color;

}  // namespace arpg::engine
