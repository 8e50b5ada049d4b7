#pragma once
// The arena's bodies built straight on Box2D, for the bare floors the game frame is
// measured against: walls, fighters (solid circle and pickup sensor on one dynamic
// body, weighted like the game's), food sensors, and the query an armed fist makes.
#include <box2d/box2d.h>

namespace arena::bare {

constexpr float kFighterMass = 10;
constexpr float kFighterDrag = 10;
constexpr float kFighterRadius = 0.55f;
constexpr float kFoodRadius = 0.25f;

/// Four static boxes around a field of half-size w × h, `t` thick.
inline void AddWalls(b2World& world, float w, float h, float t) {
  b2BodyDef wd;
  b2Body* walls = world.CreateBody(&wd);
  b2PolygonShape box;
  box.SetAsBox(w + t, t / 2, b2Vec2(0, h + t / 2), 0);
  walls->CreateFixture(&box, 0);
  box.SetAsBox(w + t, t / 2, b2Vec2(0, -h - t / 2), 0);
  walls->CreateFixture(&box, 0);
  box.SetAsBox(t / 2, h, b2Vec2(w + t / 2, 0), 0);
  walls->CreateFixture(&box, 0);
  box.SetAsBox(t / 2, h, b2Vec2(-w - t / 2, 0), 0);
  walls->CreateFixture(&box, 0);
}

/// A fighter: solid circle and pickup sensor of `radius`; with `fistSensors`, a fist
/// sensor on each side as the arena was first built.
inline b2Body* AddFighter(b2World& world, b2Vec2 at, float radius, bool fistSensors) {
  b2BodyDef bd;
  bd.type = b2_dynamicBody;
  bd.fixedRotation = true;
  bd.linearDamping = kFighterDrag;
  bd.position = at;
  b2Body* b = world.CreateBody(&bd);
  b2CircleShape solid;
  solid.m_radius = radius;
  b2FixtureDef sd;
  sd.shape = &solid;
  sd.friction = 0;
  b->CreateFixture(&sd);
  b2FixtureDef pickup = sd;
  pickup.isSensor = true;
  b->CreateFixture(&pickup);
  for (float side : {-0.45f, 0.45f}) {
    if (!fistSensors) break;
    b2CircleShape fist;
    fist.m_radius = 0.25f;
    fist.m_p.Set(side, -0.25f);
    b2FixtureDef fd;
    fd.shape = &fist;
    fd.isSensor = true;
    b->CreateFixture(&fd);
  }
  b2MassData mass;
  b->GetMassData(&mass);
  mass.mass = kFighterMass;
  b->SetMassData(&mass);
  return b;
}

/// A static food sensor.
inline b2Body* AddFood(b2World& world, b2Vec2 at, float radius) {
  b2BodyDef bd;
  bd.position = at;
  b2CircleShape c;
  c.m_radius = radius;
  b2FixtureDef fd;
  fd.shape = &c;
  fd.isSensor = true;
  b2Body* b = world.CreateBody(&bd);
  b->CreateFixture(&fd);
  return b;
}

/// What an armed fist asks: the solid shapes its circle covers, its own body aside.
struct FistQuery final : b2QueryCallback {
  b2CircleShape circle;
  b2Transform at;
  const b2Body* self = nullptr;
  long hits = 0;
  bool ReportFixture(b2Fixture* fixture) override {
    if (fixture->IsSensor() || fixture->GetBody() == self) return true;
    if (b2TestOverlap(&circle, 0, fixture->GetShape(), 0, at, fixture->GetBody()->GetTransform()))
      ++hits;
    return true;
  }
  /// Asks once for a circle of `radius` at `centre`; returns the solid shapes it covers.
  long Ask(const b2World& world, b2Vec2 centre, float radius, const b2Body* fighter) {
    circle.m_radius = radius;
    at.SetIdentity();
    at.p = centre;
    self = fighter;
    const long before = hits;
    b2AABB box;
    box.lowerBound = centre - b2Vec2(radius, radius);
    box.upperBound = centre + b2Vec2(radius, radius);
    world.QueryAABB(this, box);
    return hits - before;
  }
};

}  // namespace arena::bare
