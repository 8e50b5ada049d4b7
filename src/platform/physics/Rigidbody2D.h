#pragma once
#include "platform/core/Component.h"

namespace arena {

/// A physics body on its object. Game code may move the object by setting its
/// position; the physics layer turns that move into velocity for the next step,
/// so walls still stop it and a push from a hit is kept.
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

  /// A force acting during the next physics step only.
  void AddForce(Vec2 force);
  Vec2 velocity() const;
  void SetVelocity(Vec2 v);

  ~Rigidbody2D() override;
  void OnEnable() override;
  void OnDisable() override;

  /// The physics layer's handle; internal.
  int bodyId = -1;
};

}  // namespace arena
