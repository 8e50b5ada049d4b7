#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/WalkMath.h"

namespace arena {
namespace {

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

bool Finite(float f) { return std::isfinite(f); }
bool Within(Vec2 v, float limit) {
  return Finite(v.x) && Finite(v.y) && std::fabs(v.x) <= limit && std::fabs(v.y) <= limit;
}
bool ValidSize(float f) { return Finite(f) && f > 0.f && f <= PhysicsWorld::kMaxCoordinate; }
// Angles beyond this lose all precision in float radians; nothing sane needs more.
bool ValidAngle(float deg) { return Finite(deg) && std::fabs(deg) <= 1.0e6f; }

void Refuse(const char* what, BodyId id) {
  Log::Warn(std::string("physics: ") + what + " refused bad numbers (body " +
            std::to_string(id.value) + ")");
}

b2BodyType ToB2(BodyType t) {
  switch (t) {
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

}  // namespace

struct PhysicsWorld::Impl final : b2ContactListener {
  struct Body {
    b2Body* body = nullptr;
    void* owner = nullptr;
    float mass = 0.f;  // dynamic bodies only
    std::vector<ShapeId> shapes;
    Vec2 walk{};   // displacement requested for the next step
    Vec2 force{};  // force requested for the next step
  };
  struct Shape {
    b2Fixture* fixture = nullptr;
    BodyId body{};
    void* owner = nullptr;
  };

  std::unordered_map<std::uint32_t, Body> bodies;
  std::unordered_map<std::uint32_t, Shape> shapes;
  ContactTracker contacts;
  std::uint32_t nextBody = 1;
  std::uint32_t nextShape = 1;
  // Declared last so Box2D goes first on destruction, while the listener still exists.
  std::unique_ptr<b2World> world;

  Impl() : world(std::make_unique<b2World>(b2Vec2(0.f, 0.f))) {
    world->SetContactListener(this);
    // A sleeping body teleported by SetTransform begins no contact, and an arena has few
    // bodies; sleeping buys nothing here.
    world->SetAllowSleeping(false);
  }

  Body* FindBody(BodyId id) {
    auto it = bodies.find(id.value);
    return it == bodies.end() ? nullptr : &it->second;
  }
  const Body* FindBody(BodyId id) const {
    auto it = bodies.find(id.value);
    return it == bodies.end() ? nullptr : &it->second;
  }

  // Box2D derives mass from shape area; the game wants the authored mass instead.
  void ApplyMass(Body& b) {
    if (b.body->GetType() != b2_dynamicBody) return;
    b.body->ResetMassData();
    b2MassData data;
    b.body->GetMassData(&data);
    const float scale = data.mass > 0.f ? b.mass / data.mass : 0.f;
    data.mass = b.mass;
    data.I *= scale;
    b.body->SetMassData(&data);
  }

  ShapeId Attach(BodyId bodyId, const b2Shape& shape, bool isTrigger, void* owner) {
    Body* b = FindBody(bodyId);
    if (!b) return {};
    const ShapeId id{nextShape++};
    b2FixtureDef def;
    def.shape = &shape;
    def.isSensor = isTrigger;
    def.density = isTrigger ? 0.f : 1.f;  // only relative weights matter, see ApplyMass
    def.friction = 0.f;                   // slide along walls and other fighters
    def.restitution = 0.f;
    def.userData.pointer = id.value;
    shapes[id.value] = {b->body->CreateFixture(&def), bodyId, owner};
    b->shapes.push_back(id);
    ApplyMass(*b);
    return id;
  }

  // True if the body still carries a shape of `owner` other than `except`.
  bool CarriesOwner(const Body& b, void* owner, ShapeId except) const {
    for (ShapeId s : b.shapes) {
      if (s == except) continue;
      auto it = shapes.find(s.value);
      if (it != shapes.end() && it->second.owner == owner) return true;
    }
    return false;
  }

  // --- b2ContactListener: bookkeeping only, Box2D is locked during these calls. --------

  void Notice(b2Contact* contact, bool begin) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    auto ia = shapes.find(static_cast<std::uint32_t>(fa->GetUserData().pointer));
    auto ib = shapes.find(static_cast<std::uint32_t>(fb->GetUserData().pointer));
    if (ia == shapes.end() || ib == shapes.end()) return;
    ContactSide a{ia->second.owner, ia->second.body};
    ContactSide b{ib->second.owner, ib->second.body};
    const bool trigger = fa->IsSensor() || fb->IsSensor();
    if (trigger && !fa->IsSensor()) std::swap(a, b);  // the trigger's owner is told first
    const auto kind =
        trigger ? ContactEvent::Kind::TriggerEnter : ContactEvent::Kind::CollisionEnter;
    if (begin) {
      contacts.Begin(kind, a, b);
    } else {
      contacts.End(kind, a, b);
    }
  }
  void BeginContact(b2Contact* contact) override { Notice(contact, true); }
  void EndContact(b2Contact* contact) override { Notice(contact, false); }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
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
  const BodyId id{impl_->nextBody++};
  def.userData.pointer = id.value;
  Impl::Body& b = impl_->bodies[id.value];
  b.body = impl_->world->CreateBody(&def);
  b.owner = desc.owner;
  b.mass = dynamic ? desc.mass : 0.f;
  impl_->ApplyMass(b);
  return id;
}

void PhysicsWorld::DestroyBody(BodyId id) {
  Impl::Body* b = impl_->FindBody(id);
  if (!b) return;
  // Box2D ends the body's touching contacts through the listener, which still needs the
  // shape records; they are erased afterwards.
  impl_->world->DestroyBody(b->body);
  for (ShapeId s : b->shapes) {
    auto it = impl_->shapes.find(s.value);
    if (it == impl_->shapes.end()) continue;
    impl_->contacts.Forget(it->second.owner, id);
    impl_->shapes.erase(it);
  }
  impl_->bodies.erase(id.value);
}

bool PhysicsWorld::HasBody(BodyId id) const { return impl_->FindBody(id) != nullptr; }

void PhysicsWorld::SetTransform(BodyId id, Vec2 position, float angleDeg) {
  Impl::Body* b = impl_->FindBody(id);
  if (!b) return;
  if (!Within(position, kMaxCoordinate) || !ValidAngle(angleDeg)) return Refuse("SetTransform", id);
  b->body->SetTransform(ToB2(position), angleDeg * kDegToRad);
  b->body->SetAwake(true);
}

Vec2 PhysicsWorld::Position(BodyId id) const {
  const Impl::Body* b = impl_->FindBody(id);
  return b ? FromB2(b->body->GetPosition()) : Vec2{};
}

float PhysicsWorld::AngleDeg(BodyId id) const {
  const Impl::Body* b = impl_->FindBody(id);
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
  if (!Within(force, kMaxForce) || !Within(sum, kMaxForce)) return Refuse("AddForce", id);
  b->force = sum;
}

float PhysicsWorld::Mass(BodyId id) const {
  const Impl::Body* b = impl_->FindBody(id);
  return b ? b->mass : 0.f;
}

void* PhysicsWorld::BodyOwner(BodyId id) const {
  const Impl::Body* b = impl_->FindBody(id);
  return b ? b->owner : nullptr;
}

void PhysicsWorld::Walk(BodyId id, Vec2 displacement) {
  Impl::Body* b = impl_->FindBody(id);
  if (!b || b->body->GetType() == b2_staticBody) return;
  const Vec2 sum = b->walk + displacement;
  if (!Within(displacement, kMaxCoordinate) || !Within(sum, kMaxCoordinate)) {
    return Refuse("Walk", id);
  }
  b->walk = sum;
}

ShapeId PhysicsWorld::AddBox(BodyId body, Vec2 offset, Vec2 size, bool isTrigger, void* owner) {
  if (!Within(offset, kMaxCoordinate) || !ValidSize(size.x) || !ValidSize(size.y)) {
    Refuse("AddBox", body);
    return {};
  }
  b2PolygonShape box;
  box.SetAsBox(size.x * 0.5f, size.y * 0.5f, ToB2(offset), 0.f);
  return impl_->Attach(body, box, isTrigger, owner);
}

ShapeId PhysicsWorld::AddCircle(BodyId body, Vec2 offset, float radius, bool isTrigger,
                                void* owner) {
  if (!Within(offset, kMaxCoordinate) || !ValidSize(radius)) {
    Refuse("AddCircle", body);
    return {};
  }
  b2CircleShape circle;
  circle.m_p = ToB2(offset);
  circle.m_radius = radius;
  return impl_->Attach(body, circle, isTrigger, owner);
}

void PhysicsWorld::RemoveShape(ShapeId id) {
  auto it = impl_->shapes.find(id.value);
  if (it == impl_->shapes.end()) return;
  const Impl::Shape shape = it->second;
  Impl::Body* b = impl_->FindBody(shape.body);
  b->body->DestroyFixture(shape.fixture);  // ends touching contacts via the listener
  if (!impl_->CarriesOwner(*b, shape.owner, id)) impl_->contacts.Forget(shape.owner, shape.body);
  impl_->shapes.erase(it);
  std::erase(b->shapes, id);
  impl_->ApplyMass(*b);
}

bool PhysicsWorld::HasShape(ShapeId id) const { return impl_->shapes.count(id.value) != 0; }

void PhysicsWorld::Step(float dt) {
  if (!Finite(dt) || dt <= 0.f || dt > 0.25f) {
    Log::Warn("physics: Step refused dt " + std::to_string(dt));
    return;
  }
  struct Walking {
    Impl::Body* body;
    Vec2 walkVelocity;
    Vec2 expected;
  };
  std::vector<Walking> walking;
  for (auto& [key, b] : impl_->bodies) {
    if (b.walk == Vec2{} && b.force == Vec2{}) continue;
    b2Body* body = b.body;
    const bool dynamic = body->GetType() == b2_dynamicBody;
    const float damping = dynamic ? body->GetLinearDamping() : 0.f;
    const Vec2 before =
        walk::VelocityBeforeStep(FromB2(body->GetLinearVelocity()), b.walk, dt, damping);
    if (b.walk != Vec2{}) {
      const float invMass = dynamic ? 1.f / b.mass : 0.f;
      walking.push_back(
          {&b, b.walk / dt, walk::ExpectedAfterStep(before, b.force, invMass, dt, damping)});
      body->SetLinearVelocity(ToB2(before));
    }
    if (dynamic && b.force != Vec2{}) body->ApplyForceToCenter(ToB2(b.force), true);
    b.walk = {};
    b.force = {};
  }
  // Box2D clears applied forces after each step, so a force lasts exactly this one.
  impl_->world->Step(dt, kVelocityIterations, kPositionIterations);
  for (const Walking& w : walking) {
    b2Body* body = w.body->body;
    const Vec2 after = FromB2(body->GetLinearVelocity());
    body->SetLinearVelocity(ToB2(walk::RemoveWalk(w.expected, after, w.walkVelocity)));
  }
}

std::vector<ContactEvent> PhysicsWorld::TakeEvents() { return impl_->contacts.TakeEvents(); }

std::size_t PhysicsWorld::BodyCount() const { return impl_->bodies.size(); }

}  // namespace arena
