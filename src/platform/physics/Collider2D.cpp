#include "platform/physics/Collider2D.h"

#include "platform/core/FieldTableBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsSystem.h"

namespace arena {

const FieldTable& BoxCollider2D::Fields() const {
  static const FieldTable table = FieldTable::Of<BoxCollider2D>()
                                      .Field("size", &BoxCollider2D::size)
                                      .Field("offset", &BoxCollider2D::offset)
                                      .Field("isTrigger", &BoxCollider2D::isTrigger);
  return table;
}

BoxCollider2D::~BoxCollider2D() {
  if (physics_) physics_->Untrack(*this);
}

// Tracked from Awake too, so a collider that starts switched off is noticed when
// game code switches it on.
void BoxCollider2D::Awake() { scene().System<PhysicsSystem>().Track(*this); }

void BoxCollider2D::OnEnable() { scene().System<PhysicsSystem>().Track(*this); }

void BoxCollider2D::OnDisable() {
  if (physics_) physics_->Changed(gameObject());
}

void BoxCollider2D::SetEnabled(bool on) {
  if (Component::enabled == on) return;
  Component::enabled = on;
  if (physics_) physics_->Changed(gameObject());
}

const FieldTable& CircleCollider2D::Fields() const {
  static const FieldTable table = FieldTable::Of<CircleCollider2D>()
                                      .Field("radius", &CircleCollider2D::radius)
                                      .Field("offset", &CircleCollider2D::offset)
                                      .Field("isTrigger", &CircleCollider2D::isTrigger);
  return table;
}

CircleCollider2D::~CircleCollider2D() {
  if (physics_) physics_->Untrack(*this);
}

void CircleCollider2D::Awake() { scene().System<PhysicsSystem>().Track(*this); }

void CircleCollider2D::OnEnable() { scene().System<PhysicsSystem>().Track(*this); }

void CircleCollider2D::OnDisable() {
  if (physics_) physics_->Changed(gameObject());
}

void CircleCollider2D::SetEnabled(bool on) {
  if (Component::enabled == on) return;
  Component::enabled = on;
  if (physics_) physics_->Changed(gameObject());
}

}  // namespace arena
