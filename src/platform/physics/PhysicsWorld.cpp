/*
 * Carries out handle-based body calls on a Box2D world and runs its fixed step. Poses and
 * velocities reach Box2D as soon as their numbers pass a range check, while walks and forces are
 * only summed on the body's record, which is queued once. Step spends that queue: it turns walks
 * into velocity, lets Box2D solve, then takes the walk velocity out again. Contacts gathered along
 * the way wait in the tracker until TakeEvents.
 */
#include "platform/physics/PhysicsWorld.h"

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/WalkMath.h"

namespace arena {

using namespace b2glue;

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr can only delete Impl where its full type is known.
PhysicsWorld::~PhysicsWorld() = default;

BodyId PhysicsWorld::CreateBody(const BodyDesc& desc) {
  const bool dynamic = desc.type == BodyType::Dynamic;
  if (!Within(desc.position, kMaxCoordinate) || !ValidAngle(desc.angleDeg) ||
      !Finite(desc.linearDrag) || desc.linearDrag < 0.f ||
      (dynamic && (!Finite(desc.mass) || desc.mass <= 0.f))) {
    Refuse("CreateBody", {});
    return {};
  }
  b2BodyDef def;
  def.type = ToB2(desc.type);
  def.position = ToB2(desc.position);
  def.angle = desc.angleDeg * kDegToRad;
  def.linearDamping = desc.linearDrag;
  def.fixedRotation = desc.fixedRotation;
  // The number is taken after the checks, so a refused description uses up no handle.
  const BodyId id{impl_->nextBody++};
  def.userData.pointer = id.value;
  Impl::Body& b = impl_->bodies.Make(id.value);
  b.body = impl_->world->CreateBody(&def);
  b.id = id;
  b.owner = desc.owner;
  b.group = desc.group;
  b.mass = dynamic ? desc.mass : 0.f;
  // Attach applies the mass again after every shape, since Box2D recomputes it from the shapes'
  // areas.
  impl_->ApplyMass(b);
  // The list keeps the record's address, so a record must stay in place until DestroyBody takes it
  // out.
  if (desc.type == BodyType::Kinematic) impl_->kinematics.push_back(&b);
  return id;
}

void PhysicsWorld::DestroyBody(BodyId id) {
  Impl::Body* b = impl_->FindBody(id);
  if (!b) return;
  // Box2D ends the body's touching contacts through the listener, which still needs the
  // shape records; they are erased afterwards.
  if (b->body->GetType() == b2_kinematicBody) std::erase(impl_->kinematics, b);
  if (b->requested) std::erase(impl_->requests, b);
  impl_->world->DestroyBody(b->body);
  for (ShapeId s : b->shapes) {
    const Impl::Shape* shape = impl_->FindShape(s.value);
    if (!shape) continue;
    impl_->contacts.Forget(shape->owner, id);
    impl_->shapes.Erase(s.value);
  }
  // Goes last: the loop above still reads the shape list through this record.
  impl_->bodies.Erase(id.value);
}

bool PhysicsWorld::HasBody(BodyId id) const { return impl_->FindBody(id) != nullptr; }

PhysicsWorld::BodyRef PhysicsWorld::Ref(BodyId id) const { return {impl_->FindBody(id)}; }

void PhysicsWorld::SetTransform(BodyId id, Vec2 position, float angleDeg) {
  SetTransform(Ref(id), position, angleDeg);
}

void PhysicsWorld::SetTransform(BodyRef ref, Vec2 position, float angleDeg) {
  auto* b = static_cast<Impl::Body*>(ref.record);
  if (!b) return;
  if (!Within(position, kMaxCoordinate) || !ValidAngle(angleDeg)) {
    return Refuse("SetTransform", b->id);
  }
  b->body->SetTransform(ToB2(position), angleDeg * kDegToRad);
  b->body->SetAwake(true);
  // Keeps RestIfStill from putting a kinematic body back to sleep before the coming step has seen
  // its new place.
  b->placed = true;
}

Vec2 PhysicsWorld::Position(BodyId id) const { return Position(Ref(id)); }

Vec2 PhysicsWorld::Position(BodyRef ref) const {
  const auto* b = static_cast<Impl::Body*>(ref.record);
  return b ? FromB2(b->body->GetPosition()) : Vec2{};
}

float PhysicsWorld::AngleDeg(BodyId id) const { return AngleDeg(Ref(id)); }

float PhysicsWorld::AngleDeg(BodyRef ref) const {
  const auto* b = static_cast<Impl::Body*>(ref.record);
  return b ? b->body->GetAngle() * kRadToDeg : 0.f;
}

Vec2 PhysicsWorld::Velocity(BodyId id) const {
  const Impl::Body* b = impl_->FindBody(id);
  return b ? FromB2(b->body->GetLinearVelocity()) : Vec2{};
}

void PhysicsWorld::SetVelocity(BodyId id, Vec2 velocity) {
  Impl::Body* b = impl_->FindBody(id);
  if (!b) return;
  if (!Within(velocity, kMaxSpeed)) return Refuse("SetVelocity", id);
  b->body->SetLinearVelocity(ToB2(velocity));
}

void PhysicsWorld::AddForce(BodyId id, Vec2 force) {
  Impl::Body* b = impl_->FindBody(id);
  if (!b || b->body->GetType() != b2_dynamicBody) return;
  const Vec2 sum = b->force + force;
  // Both the new force and the sum are checked: with 0.9e8 pending, -1.5e8 would give an
  // acceptable -0.6e8, yet is refused. A refusal keeps the earlier sum.
  if (!Within(force, kMaxForce) || !Within(sum, kMaxForce)) return Refuse("AddForce", id);
  b->force = sum;
  impl_->Request(*b);
}

float PhysicsWorld::Mass(BodyId id) const {
  const Impl::Body* b = impl_->FindBody(id);
  return b ? b->mass : 0.f;
}

void* PhysicsWorld::BodyOwner(BodyId id) const {
  const Impl::Body* b = impl_->FindBody(id);
  return b ? b->owner : nullptr;
}

void PhysicsWorld::Walk(BodyId id, Vec2 displacement) { Walk(Ref(id), displacement); }

void PhysicsWorld::Walk(BodyRef ref, Vec2 displacement) {
  auto* b = static_cast<Impl::Body*>(ref.record);
  if (!b || b->body->GetType() == b2_staticBody) return;
  const Vec2 sum = b->walk + displacement;
  if (!Within(displacement, kMaxCoordinate) || !Within(sum, kMaxCoordinate)) {
    return Refuse("Walk", b->id);
  }
  b->walk = sum;
  impl_->Request(*b);
}

void PhysicsWorld::Step(float dt) {
  // A refused step returns before the queue is read, so pending walks and forces wait for the next
  // accepted one.
  if (!Finite(dt) || dt <= 0.f || dt > 0.25f) {
    Log::Warn("physics: Step refused dt " + std::to_string(dt));
    return;
  }
  std::vector<Impl::Walking>& walking = impl_->walking;
  walking.clear();
  // Must run before the loop below clears the walks, because a pending walk is what keeps a still
  // body awake.
  for (Impl::Body* b : impl_->kinematics) impl_->RestIfStill(*b);
  impl_->FindPairsNextStep();
  for (Impl::Body* asked : impl_->requests) {
    Impl::Body& b = *asked;
    // Cleared even when the requests cancelled out to zero, or the body could never be queued
    // again.
    b.requested = false;
    b2Body* body = b.body;
    if (b.walk == Vec2{} && b.force == Vec2{}) continue;
    const bool dynamic = body->GetType() == b2_dynamicBody;
    // Box2D damps only dynamic bodies, so a kinematic walk needs no compensation.
    const float damping = dynamic ? body->GetLinearDamping() : 0.f;
    // From rest, a walk of 0.1 at dt 1/60 needs 6 units/s during the move; with damping 6 the step
    // divides by 1.1, so the body starts at 6.6.
    const Vec2 before =
        walk::VelocityBeforeStep(FromB2(body->GetLinearVelocity()), b.walk, dt, damping);
    if (b.walk != Vec2{}) {
      const float invMass = dynamic ? 1.f / b.mass : 0.f;
      // The expected velocity includes the force, so that a push is not mistaken for an obstacle
      // when the walk is removed.
      walking.push_back(
          {&b, b.walk / dt, walk::ExpectedAfterStep(before, b.force, invMass, dt, damping)});
      body->SetLinearVelocity(ToB2(before));
    }
    if (dynamic && b.force != Vec2{}) body->ApplyForceToCenter(ToB2(b.force), true);
    b.walk = {};
    b.force = {};
  }
  impl_->requests.clear();
  // Box2D clears applied forces after each step, so a force lasts exactly this one.
  impl_->world->Step(dt, kVelocityIterations, kPositionIterations);
  for (const Impl::Walking& w : walking) {
    b2Body* body = w.body->body;
    const Vec2 after = FromB2(body->GetLinearVelocity());
    // A free walk at 6 units/s from rest ends at 0. If a wall already stopped it, nothing is left
    // to subtract, and the body stays at 0 instead of leaving at -6.
    body->SetLinearVelocity(ToB2(walk::RemoveWalk(w.expected, after, w.walkVelocity)));
  }
}

std::vector<ContactEvent> PhysicsWorld::TakeEvents() { return impl_->contacts.TakeEvents(); }

void PhysicsWorld::TakeEvents(std::vector<ContactEvent>& out) { impl_->contacts.TakeEvents(out); }

std::size_t PhysicsWorld::BodyCount() const { return impl_->bodies.size(); }

}  // namespace arena
