#pragma once
// Value types of the 2D physics layer: handles, body descriptions and contact events.
// Nothing here includes Box2D, so scene code can hold these without pulling it in.
#include <cstdint>

#include "platform/core/Math.h"

namespace arena {

/// How a body moves: walls never move, kinematic bodies follow code (animation-carried
/// fists), dynamic bodies are moved by forces, walking and collisions (fighters).
enum class BodyType { Static, Kinematic, Dynamic };

/// Handle of a body in one PhysicsWorld. Values are never reused, so a stale handle
/// can never name a newer body; 0 is the invalid handle.
struct BodyId {
  std::uint32_t value = 0;
  /// False for the default handle and for handles returned by a refused creation.
  constexpr bool IsValid() const { return value != 0; }
  constexpr bool operator==(const BodyId&) const = default;
};

/// Handle of a shape (a Box2D fixture) attached to a body; never reused, 0 is invalid.
struct ShapeId {
  std::uint32_t value = 0;
  /// False for the default handle and for handles returned by a refused creation.
  constexpr bool IsValid() const { return value != 0; }
  constexpr bool operator==(const ShapeId&) const = default;
};

/// Everything needed to create a body. Shapes are added afterwards.
struct BodyDesc {
  /// Static, kinematic or dynamic; see BodyType.
  BodyType type = BodyType::Dynamic;
  /// Initial position of the body origin in world units.
  Vec2 position{};
  /// Initial rotation in degrees, counter-clockwise.
  float angleDeg = 0.f;
  /// Mass of a dynamic body, exact whatever the area of its shapes (must be > 0).
  float mass = 1.f;
  /// Linear damping per second: velocity decays as v / (1 + dt * linearDrag) each step.
  float linearDrag = 0.f;
  /// Fighters and pickups should not spin when hit, so rotation is locked by default.
  bool fixedRotation = true;
  /// Opaque pointer to the scene object that owns the body; returned by BodyOwner.
  void* owner = nullptr;
  /// Bodies of one non-null group never touch: a fighter and the fists and sensors it
  /// carries on bodies of their own must not hit the fighter itself.
  void* group = nullptr;
};

/// A contact that began during a step, told to one side of the pair.
struct ContactEvent {
  enum class Kind {
    /// At least one of the touching shapes is a trigger (sensor): no physical response.
    TriggerEnter,
    /// Two solid shapes touched.
    CollisionEnter,
  };
  /// Trigger or collision; see Kind.
  Kind kind = Kind::TriggerEnter;
  /// The owner object (the shape's owner pointer) being told about the contact.
  void* self = nullptr;
  /// The owner object it touched.
  void* other = nullptr;
  constexpr bool operator==(const ContactEvent&) const = default;
};

}  // namespace arena
