// Making, rebuilding and reshaping the bodies and shapes of the physics components.
#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"

namespace arena {
namespace {

/// Smallest shape extent in units: a pop-in that scales an object up from 0 would
/// otherwise ask for a shape Box2D refuses.
constexpr float kMinShapeSize = 1e-3f;

Vec2 ScaledOffset(Vec2 offset, Vec3 scale) { return {offset.x * scale.x, offset.y * scale.y}; }

Vec2 ScaledSize(Vec2 size, Vec3 scale) {
  return {std::max(size.x * std::fabs(scale.x), kMinShapeSize),
          std::max(size.y * std::fabs(scale.y), kMinShapeSize)};
}

/// A circle stays round under uneven scale, so it takes the larger axis.
float ScaledRadius(float radius, Vec3 scale) {
  return std::max(radius * std::max(std::fabs(scale.x), std::fabs(scale.y)), kMinShapeSize);
}

/// The nearest ancestor with a Rigidbody2D: the fighter that carries a fist.
GameObject* RigidbodyAbove(const GameObject& object) {
  for (Transform* t = object.transform().parent(); t; t = t->parent()) {
    if (t->gameObject().GetComponent<Rigidbody2D>()) return &t->gameObject();
  }
  return nullptr;
}

}  // namespace

bool PhysicsSystem::Collider::enabled() const { return box ? box->enabled : circle->enabled; }

ShapeId& PhysicsSystem::Collider::shape() const { return box ? box->shape : circle->shape; }

bool PhysicsSystem::NeedsRebuild(const Record& r) const {
  if (r.failed) return false;
  if (r.rigidbody && r.body.IsValid() && ToPhysics(r.rigidbody->bodyType) != r.type) return true;
  // A collider switched on or off by game code.
  for (const Collider& c : r.colliders) {
    if (c.enabled() != c.shape().IsValid()) return true;
  }
  return false;
}

void PhysicsSystem::Rebuild(Record& r) {
  r.dirty = false;
  r.failed = false;
  r.shown = r.object->activeInHierarchy();
  const bool anyEnabled = std::any_of(r.colliders.begin(), r.colliders.end(),
                                      [](const Collider& c) { return c.enabled(); });
  const bool wanted = r.shown && (r.rigidbody || anyEnabled);
  // Shapes without a body of their own: carried along under a fighter (a fist) they
  // follow it kinematically; anything else (walls, food) stands still, and a static
  // body costs Box2D nothing per step.
  const BodyType type = r.rigidbody                 ? ToPhysics(r.rigidbody->bodyType)
                        : RigidbodyAbove(*r.object) ? BodyType::Kinematic
                                                    : BodyType::Static;
  const bool own = r.rigidbody != nullptr;
  if (r.body.IsValid() && (!wanted || type != r.type || own != r.ownBody)) DropBody(r);
  if (!wanted) return;
  if (!r.body.IsValid()) MakeBody(r, type);
  if (!r.body.IsValid()) {
    r.failed = true;
    return;
  }
  for (Collider c : r.colliders) {
    const bool has = c.shape().IsValid();
    if (c.enabled() && !has) {
      AddShape(r, c);
      if (!c.shape().IsValid()) r.failed = true;
    } else if (!c.enabled() && has) {
      world_.RemoveShape(c.shape());
      c.shape() = {};
    }
  }
}

void PhysicsSystem::MakeBody(Record& r, BodyType type) {
  Transform& t = r.object->transform();
  BodyDesc desc;
  desc.type = type;
  desc.position = t.position().xy();
  desc.angleDeg = t.eulerAngles().z;
  desc.owner = r.object;
  Rigidbody2D* rb = r.rigidbody;
  if (rb) {
    desc.mass = rb->mass;
    desc.linearDrag = rb->linearDrag;
    desc.fixedRotation = rb->fixedRotation;
    desc.group = r.object;
  } else {
    desc.group = RigidbodyAbove(*r.object);
  }
  r.body = world_.CreateBody(desc);
  if (!r.body.IsValid()) return;
  r.type = type;
  r.ownBody = rb != nullptr;
  r.placed = desc.position;
  r.placedAngle = desc.angleDeg;
  r.scale = t.lossyScale();
  if (!rb) return;
  rb->body = r.body;
  if (rb->hasPendingVelocity_) world_.SetVelocity(r.body, rb->pendingVelocity_);
  if (rb->pendingForce_ != Vec2{}) world_.AddForce(r.body, rb->pendingForce_);
  rb->hasPendingVelocity_ = false;
  rb->pendingVelocity_ = {};
  rb->pendingForce_ = {};
}

void PhysicsSystem::DropBody(Record& r) {
  if (r.body.IsValid()) world_.DestroyBody(r.body);
  r.body = {};
  if (r.rigidbody) r.rigidbody->body = {};
  for (Collider c : r.colliders) c.shape() = {};
}

void PhysicsSystem::AddShape(Record& r, Collider c) {
  if (c.box) {
    const BoxCollider2D& b = *c.box;
    c.box->shape = world_.AddBox(r.body, ScaledOffset(b.offset, r.scale),
                                 ScaledSize(b.size, r.scale), b.isTrigger, r.object);
  } else {
    const CircleCollider2D& s = *c.circle;
    c.circle->shape = world_.AddCircle(r.body, ScaledOffset(s.offset, r.scale),
                                       ScaledRadius(s.radius, r.scale), s.isTrigger, r.object);
  }
}

void PhysicsSystem::Reshape(Record& r, Vec3 scale) {
  r.scale = scale;
  // In place, so a fighter growing over a food item it already touches does not enter
  // it a second time.
  for (const Collider& c : r.colliders) {
    if (!c.shape().IsValid()) continue;
    if (c.box) {
      world_.SetBox(c.box->shape, ScaledOffset(c.box->offset, scale),
                    ScaledSize(c.box->size, scale));
    } else {
      world_.SetCircle(c.circle->shape, ScaledOffset(c.circle->offset, scale),
                       ScaledRadius(c.circle->radius, scale));
    }
  }
}

}  // namespace arena

namespace arena {

void PhysicsSystem::OverlapCircle(Vec2 centre, float radius, std::vector<GameObject*>& out) {
  out.clear();
  found_.clear();
  world_.OverlapCircle(centre, radius, found_);
  for (void* owner : found_) {
    auto* o = static_cast<GameObject*>(owner);
    if (!o->destroyed() && o->activeInHierarchy()) out.push_back(o);
  }
}

void PhysicsSystem::Overlapping(const CircleCollider2D& circle, std::vector<GameObject*>& out) {
  const Transform& t = circle.transform();
  const Vec3 scale = t.lossyScale();
  const Vec3 centre = t.TransformPoint({circle.offset.x, circle.offset.y, 0});
  OverlapCircle(centre.xy(), ScaledRadius(circle.radius, scale), out);
}

}  // namespace arena
