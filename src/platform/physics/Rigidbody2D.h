#pragma once
#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

namespace arena {

class PhysicsSystem;

/// A physics body on its object. Game code may move the object by setting its
/// position; the physics layer turns that move into velocity for the next step,
/// so walls still stop it and a push from a hit is kept. The body is made at the
/// first physics run after the object is shown; mass and drag are read then.
class Rigidbody2D : public Component {
  ARENA_COMPONENT(Rigidbody2D)
 public:
  enum class BodyType { Dynamic, Kinematic, Static };
  BodyType bodyType = BodyType::Dynamic;
  /// Kilograms; the shapes' area does not change it.
  float mass = 1.f;
  /// Linear damping per second: how fast a push dies out.
  float linearDrag = 0.f;
  bool fixedRotation = true;

  /// A force acting during the next physics step only; kept until the body exists.
  void AddForce(Vec2 force);
  /// Units per second; before the body exists, what SetVelocity asked for.
  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  /// Puts the object at `position` (world) through anything in the way. Setting the
  /// position is a walk however far it goes, so walls stop it; only this jumps.
  void Teleport(Vec3 position);

  ~Rigidbody2D() override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  /// The physics layer's handle; invalid while the object has no body.
  BodyId body;

 private:
  friend class PhysicsSystem;
  PhysicsSystem* physics_ = nullptr;
  /// Asked for before the body existed; handed to it when it is made.
  Vec2 pendingForce_;
  Vec2 pendingVelocity_;
  bool hasPendingVelocity_ = false;
  /// Teleport asked for; the next physics run places the body instead of walking it.
  bool teleportPending_ = false;
};

/// The physics layer's body type for a Rigidbody2D's; the two enums differ in order.
arena::BodyType ToPhysics(Rigidbody2D::BodyType type);

}  // namespace arena
