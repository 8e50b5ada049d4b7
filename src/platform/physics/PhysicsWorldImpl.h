#pragma once
// Inside the physics world: the Box2D objects behind the handles, and the checks every
// call makes on numbers from outside. For PhysicsWorld's own sources only; scene code
// includes PhysicsWorld.h, which keeps Box2D out of sight.
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/HandleTable.h"
#include "platform/physics/PhysicsWorld.h"

namespace arena {
namespace b2glue {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

inline bool Finite(float f) { return std::isfinite(f); }
inline bool Within(Vec2 v, float limit) {
  return Finite(v.x) && Finite(v.y) && std::fabs(v.x) <= limit && std::fabs(v.y) <= limit;
}
inline bool ValidSize(float f) { return Finite(f) && f > 0.f && f <= PhysicsWorld::kMaxCoordinate; }
// Angles beyond this lose all precision in float radians; nothing sane needs more.
inline bool ValidAngle(float deg) { return Finite(deg) && std::fabs(deg) <= 1.0e6f; }

inline void Refuse(const char* what, BodyId id) {
  Log::Warn(std::string("physics: ") + what + " refused bad numbers (body " +
            std::to_string(id.value) + ")");
}

inline b2BodyType ToB2(BodyType t) {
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

// Box2D keeps a fixture's broad-phase proxies to itself. Pointers to the members,
// taken in a class derived from it, read them without changing Box2D.
struct FixtureInside : b2Fixture {
  static constexpr b2FixtureProxy* b2Fixture::*kProxies = &FixtureInside::m_proxies;
  static constexpr int32 b2Fixture::*kProxyCount = &FixtureInside::m_proxyCount;
};

}  // namespace b2glue

struct PhysicsWorld::Impl final : b2ContactListener, b2ContactFilter {
  struct Body {
    b2Body* body = nullptr;
    BodyId id{};
    void* owner = nullptr;
    void* group = nullptr;
    float mass = 0.f;  // dynamic bodies only
    std::vector<ShapeId> shapes;
    Vec2 walk{};             // displacement requested for the next step
    Vec2 force{};            // force requested for the next step
    bool placed = true;      // made or teleported since the last step
    bool requested = false;  // listed in `requests` for the next step
  };
  struct Shape {
    b2Fixture* fixture = nullptr;
    BodyId body{};
    void* owner = nullptr;
    void* group = nullptr;  // the body's, read by ShouldCollide without a second lookup
    bool carried = false;   // touches as if on a kinematic body of its own
  };
  struct Walking {
    Body* body;
    Vec2 walkVelocity;
    Vec2 expected;
  };

  HandleTable<Body> bodies;
  HandleTable<Shape> shapes;
  ContactTracker contacts;
  std::vector<Walking> walking;  // reused by every Step: no allocation in a steady frame
  // Step touches only these: bodies with a walk or a force for the next step, and the
  // kinematic bodies that may fall asleep. Static bodies (walls, food) are never visited.
  // Held by record, not handle: a destroyed body leaves both lists at once (DestroyBody).
  std::vector<Body*> requests;
  std::vector<Body*> kinematics;
  bool pairsDue = false;  // a carried shape left its broad-phase box since the last step
  std::uint32_t nextBody = 1;
  std::uint32_t nextShape = 1;
  // Declared last so Box2D goes first on destruction, while the listener still exists.
  std::unique_ptr<b2World> world;
  b2Body* pairNudge = nullptr;  // see FindPairsNextStep

  Impl() : world(std::make_unique<b2World>(b2Vec2(0.f, 0.f))) {
    world->SetContactListener(this);
    world->SetContactFilter(this);
    // A sleeping body teleported by SetTransform begins no contact, and an arena has few
    // bodies; sleeping buys nothing here.
    world->SetAllowSleeping(false);
    b2BodyDef nudge;
    pairNudge = world->CreateBody(&nudge);
  }

  Body* FindBody(BodyId id) const { return bodies.Find(id.value); }
  Shape* FindShape(std::uint32_t id) const { return shapes.Find(id); }
  /// A fixture carries its shape's record (Attach): Box2D's callbacks and queries, many a
  /// step, reach it without a look-up. The record outlives the fixture, which always goes
  /// first (RemoveShape, DestroyBody).
  static Shape* FindShape(b2Fixture* f) {
    return reinterpret_cast<Shape*>(f->GetUserData().pointer);
  }

  void Request(Body& b) {
    if (b.requested) return;
    b.requested = true;
    requests.push_back(&b);
  }

  // A shape moved in place: while it stays inside its broad-phase box, Box2D's pairs
  // are still right and the next step's contacts use its new place. Once it leaves the
  // box, only its own proxy moves, and the step looks for new pairs before contacts.
  void Placed(b2Body* body, b2Fixture* fixture) {
    if (fixture->*b2glue::FixtureInside::kProxyCount < 1) return;
    b2FixtureProxy& proxy = (fixture->*b2glue::FixtureInside::kProxies)[0];
    b2AABB now;
    fixture->GetShape()->ComputeAABB(&now, body->GetTransform(), 0);
    // The world hands out its broad phase read-only; it is ours to move proxies in.
    auto& broad = const_cast<b2BroadPhase&>(world->GetContactManager().m_broadPhase);
    if (broad.GetFatAABB(proxy.proxyId).Contains(now)) return;
    proxy.aabb = now;
    broad.MoveProxy(proxy.proxyId, now, b2Vec2_zero);
    pairsDue = true;
  }

  // Box2D looks for new pairs at the start of a step only after a body was placed or a
  // fixture made; placing this empty static body asks for that without touching others.
  void FindPairsNextStep() {
    if (!pairsDue) return;
    pairsDue = false;
    pairNudge->SetTransform(b2Vec2_zero, 0.f);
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

  ShapeId Attach(BodyId bodyId, const b2Shape& shape, bool isTrigger, void* owner,
                 bool carried = false) {
    Body* b = FindBody(bodyId);
    if (!b) return {};
    const ShapeId id{nextShape++};
    b2FixtureDef def;
    def.shape = &shape;
    def.isSensor = isTrigger;
    def.density = isTrigger ? 0.f : 1.f;  // only relative weights matter, see ApplyMass
    def.friction = 0.f;                   // slide along walls and other fighters
    def.restitution = 0.f;
    Shape& record = shapes.Make(id.value);
    def.userData.pointer = reinterpret_cast<uintptr_t>(&record);
    record = {b->body->CreateFixture(&def), bodyId, owner, b->group, carried};
    b->shapes.push_back(id);
    ApplyMass(*b);
    return id;
  }

  // True if the body still carries a shape of `owner` other than `except`.
  bool CarriesOwner(const Body& b, void* owner, ShapeId except) const {
    for (ShapeId s : b.shapes) {
      if (s == except) continue;
      const Shape* shape = FindShape(s.value);
      if (shape && shape->owner == owner) return true;
    }
    return false;
  }

  // Box2D asks once per new fixture pair, before any contact exists.
  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    const Shape* ia = FindShape(fa);
    const Shape* ib = FindShape(fb);
    if (ia && ib) {
      const Shape& a = *ia;
      const Shape& b = *ib;
      if (a.group && a.group == b.group) return false;
      // A carried shape (a fist on its fighter's body) touches what a kinematic body
      // would: only shapes of dynamic bodies, and never another carried shape.
      const bool movedA = !a.carried && fa->GetBody()->GetType() == b2_dynamicBody;
      const bool movedB = !b.carried && fb->GetBody()->GetType() == b2_dynamicBody;
      if ((a.carried || b.carried) && !movedA && !movedB) return false;
    }
    return b2ContactFilter::ShouldCollide(fa, fb);
  }

  // After a shape changed in place: refresh its mass and its broad-phase box, which
  // Box2D recomputes for every body type when the body is re-placed where it is.
  void Reshaped(Body& b) {
    ApplyMass(b);
    b.body->SetTransform(b.body->GetPosition(), b.body->GetAngle());
  }

  // A kinematic body left where it is (a food item, a wall) still costs Box2D an island
  // per step while awake. Asleep it costs nothing, and the fighters, which never sleep,
  // still find and update their contacts with it; a teleport or a velocity wakes it.
  void RestIfStill(Body& b) {
    b2Body* body = b.body;
    if (!b.placed && b.walk == Vec2{} && body->IsAwake() &&
        body->GetLinearVelocity().LengthSquared() == 0.f && body->GetAngularVelocity() == 0.f) {
      body->SetAwake(false);
    }
    b.placed = false;
  }

  // --- b2ContactListener: bookkeeping only, Box2D is locked during these calls. --------

  void Notice(b2Contact* contact, bool begin) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    const Shape* ia = FindShape(fa);
    const Shape* ib = FindShape(fb);
    if (!ia || !ib) return;
    ContactSide a{ia->owner, ia->body};
    ContactSide b{ib->owner, ib->body};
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

}  // namespace arena
