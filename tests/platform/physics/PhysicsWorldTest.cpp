#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace arena {

// Readable failure messages; found by argument-dependent lookup, so not in the anonymous
// namespace.
void PrintTo(const ContactEvent& e, std::ostream* os) {
  *os << (e.kind == ContactEvent::Kind::TriggerEnter ? "TriggerEnter{" : "CollisionEnter{")
      << e.self << " -> " << e.other << "}";
}

namespace {

using Kind = ContactEvent::Kind;

constexpr float kDt = 1.f / 60.f;
constexpr float kMass = 5.f;
constexpr float kDrag = 10.f;

// How often each (kind, self, other) was told; ignores the order within one entry.
using Tally = std::map<std::tuple<Kind, void*, void*>, int>;
Tally Count(const std::vector<ContactEvent>& events) {
  Tally t;
  for (const ContactEvent& e : events) ++t[{e.kind, e.self, e.other}];
  return t;
}

class PhysicsWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::Clear();
  }

  BodyId Fighter(Vec2 at, void* owner, float drag = kDrag) {
    BodyId id = world.CreateBody({BodyType::Dynamic, at, 0.f, kMass, drag, true, owner});
    world.AddCircle(id, {}, 0.5f, false, owner);
    return id;
  }
  BodyId StaticBox(Vec2 center, Vec2 size, bool trigger, void* owner) {
    BodyId id = world.CreateBody({BodyType::Static, center, 0.f, 1.f, 0.f, true, owner});
    world.AddBox(id, {}, size, trigger, owner);
    return id;
  }
  // Steps `steps` times, walking `perStep` each step, and gathers every event.
  std::vector<ContactEvent> WalkSteps(BodyId id, Vec2 perStep, int steps) {
    std::vector<ContactEvent> all;
    for (int i = 0; i < steps; ++i) {
      world.Walk(id, perStep);
      world.Step(kDt);
      for (const ContactEvent& e : world.TakeEvents()) all.push_back(e);
    }
    return all;
  }

  PhysicsWorld world;
  int fighter = 0, other = 0, food = 0, fist = 0;  // stand-ins for scene objects
};

TEST_F(PhysicsWorldTest, PushChangesVelocityByImpulseOverMassThenDamps) {
  BodyId id = world.CreateBody({BodyType::Dynamic, {}, 0.f, kMass, kDrag, true, &fighter});
  world.AddBox(id, {}, {2.f, 3.f}, false, &fighter);  // area 6: Box2D alone would say 6
  world.AddCircle(id, {1.f, 0.f}, 0.7f, true, &fighter);
  EXPECT_FLOAT_EQ(world.Mass(id), kMass);

  const float force = 10000.f;
  world.AddForce(id, {force, 0.f});
  world.Step(kDt);
  const float v1 = force * kDt / kMass / (1.f + kDt * kDrag);
  ASSERT_LT(v1 * kDt, 2.f) << "the push must stay under Box2D's translation cap";
  EXPECT_NEAR(world.Velocity(id).x, v1, 1e-3f);
  EXPECT_FLOAT_EQ(world.Velocity(id).y, 0.f);

  world.Step(kDt);  // the force lasted one step: only damping now
  EXPECT_NEAR(world.Velocity(id).x, v1 / (1.f + kDt * kDrag), 1e-3f);

  for (int i = 0; i < 600; ++i) world.Step(kDt);
  EXPECT_NEAR(world.Position(id).x, force * kDt / (kMass * kDrag), 1e-2f);
}

struct WallCase {
  Vec2 direction;
  float speed;
};

TEST_F(PhysicsWorldTest, WalkingIntoWallStopsThereWithoutBouncing) {
  const WallCase cases[] = {{{1, 0}, 10.f}, {{1, 0}, 20.f}, {{0.6f, 0.8f}, 10.f}};
  for (const WallCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.direction.x) + "," + std::to_string(c.direction.y) + " at " +
                 std::to_string(c.speed));
    BodyId wall = StaticBox({5.5f, 0.f}, {1.f, 100.f}, false, &other);  // spans x 5..6
    BodyId id = Fighter({}, &fighter);
    ASSERT_TRUE(wall.IsValid() && id.IsValid());

    const Vec2 perStep = c.direction * (c.speed * kDt);
    for (int i = 0; i < 120; ++i) {
      world.Walk(id, perStep);
      world.Step(kDt);
      ASSERT_LT(world.Position(id).x, 4.5f + 0.02f) << "through the wall at step " << i;
      ASSERT_GE(world.Velocity(id).x, -1e-3f) << "thrown back at step " << i;
    }
    EXPECT_NEAR(world.Position(id).x, 4.5f, 0.02f);
    EXPECT_NEAR(world.Position(id).y, perStep.y * 120.f, 0.05f);  // slid freely along it

    const Vec2 stopped = world.Position(id);
    for (int i = 0; i < 60; ++i) world.Step(kDt);
    EXPECT_NEAR(world.Position(id).x, stopped.x, 0.01f);
    EXPECT_NEAR(world.Position(id).y, stopped.y, 0.01f);
    EXPECT_LT(world.Velocity(id).Length(), 0.01f);
    world.DestroyBody(id);
    world.DestroyBody(wall);
  }
}

TEST_F(PhysicsWorldTest, WalkingDoesNotEraseAPush) {
  const Vec2 walks[] = {{0.f, 5.f * kDt}, {-5.f * kDt, 0.f}};  // sideways, against the push
  for (Vec2 perStep : walks) {
    SCOPED_TRACE(std::to_string(perStep.x) + "," + std::to_string(perStep.y));
    BodyId walker = Fighter({0.f, 0.f}, &fighter);
    BodyId still = Fighter({0.f, 50.f}, &other);
    world.AddForce(walker, {10000.f, 0.f});
    world.AddForce(still, {10000.f, 0.f});
    for (int i = 1; i <= 30; ++i) {
      world.Walk(walker, perStep);
      world.Step(kDt);
      ASSERT_NEAR(world.Velocity(walker).x, world.Velocity(still).x, 1e-3f) << "step " << i;
      ASSERT_NEAR(world.Velocity(walker).y, 0.f, 1e-3f) << "step " << i;
      ASSERT_NEAR(world.Position(walker).x, world.Position(still).x + perStep.x * i, 1e-3f);
    }
    world.DestroyBody(walker);
    world.DestroyBody(still);
  }
}

TEST_F(PhysicsWorldTest, UnobstructedWalkTravelsExactlyTheDisplacement) {
  const BodyDesc bodies[] = {
      {BodyType::Dynamic, {1.f, 2.f}, 0.f, kMass, 0.f, true, &fighter},
      {BodyType::Dynamic, {1.f, 2.f}, 0.f, kMass, kDrag, true, &fighter},
      {BodyType::Kinematic, {1.f, 2.f}, 0.f, 1.f, kDrag, true, &fighter},
  };
  const Vec2 step{0.3f, -0.2f};
  for (const BodyDesc& desc : bodies) {
    SCOPED_TRACE("type " + std::to_string(static_cast<int>(desc.type)) + " drag " +
                 std::to_string(desc.linearDrag));
    BodyId id = world.CreateBody(desc);
    world.AddCircle(id, {}, 0.5f, false, &fighter);
    world.Walk(id, step);
    world.Step(kDt);
    EXPECT_NEAR(world.Position(id).x, 1.3f, 1e-5f);
    EXPECT_NEAR(world.Position(id).y, 1.8f, 1e-5f);
    EXPECT_NEAR(world.Velocity(id).Length(), 0.f, 1e-4f);
    world.DestroyBody(id);
  }
}

// A body that asked for a walk or a push and went before the step (a fighter killed in the
// frame) leaves the step's lists: the rest walk as asked, through handles or records.
TEST_F(PhysicsWorldTest, ABodyDestroyedAfterAskingIsLeftOutOfTheStep) {
  for (int gone = 0; gone < 3; ++gone) {
    SCOPED_TRACE("destroyed " + std::to_string(gone));
    BodyId ids[3];
    for (int i = 0; i < 3; ++i) {
      const BodyType type = i == 1 ? BodyType::Kinematic : BodyType::Dynamic;
      ids[i] = world.CreateBody({type, {0.f, 3.f * i}, 0.f, kMass, 0.f, true, &fighter});
      world.AddCircle(ids[i], {}, 0.5f, false, &fighter);
    }
    world.Walk(ids[0], {0.5f, 0.f});
    world.Walk(world.Ref(ids[1]), {0.5f, 0.f});
    world.AddForce(ids[2], {100.f, 0.f});
    world.Walk(world.Ref(ids[2]), {0.5f, 0.f});
    world.DestroyBody(ids[gone]);
    EXPECT_FALSE(world.Ref(ids[gone]));
    world.Step(kDt);
    for (int i = 0; i < 3; ++i) {
      if (i == gone) continue;
      const float pushed = i == 2 ? 100.f * kDt / kMass * kDt : 0.f;
      EXPECT_NEAR(world.Position(world.Ref(ids[i])).x, 0.5f + pushed, 1e-5f) << "body " << i;
      world.DestroyBody(ids[i]);
    }
  }
  EXPECT_EQ(world.BodyCount(), 0u);
}

TEST_F(PhysicsWorldTest, TriggerEntersOncePerEntryForBodyWithSolidAndTriggerShapes) {
  BodyId id = Fighter({0.f, 0.f}, &fighter);
  world.AddCircle(id, {}, 0.8f, true, &fighter);  // a pickup sensor on the fighter itself
  StaticBox({3.f, 0.f}, {1.f, 1.f}, true, &food);

  const Tally oneEntry = {{{Kind::TriggerEnter, &food, &fighter}, 1},
                          {{Kind::TriggerEnter, &fighter, &food}, 1}};
  // Through the pickup and out the far side (x 0 -> 6): one entry although two shapes
  // of the fighter touch it and it stays inside for many steps.
  std::vector<ContactEvent> events = WalkSteps(id, {0.1f, 0.f}, 60);
  EXPECT_EQ(Count(events), oneEntry);
  // Back again: a second entry.
  events = WalkSteps(id, {-0.1f, 0.f}, 60);
  EXPECT_EQ(Count(events), oneEntry);
}

TEST_F(PhysicsWorldTest, SolidContactTellsBothSidesOnceAndIgnoresTheSameOwner) {
  BodyId a = Fighter({0.f, 0.f}, &fighter);
  StaticBox({2.f, 0.f}, {1.f, 4.f}, false, &other);
  // A kinematic sensor owned by the fighter, lying on the fighter: not an event.
  BodyId own = world.CreateBody({BodyType::Kinematic, {0.f, 0.f}, 0.f, 1.f, 0.f, true, &fighter});
  world.AddCircle(own, {}, 0.3f, true, &fighter);

  std::vector<ContactEvent> events = WalkSteps(a, {0.05f, 0.f}, 60);  // keeps pressing
  EXPECT_EQ(Count(events), (Tally{{{Kind::CollisionEnter, &fighter, &other}, 1},
                                  {{Kind::CollisionEnter, &other, &fighter}, 1}}));
}

TEST_F(PhysicsWorldTest, KinematicSensorTeleportedIntoRestingBodyReports) {
  BodyId target = Fighter({0.f, 0.f}, &fighter);
  BodyId hand = world.CreateBody({BodyType::Kinematic, {10.f, 0.f}, 0.f, 1.f, 0.f, true, &other});
  world.AddCircle(hand, {}, 0.3f, true, &fist);
  for (int i = 0; i < 120; ++i) world.Step(kDt);  // long past Box2D's time to sleep
  ASSERT_TRUE(world.TakeEvents().empty());

  for (float x = 3.f; x > 0.f;
       x -= 0.5f) {  // touches at x < 0.8  // carried by animation, one pose per step
    world.SetTransform(hand, {x, 0.f}, 0.f);
    world.Step(kDt);
  }
  // The trigger's owner is told first.
  EXPECT_EQ(world.TakeEvents(), (std::vector<ContactEvent>{{Kind::TriggerEnter, &fist, &fighter},
                                                           {Kind::TriggerEnter, &fighter, &fist}}));
  EXPECT_TRUE(world.HasBody(target));
}

TEST_F(PhysicsWorldTest, RemovingThePickupBeforeDeliveryDropsItsEventsAndEndsThePair) {
  const BodyDesc pickupDesc{BodyType::Static, {}, 0.f, 1.f, 0.f, true, &food};
  for (bool destroyBody : {true, false}) {
    SCOPED_TRACE(destroyBody ? "destroy body" : "remove shape");
    BodyId id = Fighter({0.f, 0.f}, &fighter);
    BodyId pickup = world.CreateBody(pickupDesc);
    ShapeId shape = world.AddBox(pickup, {}, {1.f, 1.f}, true, &food);
    world.Step(kDt);  // overlapping from the start: the entry is pending
    if (destroyBody) {
      world.DestroyBody(pickup);
    } else {
      world.RemoveShape(shape);
    }
    EXPECT_TRUE(world.TakeEvents().empty());

    // The pair really ended: a pickup put back on the same spot enters again.
    if (destroyBody) pickup = world.CreateBody(pickupDesc);
    world.AddBox(pickup, {}, {1.f, 1.f}, true, &food);
    world.Step(kDt);
    EXPECT_EQ(world.TakeEvents().size(), 2u);
    world.DestroyBody(pickup);
    world.DestroyBody(id);
  }
}

// A long match makes and removes thousands of food items: every handle keeps naming its
// own body and shape, or nothing once removed, however many came and went around it.
TEST_F(PhysicsWorldTest, HandlesNameTheirOwnRecordsThroughALongChurn) {
  const BodyId wall = StaticBox({-50.f, 0.f}, {1.f, 1.f}, false, &other);
  struct Item {
    BodyId body;
    ShapeId shape;
    Vec2 at;
    bool kept;
  };
  std::vector<Item> items;
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < (round == 0 ? 2500 : 1000); ++i) {
      const Vec2 at{static_cast<float>(i % 40), static_cast<float>(i / 40 + 70 * round)};
      const BodyId b = world.CreateBody({BodyType::Static, at, 0.f, 1.f, 0.f, true, &food});
      const bool keep = i % 100 == 7 && (round == 1 || i > 2000);  // the first round's last few
      items.push_back({b, world.AddCircle(b, {}, 0.25f, true, &food), at, keep});
    }
    for (const Item& it : items)
      if (!it.kept) world.DestroyBody(it.body);
    // The first round keeps the oldest body alive; the second lets the oldest ones go.
    if (round == 1) world.DestroyBody(wall);
  }
  EXPECT_FALSE(world.HasBody(wall));
  EXPECT_FALSE(world.HasBody({}));
  std::size_t kept = 0;
  for (const Item& it : items) {
    ASSERT_EQ(world.HasBody(it.body), it.kept) << it.body.value;
    ASSERT_EQ(world.HasShape(it.shape), it.kept) << it.shape.value;
    ASSERT_EQ(world.SetCircle(it.shape, {}, 0.3f), it.kept) << it.shape.value;
    if (!it.kept) continue;
    ++kept;
    EXPECT_EQ(world.Position(it.body), it.at);
  }
  EXPECT_EQ(world.BodyCount(), kept);

  // A fighter walking onto a kept item is told about that item.
  const Item& target = items.back().kept ? items.back() : items[items.size() - 93];
  ASSERT_TRUE(target.kept);
  const BodyId f = Fighter(target.at + Vec2{0.f, -3.f}, &fighter);
  EXPECT_FALSE(world.HasBody({f.value - 1}));  // the last food made, long gone
  const Tally got = Count(WalkSteps(f, {0.f, 0.1f}, 30));
  EXPECT_EQ((got.at({Kind::TriggerEnter, &food, &fighter})), 1);
}

TEST_F(PhysicsWorldTest, BadNumbersAreRefusedWithAWarning) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  BodyId id = Fighter({1.f, 1.f}, &fighter);
  const ShapeId box = world.AddBox(id, {}, {1.f, 1.f}, true, &fighter);
  const std::pair<const char*, std::function<void()>> calls[] = {
      {"create NaN",
       [&] {
         EXPECT_FALSE(world.CreateBody({BodyType::Dynamic, {nan, 0.f}}).IsValid());
       }},
      {"create far",
       [&] {
         EXPECT_FALSE(world.CreateBody({BodyType::Static, {1e9f, 0.f}}).IsValid());
       }},
      {"create mass 0",
       [&] {
         EXPECT_FALSE(world.CreateBody({BodyType::Dynamic, {}, 0.f, 0.f}).IsValid());
       }},
      {"teleport NaN",
       [&] {
         world.SetTransform(id, {nan, 0.f}, 0.f);
       }},
      {"teleport angle",
       [&] {
         world.SetTransform(id, {0.f, 0.f}, inf);
       }},
      {"velocity inf",
       [&] {
         world.SetVelocity(id, {0.f, inf});
       }},
      {"force NaN",
       [&] {
         world.AddForce(id, {nan, nan});
       }},
      {"walk inf",
       [&] {
         world.Walk(id, {inf, 0.f});
       }},
      {"box NaN",
       [&] {
         EXPECT_FALSE(world.AddBox(id, {}, {nan, 1.f}, false, &fighter).IsValid());
       }},
      {"circle negative",
       [&] { EXPECT_FALSE(world.AddCircle(id, {}, -1.f, false, &fighter).IsValid()); }},
      {"reshape box NaN",
       [&] {
         EXPECT_FALSE(world.SetBox(box, {}, {nan, 1.f}));
       }},
      {"reshape box far",
       [&] {
         EXPECT_FALSE(world.SetBox(box, {1e9f, 0.f}, {1.f, 1.f}));
       }},
      {"step NaN", [&] { world.Step(nan); }},
  };
  for (const auto& [name, call] : calls) {
    SCOPED_TRACE(name);
    call();
    std::vector<std::string> lines = Log::TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("physics"), std::string::npos);
    world.Step(kDt);
    EXPECT_EQ(world.Position(id), (Vec2{1.f, 1.f}));
    EXPECT_EQ(world.Velocity(id), (Vec2{}));
  }
  EXPECT_EQ(world.BodyCount(), 1u);
}

}  // namespace
}  // namespace arena

namespace arena {
namespace {

TEST_F(PhysicsWorldTest, OverlapCircleFindsSolidShapesItCoversOnceEach) {
  int a = 0, b = 0, far = 0, sensor = 0, wall = 0;
  BodyId body = Fighter({1.0f, 0}, &a);  // edge at 0.5: inside a circle of 0.6 at the origin
  world.AddCircle(body, {0.2f, 0}, 0.5f, false, &a);  // a second shape of the same owner
  Fighter({0, 1.2f}, &b);                             // edge at 0.7: just outside
  Fighter({0, 5.f}, &far);
  BodyId s = world.CreateBody({BodyType::Kinematic, {0, 0}, 0.f, 1.f, 0.f, true, &sensor});
  world.AddCircle(s, {}, 1.f, true, &sensor);       // a trigger is never found
  StaticBox({0, -1.f}, {4.f, 0.6f}, false, &wall);  // top face at -0.7: a box corner case
  world.Step(kDt);
  std::vector<void*> found;
  world.OverlapCircle({0, 0}, 0.6f, found);
  EXPECT_EQ(found, std::vector<void*>({&a}));
  world.OverlapCircle({0, 0}, 0.75f, found);  // appends: b and the wall join
  EXPECT_EQ(found.size(), 4u);
  EXPECT_NE(std::find(found.begin(), found.end(), &wall), found.end());
  EXPECT_NE(std::find(found.begin(), found.end(), &b), found.end());
  found.clear();
  world.OverlapCircle({0, 0}, std::numeric_limits<float>::quiet_NaN(), found);
  world.OverlapCircle({0, 0}, -1.f, found);
  EXPECT_TRUE(found.empty());
}

}  // namespace
}  // namespace arena
