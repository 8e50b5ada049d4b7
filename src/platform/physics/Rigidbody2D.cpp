#include "platform/physics/Rigidbody2D.h"

#include "platform/core/FieldTableBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsSystem.h"

namespace arena {

arena::BodyType ToPhysics(Rigidbody2D::BodyType type) {
  switch (type) {
    case Rigidbody2D::BodyType::Dynamic:
      return arena::BodyType::Dynamic;
    case Rigidbody2D::BodyType::Kinematic:
      return arena::BodyType::Kinematic;
    case Rigidbody2D::BodyType::Static:
      return arena::BodyType::Static;
  }
  return arena::BodyType::Dynamic;  // a bad number from data: the common case
}

const FieldTable& Rigidbody2D::Fields() const {
  static const FieldTable table = FieldTable::Of<Rigidbody2D>()
                                      .Field("bodyType", &Rigidbody2D::bodyType)
                                      .Field("mass", &Rigidbody2D::mass)
                                      .Field("linearDrag", &Rigidbody2D::linearDrag)
                                      .Field("fixedRotation", &Rigidbody2D::fixedRotation);
  return table;
}

Rigidbody2D::~Rigidbody2D() {
  if (physics_) physics_->Untrack(*this);
}

void Rigidbody2D::Awake() { scene().System<PhysicsSystem>().Track(*this); }

void Rigidbody2D::OnEnable() { scene().System<PhysicsSystem>().Track(*this); }

void Rigidbody2D::OnDisable() {
  if (physics_) physics_->Changed(gameObject());
}

void Rigidbody2D::AddForce(Vec2 force) {
  if (physics_ && body.IsValid()) {
    physics_->world().AddForce(body, force);
  } else {
    pendingForce_ += force;
  }
}

void Rigidbody2D::Teleport(Vec3 position) {
  transform().SetPosition(position);
  teleportPending_ = true;
}

Vec2 Rigidbody2D::velocity() const {
  if (physics_ && body.IsValid()) return physics_->world().Velocity(body);
  return hasPendingVelocity_ ? pendingVelocity_ : Vec2{};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  if (physics_ && body.IsValid()) {
    physics_->world().SetVelocity(body, v);
    return;
  }
  pendingVelocity_ = v;
  hasPendingVelocity_ = true;
}

}  // namespace arena
