// Physics inside a real scene: bodies made from components, game code moving objects,
// fixed steps from scaled time, and contact callbacks delivered after the steps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"

namespace arena {
namespace {

constexpr float kDt = 1.f / 60.f;

/// Writes down every entry it is told about, as "trigger:Name" or "collision:Name".
class Recorder : public Component {
  ARENA_COMPONENT(Recorder)
 public:
  std::vector<std::string> seen;
  void OnTriggerEnter2D(GameObject& other) override { seen.push_back("trigger:" + other.name); }
  void OnCollisionEnter2D(GameObject& other) override { seen.push_back("collision:" + other.name); }
};
const FieldTable& Recorder::Fields() const {
  static const FieldTable table;
  return table;
}

/// Eats food it touches and, if given a template, drops a fresh one on the same spot.
class Eater : public Component {
  ARENA_COMPONENT(Eater)
 public:
  int eaten = 0;
  const Prefab* respawn = nullptr;
  void OnTriggerEnter2D(GameObject& other) override {
    if (other.tag != "Food") return;
    ++eaten;
    scene().Destroy(other);
    if (respawn) scene().Instantiate(*respawn, other.transform().position());
  }
};
const FieldTable& Eater::Fields() const {
  static const FieldTable table;
  return table;
}

/// A scene with helpers to place the arena's kinds of objects.
struct Stage {
  Stage() { Log::SetEcho(false); }

  GameObject& Place(const char* name, Vec2 at, Transform* parent = nullptr) {
    GameObject& o = scene.CreateObject(name, parent);
    o.transform().SetPosition({at.x, at.y, 0.f});
    return o;
  }
  GameObject& Fighter(const char* name, Vec2 at, float radius = 0.5f) {
    GameObject& o = Place(name, at);
    auto& rb = o.AddComponent<Rigidbody2D>();
    rb.mass = 5.f;
    rb.linearDrag = 10.f;
    o.AddComponent<CircleCollider2D>().radius = radius;
    return o;
  }
  GameObject& Box(const char* name, Vec2 at, Vec2 size, bool trigger) {
    GameObject& o = Place(name, at);
    auto& box = o.AddComponent<BoxCollider2D>();
    box.size = size;
    box.isTrigger = trigger;
    return o;
  }
  /// Solid walls `thick` units thick enclosing x and y in [-5, 5].
  void Walls(float thick = 1.f) {
    const float c = 5.f + thick / 2.f;
    Box("WallRight", {c, 0.f}, {thick, 12.f}, false);
    Box("WallLeft", {-c, 0.f}, {thick, 12.f}, false);
    Box("WallBottom", {0.f, -c}, {12.f, thick}, false);
    // A wall with a static body of its own must hold just the same.
    Box("WallTop", {0.f, c}, {12.f, thick}, false).AddComponent<Rigidbody2D>().bodyType =
        Rigidbody2D::BodyType::Static;
  }
  void Frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) scene.Tick(dt);
  }
  PhysicsSystem& physics() { return scene.System<PhysicsSystem>(); }
  Vec2 BodyPosition(const GameObject& o) { return physics().world().Position(physics().BodyOf(o)); }

  Scene scene;
};

std::vector<std::string> Seen(const GameObject& o) { return o.GetComponent<Recorder>()->seen; }
using Names = std::vector<std::string>;

struct WalkCase {
  Vec2 velocity;  // units per second, set on the transform by game code
  float frameDt;
  float wallThickness = 1.f;
};

TEST(PhysicsSceneTest, FighterWalkedIntoWallsByTransformStaysInside) {
  const WalkCase cases[] = {{{10.f, 0.f}, kDt},
                            {{20.f, 0.f}, kDt},
                            {{-8.f, 6.f}, kDt},
                            {{0.f, 20.f}, kDt},
                            {{10.f, 0.f}, 2.f * kDt},
                            {{0.f, -20.f}, 2.f * kDt},
                            // A thin wall: moved two thirds of a unit a frame, past its far side.
                            {{20.f, 0.f}, 2.f * kDt, 0.1f}};
  for (const WalkCase& c : cases) {
    SCOPED_TRACE("v " + std::to_string(c.velocity.x) + "," + std::to_string(c.velocity.y) + " dt " +
                 std::to_string(c.frameDt) + " wall " + std::to_string(c.wallThickness));
    Stage stage;
    stage.Walls(c.wallThickness);
    GameObject& fighter = stage.Fighter("Player", {});
    fighter.transform().SetLocalPosition({0.f, 0.f, -1.f});
    Transform& t = fighter.transform();
    Vec3 walked{0.f, 0.f, -1.f};  // where game code alone would have put it
    for (float time = 0.f; time < 3.f; time += c.frameDt) {
      const Vec3 step = Vec3{c.velocity.x, c.velocity.y, 0.f} * c.frameDt;
      t.SetLocalPosition(t.localPosition + step);  // as walking does
      walked += step;
      stage.scene.Tick(c.frameDt);
      if (std::fabs(walked.x) < 4.f && std::fabs(walked.y) < 4.f) {
        ASSERT_NEAR(t.localPosition.x, walked.x, 1e-4f) << "a free walk goes where it was set";
        ASSERT_NEAR(t.localPosition.y, walked.y, 1e-4f) << "a free walk goes where it was set";
      }
      ASSERT_LE(std::fabs(t.localPosition.x), 4.5f + 0.02f) << "through a wall at " << time;
      ASSERT_LE(std::fabs(t.localPosition.y), 4.5f + 0.02f) << "through a wall at " << time;
    }
    // Pressed against the wall(s) it walked into, and the object shows where the body is.
    if (c.velocity.x != 0.f) {
      EXPECT_NEAR(std::fabs(t.localPosition.x), 4.5f, 0.03f);
    }
    if (c.velocity.y != 0.f) {
      EXPECT_NEAR(std::fabs(t.localPosition.y), 4.5f, 0.03f);
    }
    EXPECT_EQ(t.localPosition.xy(), stage.BodyPosition(fighter));
    EXPECT_FLOAT_EQ(t.localPosition.z, -1.f);
  }
}

TEST(PhysicsSceneTest, AMoveByPositionIsAWalkHoweverLongAndOnlyATeleportSkipsTheWall) {
  // A wall spans x 2..3; the fighter (radius 0.5) starts at 0 and is moved in one frame.
  // However far a move by position goes (a long frame walks far), the wall stops it;
  // an explicit teleport lands beyond.
  const struct {
    float toX;
    bool teleport;
    float expectX;
  } cases[] = {{2.5f, false, 1.5f}, {4.f, false, 1.5f}, {40.f, false, 1.5f}, {4.f, true, 4.f}};
  for (const auto& c : cases) {
    SCOPED_TRACE("to " + std::to_string(c.toX) + (c.teleport ? " teleport" : " walk"));
    Stage stage;
    stage.Box("Wall", {2.5f, 0.f}, {1.f, 20.f}, false);
    GameObject& fighter = stage.Fighter("Player", {});
    stage.Frames(1);
    if (c.teleport)
      fighter.GetComponent<Rigidbody2D>()->Teleport({c.toX, 0.f, 0.f});
    else
      fighter.transform().SetLocalPosition({c.toX, fighter.transform().localPosition.y, 0.f});
    stage.Frames(30);
    EXPECT_NEAR(fighter.transform().localPosition.x, c.expectX, 0.02f);
  }
}

TEST(PhysicsSceneTest, PushFromRestTravelsForceOverMassAndDragThenStops) {
  const Vec2 directions[] = {{1.f, 0.f}, {0.f, -1.f}};
  for (bool beforeBodyExists : {true, false}) {
    for (Vec2 dir : directions) {
      SCOPED_TRACE(std::string(beforeBodyExists ? "before" : "after") + " the first run, dir " +
                   std::to_string(dir.x) + "," + std::to_string(dir.y));
      Stage stage;
      GameObject& fighter = stage.Fighter("Player", {1.f, 1.f});
      if (!beforeBodyExists) stage.Frames(1);
      fighter.GetComponent<Rigidbody2D>()->AddForce(dir * 10000.f);
      stage.Frames(120);
      // One step of force: distance F*dt / (mass * drag) = 10000/60 / 50.
      const Vec2 travelled = fighter.transform().position().xy() - Vec2{1.f, 1.f};
      EXPECT_NEAR(travelled.x, dir.x * 3.333f, 0.02f);
      EXPECT_NEAR(travelled.y, dir.y * 3.333f, 0.02f);
      EXPECT_LT(fighter.GetComponent<Rigidbody2D>()->velocity().Length(), 0.01f);
    }
  }
}

TEST(PhysicsSceneTest, CarriedTriggerEntersOncePerEntryAndAgainAfterShowing) {
  Stage stage;
  GameObject& target = stage.Fighter("Target", {5.f, 0.f});
  target.AddComponent<Recorder>();
  GameObject& carrier = stage.Place("Carrier", {});  // an animated arm: no physics itself
  GameObject& hand = stage.Place("Hand", {1.f, 0.f}, &carrier.transform());
  auto& trigger = hand.AddComponent<CircleCollider2D>();
  trigger.radius = 0.3f;
  trigger.isTrigger = true;
  hand.AddComponent<Recorder>();
  auto sweep = [&](float from, float to) {  // the hand's x, 0.1 a frame
    const int n = static_cast<int>(std::lround(std::fabs(to - from) / 0.1f));
    for (int i = 1; i <= n; ++i) {
      Transform& ct = carrier.transform();
      ct.SetLocalPosition(
          {from + (to - from) * i / n - 1.f, ct.localPosition.y, ct.localPosition.z});
      stage.Frames(1);
    }
  };

  sweep(1.f, 5.f);  // into the target, and it stays there
  stage.Frames(30);
  EXPECT_EQ(Seen(hand), (Names{"trigger:Target"}));
  EXPECT_EQ(Seen(target), (Names{"trigger:Hand"}));
  EXPECT_EQ(stage.BodyPosition(target), (Vec2{5.f, 0.f})) << "a trigger never pushes";

  sweep(5.f, 1.f);
  sweep(1.f, 5.f);
  EXPECT_EQ(Seen(hand), (Names{"trigger:Target", "trigger:Target"}));

  target.SetActive(false);
  stage.Frames(1);
  EXPECT_FALSE(stage.physics().BodyOf(target).IsValid()) << "hidden objects have no shapes";
  target.SetActive(true);
  stage.Frames(1);
  EXPECT_EQ(Seen(hand), (Names{"trigger:Target", "trigger:Target", "trigger:Target"}));
  EXPECT_EQ(Seen(target).size(), 3u);
}

TEST(PhysicsSceneTest, FistsAndSensorsNeverTouchTheFighterCarryingThem) {
  Stage stage;
  GameObject& fighter = stage.Fighter("Fighter", {});
  fighter.AddComponent<Recorder>();
  // The fist (x 0.2..0.8) lies on its own fighter (up to 0.5) and on the rival (from 0.7).
  GameObject& arm = stage.Place("Arm", {0.3f, 0.f}, &fighter.transform());  // no physics
  GameObject& fist = stage.Place("Fist", {0.5f, 0.f}, &arm.transform());
  auto& shape = fist.AddComponent<CircleCollider2D>();
  shape.radius = 0.3f;
  shape.isTrigger = true;
  fist.AddComponent<Recorder>();
  GameObject& rival = stage.Fighter("Rival", {1.2f, 0.f});
  rival.AddComponent<Recorder>().enabled = false;  // switched off: told nothing

  stage.Frames(10);
  EXPECT_EQ(Seen(fist), (Names{"trigger:Rival"}));
  EXPECT_EQ(Seen(fighter), (Names{}));
  EXPECT_EQ(Seen(rival), (Names{}));
  EXPECT_NEAR(rival.transform().position().x, 1.2f, 1e-4f) << "a trigger never pushes";
}

// A fist rides on its fighter's body. It is found the step the rig swings it into a
// rival, where the rig holds it even while the fighter walks, and like a kinematic body
// of its own it touches neither food, walls nor another fighter's fist.
TEST(PhysicsSceneTest, FistRidesOnItsFighterAndTouchesOnlyFighters) {
  Stage stage;
  stage.Walls();
  GameObject& fighter = stage.Fighter("Fighter", {-2.f, 0.f});
  GameObject& fist = stage.Place("Fist", {0.f, 0.9f}, &fighter.transform());
  auto& shape = fist.AddComponent<CircleCollider2D>();
  shape.radius = 0.3f;
  shape.isTrigger = true;
  fist.AddComponent<Recorder>();
  stage.Box("Food", {-2.f, 3.f}, {0.5f, 0.5f}, true).AddComponent<Recorder>();
  GameObject& rival = stage.Fighter("Rival", {0.f, -2.5f});
  GameObject& rivalFist = stage.Place("RivalFist", {0.f, 1.f}, &rival.transform());
  auto& other = rivalFist.AddComponent<CircleCollider2D>();
  other.radius = 0.3f;
  other.isTrigger = true;
  rivalFist.AddComponent<Recorder>();
  stage.Frames(2);
  EXPECT_EQ(stage.physics().BodyOf(fist), stage.physics().BodyOf(fighter));

  // Walking up: the fist passes over the food and then reaches the wall's edge.
  for (int i = 0; i < 120; ++i) {
    fighter.transform().SetLocalPosition(fighter.transform().localPosition + Vec3{0.f, 0.05f, 0.f});
    stage.Frames(1);
  }
  EXPECT_EQ(Seen(fist), (Names{}));
  EXPECT_EQ(Seen(*stage.scene.Find("Food")), (Names{"trigger:Fighter"})) << "not of the fist";

  // Back down beside the rival, with both fists on the same spot: still nothing.
  fighter.GetComponent<Rigidbody2D>()->Teleport({0.f, 0.f, 0.f});
  fist.transform().SetLocalPosition({0.f, -1.5f, 0.f});
  stage.Frames(2);
  EXPECT_EQ(Seen(fist), (Names{})) << "it lies on the rival's fist only";
  EXPECT_EQ(Seen(rivalFist), (Names{}));

  // The rig swings it into the rival's body while the fighter steps aside.
  fist.transform().SetLocalPosition({0.f, -2.f, 0.f});
  fighter.transform().SetLocalPosition(fighter.transform().localPosition + Vec3{0.1f, 0.f, 0.f});
  stage.Frames(1);
  EXPECT_EQ(Seen(fist), (Names{"trigger:Rival"}));
  EXPECT_NEAR(stage.BodyPosition(rival).y, -2.5f, 1e-4f) << "a trigger never pushes";
}

TEST(PhysicsSceneTest, ColliderSwitchedOffAndOnByGameCodeLeavesAndEntersAgain) {
  Stage stage;
  stage.Fighter("Fighter", {}).AddComponent<Recorder>();
  GameObject& food = stage.Box("Food", {0.5f, 0.f}, {1.f, 1.f}, true);
  auto& box = *food.GetComponent<BoxCollider2D>();
  box.SetEnabled(false);  // off from the start: never shown with it on
  food.AddComponent<Recorder>();

  const bool states[] = {false, true, true, false, true};
  const std::size_t expected[] = {0, 1, 1, 1, 2};
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    box.SetEnabled(states[i]);
    stage.Frames(3);
    EXPECT_EQ(Seen(food).size(), expected[i]);
  }
}

TEST(PhysicsSceneTest, FoodEatenInACallbackIsEatenOnceAndItsRespawnNextFrame) {
  Stage stage;
  const Prefab& food = stage.scene.AddPrefab("Food", [](Scene& s) -> GameObject& {
    GameObject& o = s.CreateObject("Food");
    o.tag = "Food";
    auto& box = o.AddComponent<BoxCollider2D>();
    box.size = {2.f, 2.f};
    box.isTrigger = true;
    return o;
  });
  // Both fighters overlap the food (x -1..1) from the first step, not each other.
  Eater& a = stage.Fighter("A", {-1.2f, 0.f}).AddComponent<Eater>();
  Eater& b = stage.Fighter("B", {1.2f, 0.f}).AddComponent<Eater>();
  a.respawn = b.respawn = &food;
  stage.scene.Instantiate(food, {});

  for (int frame = 1; frame <= 3; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    stage.Frames(1);
    EXPECT_EQ(a.eaten + b.eaten, frame);
    EXPECT_EQ(stage.scene.CountNamed("Food"), 1) << "the eaten one removed, its respawn kept";
    EXPECT_EQ(stage.physics().world().BodyCount(), 2u) << "the respawn gets its body next run";
  }
}

TEST(PhysicsSceneTest, TimeScaleZeroStopsMovementAndCallbacks) {
  Stage stage;
  GameObject& fighter = stage.Fighter("Player", {});
  fighter.GetComponent<Rigidbody2D>()->linearDrag = 0.f;
  fighter.AddComponent<Recorder>();
  stage.Box("Food", {1.2f, 0.f}, {1.f, 1.f}, true);  // touched once the fighter passes 0.2
  stage.Frames(1);
  fighter.GetComponent<Rigidbody2D>()->SetVelocity({6.f, 0.f});

  stage.scene.time.timeScale = 0.f;
  stage.Frames(30);
  EXPECT_EQ(fighter.transform().position().x, 0.f);
  EXPECT_EQ(stage.physics().stepsLastRun(), 0);
  EXPECT_EQ(Seen(fighter), (Names{}));

  stage.scene.time.timeScale = 1.f;
  stage.Frames(5);
  EXPECT_GT(fighter.transform().position().x, 0.4f);
  EXPECT_EQ(Seen(fighter), (Names{"trigger:Food"}));
}

TEST(PhysicsSceneTest, FramesStepAtFixedRateFromScaledTimeAtMostFourSteps) {
  const struct {
    float frameDt, timeScale;
    int frames, expectSteps;
  } cases[] = {
      {kDt, 1.f, 1, 1},     {2.f * kDt, 1.f, 1, 2},  {0.1f, 1.f, 1, 4},  // 6 due, 2 dropped
      {kDt / 2, 1.f, 2, 1}, {2.f * kDt, 0.5f, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("dt " + std::to_string(c.frameDt) + " scale " + std::to_string(c.timeScale));
    Stage stage;
    GameObject& mover = stage.Place("Mover", {});
    auto& rb = mover.AddComponent<Rigidbody2D>();
    rb.bodyType = Rigidbody2D::BodyType::Kinematic;
    rb.SetVelocity({6.f, 0.f});
    mover.AddComponent<CircleCollider2D>();
    stage.scene.time.timeScale = c.timeScale;
    stage.Frames(c.frames, c.frameDt);
    EXPECT_NEAR(mover.transform().position().x, c.expectSteps * 6.f * kDt, 1e-4f);
    // Whatever was dropped stays dropped: the next plain frame takes one step.
    stage.scene.time.timeScale = 1.f;
    stage.Frames(1);
    EXPECT_EQ(stage.physics().stepsLastRun(), 1);
  }
}

TEST(PhysicsSceneTest, ScalingAnObjectGrowsItsShapesInPlace) {
  enum class What { CircleSelf, CircleViaParent, BoxSelf };
  for (What what : {What::CircleSelf, What::CircleViaParent, What::BoxSelf}) {
    SCOPED_TRACE(static_cast<int>(what));
    Stage stage;
    GameObject& holder = stage.Place("Holder", {});
    GameObject& grower = stage.Place("Grower", {}, &holder.transform());
    grower.AddComponent<Rigidbody2D>();
    if (what == What::BoxSelf) {
      grower.AddComponent<BoxCollider2D>();  // 1 x 1
    } else {
      grower.AddComponent<CircleCollider2D>();  // radius 0.5
    }
    grower.AddComponent<Recorder>();
    GameObject& food = stage.Place("Food", {1.2f, 0.f});
    auto& sensor = food.AddComponent<CircleCollider2D>();
    sensor.radius = 0.3f;
    sensor.isTrigger = true;
    Transform& scaled = what == What::CircleViaParent ? holder.transform() : grower.transform();

    stage.Frames(10);  // 0.5 + 0.3 short of 1.2: apart
    EXPECT_EQ(Seen(grower), (Names{}));
    scaled.SetLocalScale({2.f, 2.f, 1.f});  // 1.0 + 0.3: touching
    stage.Frames(10);
    EXPECT_EQ(Seen(grower), (Names{"trigger:Food"}));
    scaled.SetLocalScale({3.f, 3.f, 1.f});  // still touching: no second entry
    stage.Frames(10);
    EXPECT_EQ(Seen(grower), (Names{"trigger:Food"}));
  }
}

// Food and walls rest on static bodies that the run leaves alone while nothing changes;
// a move of the object or of anything above it still carries the body along.
TEST(PhysicsSceneTest, AStaticShapeFollowsItsObjectAndItsParentsAfterResting) {
  enum class How { Self, ParentMoved, ParentScaled };
  for (How how : {How::Self, How::ParentMoved, How::ParentScaled}) {
    SCOPED_TRACE(static_cast<int>(how));
    Stage stage;
    stage.Fighter("Fighter", {}).AddComponent<Recorder>();
    GameObject& holder = stage.Place("Holder", {});
    GameObject& food = stage.Place("Food", {2.f, 0.f}, &holder.transform());
    auto& sensor = food.AddComponent<CircleCollider2D>();
    sensor.radius = 0.3f;
    sensor.isTrigger = true;
    auto moveIn = [&](bool in) {
      switch (how) {
        case How::Self:
          food.transform().SetLocalPosition(
              {in ? 0.5f : 2.f, food.transform().localPosition.y, 0.f});
          break;
        case How::ParentMoved:
          holder.transform().SetLocalPosition(
              {in ? -1.5f : 0.f, holder.transform().localPosition.y, 0.f});
          break;
        case How::ParentScaled:
          holder.transform().SetLocalScale(in ? Vec3{0.25f, 0.25f, 1.f} : Vec3{1.f, 1.f, 1.f});
          break;
      }
    };
    stage.Frames(30);
    EXPECT_EQ(Seen(*stage.scene.Find("Fighter")), (Names{}));
    for (int round = 1; round <= 2; ++round) {
      moveIn(true);
      stage.Frames(2);
      EXPECT_EQ(Seen(*stage.scene.Find("Fighter")).size(), static_cast<size_t>(round));
      EXPECT_EQ(stage.BodyPosition(food), food.transform().position().xy());
      moveIn(false);
      stage.Frames(30);
      EXPECT_EQ(stage.BodyPosition(food), food.transform().position().xy());
    }
  }
}

// A resting shape's transform is watched, not looked at: a setter to the same place and a
// move while paused (no step to follow it in) must both leave it still watched.
TEST(PhysicsSceneTest, AStaticShapeKeepsFollowingAfterAnIdleSetAndAPausedMove) {
  Stage stage;
  stage.Fighter("Fighter", {}).AddComponent<Recorder>();
  GameObject& food = stage.Place("Food", {2.f, 0.f});
  auto& sensor = food.AddComponent<CircleCollider2D>();
  sensor.radius = 0.3f;
  sensor.isTrigger = true;
  auto& fighter = *stage.scene.Find("Fighter");
  auto moveTo = [&](float x) { food.transform().SetLocalPosition({x, 0.f, 0.f}); };
  stage.Frames(30);
  moveTo(2.f);  // marked, but not moved
  stage.Frames(5);
  EXPECT_EQ(stage.BodyPosition(food), (Vec2{2.f, 0.f}));
  stage.scene.time.timeScale = 0.f;
  moveTo(0.5f);
  stage.Frames(3);
  stage.scene.time.timeScale = 1.f;
  stage.Frames(2);
  EXPECT_EQ(stage.BodyPosition(food), (Vec2{0.5f, 0.f}));
  EXPECT_EQ(Seen(fighter).size(), 1u);
  moveTo(2.f);
  stage.Frames(30);
  moveTo(0.5f);
  stage.Frames(2);
  EXPECT_EQ(Seen(fighter).size(), 2u);
  EXPECT_EQ(stage.BodyPosition(food), (Vec2{0.5f, 0.f}));
}

}  // namespace
}  // namespace arena
