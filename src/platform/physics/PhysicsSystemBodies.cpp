// Making, rebuilding and reshaping the bodies and shapes of the physics components.
#include <algorithm>
#include <cassert>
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

Vec2 RotateDeg(Vec2 v, float degrees) {
  if (degrees == 0.f) return v;  // fighters never turn their bodies
  const float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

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

// A collider's switch flips only through SetEnabled, which marks its record dirty, so
// only the body type (a plain field) is looked at here; assert builds check the switches.
bool PhysicsSystem::NeedsRebuild(const Record& r) const {
  if (r.failed) return false;
#ifndef NDEBUG
  for (const Collider& c : r.colliders) {
    assert(c.enabled() == c.shape().IsValid() && "a collider switched without SetEnabled");
  }
#endif
  return r.rigidbody && r.body.IsValid() && ToPhysics(r.rigidbody->bodyType) != r.type;
}

void PhysicsSystem::Rebuild(Record& r) {
  const bool shown = r.object->activeInHierarchy();
  const bool anyEnabled = std::any_of(r.colliders.begin(), r.colliders.end(),
                                      [](const Collider& c) { return c.enabled(); });
  const bool wanted = shown && (r.rigidbody || anyEnabled);
  GameObject* above = r.rigidbody ? nullptr : RigidbodyAbove(*r.object);
  // First, since rebuilding the carrier may leave this record without a body.
  Record* carrier = CarrierFor(r, above, wanted);
  r.dirty = false;
  r.failed = false;
  r.shown = shown;
  // Shapes without a body of their own: under a fighter (a fist) they ride on its
  // body, or follow it on a kinematic body if it has none; anything else (walls,
  // food) stands still, and a static body costs Box2D nothing per step.
  const BodyType type = r.rigidbody ? ToPhysics(r.rigidbody->bodyType)
                        : above     ? BodyType::Kinematic
                                    : BodyType::Static;
  const bool own = r.rigidbody != nullptr;
  if (r.body.IsValid() && (!wanted || type != r.type || own != r.ownBody || carrier != r.carrier)) {
    DropBody(r);
  }
  if (!wanted) return;
  if (!r.body.IsValid()) {
    if (carrier) {
      Board(r, *carrier);
    } else {
      MakeBody(r, type);
    }
  }
  if (!r.body.IsValid()) {
    r.failed = true;
    return;
  }
  for (Collider& c : r.colliders) {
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

PhysicsSystem::Record* PhysicsSystem::CarrierFor(Record& r, GameObject* above, bool wanted) {
  if (!above || !wanted) return nullptr;
  Record* carrier = Find(*above);
  if (!carrier || carrier == &r || !carrier->rigidbody) return nullptr;
  if (carrier->dirty || (carrier->shown && NeedsRebuild(*carrier))) Rebuild(*carrier);
  return carrier->body.IsValid() && carrier->ownBody ? carrier : nullptr;
}

void PhysicsSystem::Board(Record& r, Record& carrier) {
  r.carrier = &carrier;
  r.body = carrier.body;
  r.ref = carrier.ref;
  r.type = BodyType::Kinematic;
  r.ownBody = false;
  r.scale = r.object->transform().lossyScale();
  carrier.riders.push_back(&r);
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
  r.ref = world_.Ref(r.body);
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
  if (r.carrier) {
    for (Collider& c : r.colliders) {
      if (c.shape().IsValid()) world_.RemoveShape(c.shape());
      c.shape() = {};
    }
    std::erase(r.carrier->riders, &r);
    r.carrier = nullptr;
    r.body = {};
    r.ref = {};
    return;
  }
  // The riders' shapes go with the body; they board again at their next rebuild.
  for (Record* rider : r.riders) {
    rider->carrier = nullptr;
    rider->body = {};
    rider->ref = {};
    for (Collider& c : rider->colliders) c.shape() = {};
    MarkDirty(*rider);
    orphans_.push_back(rider);
  }
  r.riders.clear();
  if (r.body.IsValid()) world_.DestroyBody(r.body);
  r.body = {};
  r.ref = {};
  if (r.rigidbody) r.rigidbody->body = {};
  for (Collider c : r.colliders) c.shape() = {};
}

void PhysicsSystem::AddShape(Record& r, Collider& c) {
  if (r.carrier) {
    PlaceCarried(r, c, true);
    return;
  }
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

// Where the object's shape would stand on a body of its own at the object's place,
// in the carrier's body space. True if it moved (or was added).
bool PhysicsSystem::PlaceCarried(Record& r, Collider& c, bool add) {
  const Transform& t = r.object->transform();
  const Vec3 scale = t.lossyScale();
  const float angle = t.eulerAngles().z;
  const Vec2 offset = c.box ? c.box->offset : c.circle->offset;
  const Vec2 center = t.position().xy() + RotateDeg(ScaledOffset(offset, scale), angle);
  const float bodyAngle = world_.AngleDeg(r.ref);
  const Vec2 at = RotateDeg(center - world_.Position(r.ref), -bodyAngle);
  const Vec2 size =
      c.box ? ScaledSize(c.box->size, scale) : Vec2{ScaledRadius(c.circle->radius, scale), 0.f};
  const float turn = c.box ? angle - bodyAngle : 0.f;
  if (!add && at == c.at && size == c.size && turn == c.angle) return false;
  c.at = at;
  c.size = size;
  c.angle = turn;
  if (add) {
    c.shape() = c.box ? world_.AddCarriedBox(r.body, at, size, turn, r.object)
                      : world_.AddCarriedCircle(r.body, at, size.x, r.object);
    return true;
  }
  if (c.box) {
    world_.PlaceBox(c.shape(), at, size, turn);
  } else {
    world_.PlaceCircle(c.shape(), at, size.x);
  }
  return true;
}

void PhysicsSystem::PlaceRiders() {
  for (Record* r : riding_) {
    for (Collider& c : r->colliders) {
      if (c.shape().IsValid()) PlaceCarried(*r, c, false);
    }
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
  Vec2 centre;
  float radius;
  Reach(circle, centre, radius);
  OverlapCircle(centre, radius, out);
}

void PhysicsSystem::Reach(const CircleCollider2D& circle, Vec2& centre, float& radius) const {
  const Transform& t = circle.transform();
  const Vec3 scale = t.lossyScale();
  centre = t.TransformPoint({circle.offset.x, circle.offset.y, 0}).xy();
  radius = ScaledRadius(circle.radius, scale);
}

bool PhysicsSystem::SolidBox(const GameObject& object, Vec2& lo, Vec2& hi) const {
  // An object's solid shapes are all on its own record's body (carried shapes are triggers).
  const Record* r = Find(object);
  return r && world_.SolidBox(r->ref, lo, hi);
}

}  // namespace arena
