#pragma once
#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

namespace arena {

class PhysicsSystem;

/// A shape on its object. It belongs to the object's own Rigidbody2D; under a
/// fighter's Rigidbody2D (a fist) it rides on that body, placed where the object is
/// before every step and touching what a kinematic body would; elsewhere (a food
/// item, a wall) it gets a static body of its own that follows its transform. Solid
/// shapes block; trigger shapes report entries (OnTriggerEnter2D) to the components
/// of the object that carries the shape and of the other object. Shapes scale with
/// the object's world scale; size, radius, offset and isTrigger are read when the
/// shape is made (when the object is shown). Switching it off (SetEnabled) removes the
/// shape at the next physics run. The switch is read-only here so that every flip goes
/// through SetEnabled and tells the physics, which never looks at a resting collider.
class BoxCollider2D : public Component {
  ARENA_COMPONENT(BoxCollider2D)
 public:
  const bool& enabled = Component::enabled;
  void SetEnabled(bool on);
  Vec2 size{1, 1};
  Vec2 offset;
  bool isTrigger = false;
  ~BoxCollider2D() override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  /// The physics layer's handle; invalid while the object is hidden.
  ShapeId shape;

 private:
  friend class PhysicsSystem;
  PhysicsSystem* physics_ = nullptr;
};

class CircleCollider2D : public Component {
  ARENA_COMPONENT(CircleCollider2D)
 public:
  const bool& enabled = Component::enabled;
  void SetEnabled(bool on);
  float radius = 0.5f;
  Vec2 offset;
  bool isTrigger = false;
  ~CircleCollider2D() override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  /// The physics layer's handle; invalid while the object is hidden.
  ShapeId shape;

 private:
  friend class PhysicsSystem;
  PhysicsSystem* physics_ = nullptr;
};

}  // namespace arena
