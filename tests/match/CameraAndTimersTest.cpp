#include <gtest/gtest.h>

#include "match/AutoDestroyGameOBJ.h"
#include "match/AutoTimeWaiting.h"
#include "match/CameraControl.h"
#include "match/WallForce.h"
#include "platform/core/Camera.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

namespace arena {
namespace {

constexpr float kDt = 1.f / 60;

// A camera 16 × 9 world units wide (half-size 8 × 4.5) over an arena whose
// limit markers the test chooses.
class CameraTest : public ::testing::Test {
 protected:
  void Build(Vec3 minPoin, Vec3 maxPoin) {
    GameObject& cam = scene.CreateObject("Main Camera");
    cam.transform().SetLocalPosition({0, 0, -10});
    cam.AddComponent<Camera>().orthographicSize = 4.5f;
    follow = &cam.AddComponent<CameraControl>();
    follow->MinPoin = &scene.CreateObject("MinPoin").transform();
    follow->MinPoin->SetLocalPosition(minPoin);
    follow->MaxPoin = &scene.CreateObject("MaxPoin").transform();
    follow->MaxPoin->SetLocalPosition(maxPoin);
    target = &scene.CreateObject("Player");
    scene.AwakePending();
    scene.Tick(kDt);  // measures the view
  }
  Vec3 Cam() const { return follow->transform().position(); }

  Scene scene;
  CameraControl* follow = nullptr;
  GameObject* target = nullptr;
};

/// Walks its object left every frame in its own Update, as the player's fighter does.
class WalkLeft : public Component {
  ARENA_COMPONENT(WalkLeft)
 public:
  void Update() override {
    transform().SetLocalPosition(transform().localPosition - Vec3{0.3f, 0, 0});
  }
};
const FieldTable& WalkLeft::Fields() const {
  static const FieldTable t;
  return t;
}

TEST_F(CameraTest, TheClampHoldsAfterTheTargetHasMadeThisFramesMove) {
  Build({-20, -12, 0}, {20, 12, 0});
  target->transform().SetLocalPosition({-10, 0, 0});
  follow->changeTarget(target);
  target->AddComponent<WalkLeft>();  // updates after the camera in creation order
  scene.AwakePending();
  for (int i = 0; i < 40; ++i) {
    scene.Tick(kDt);
    EXPECT_GE(Cam().x, -12.f - 1e-4f) << "frame " << i << ": the view slipped past MinPoin";
  }
  EXPECT_FLOAT_EQ(Cam().x, -12);
}

TEST_F(CameraTest, MeasuresHalfTheViewAtItsFirstRun) {
  Build({-20, -12, 0}, {20, 12, 0});
  EXPECT_FLOAT_EQ(follow->MaxX, 8);
  EXPECT_FLOAT_EQ(follow->MinX, -8);
  EXPECT_FLOAT_EQ(follow->MaxY, 4.5f);
  EXPECT_FLOAT_EQ(follow->MinY, -4.5f);
}

TEST_F(CameraTest, StaysInsideTheLimitsWithTheTargetAtAnEdge) {
  Build({-20, -12, 0}, {20, 12, 0});
  target->transform().SetLocalPosition({-19.5f, 0, 0});
  follow->changeTarget(target);
  for (int i = 0; i < 5; ++i) scene.Tick(kDt);
  EXPECT_FLOAT_EQ(Cam().x, -12) << "MinPoin.x + half-width";
  EXPECT_FLOAT_EQ(Cam().z, -10);
}

TEST_F(CameraTest, LimitsCloserThanTheViewPinTheCameraToTheUpperValue) {
  Build({-5, -12, 0}, {5, 12, 0});
  follow->changeTarget(target);
  for (float x : {-4.f, 0.f, 4.f}) {
    target->transform().SetLocalPosition({x, 0, 0});
    scene.Tick(kDt);
    EXPECT_FLOAT_EQ(Cam().x, -3) << "MaxPoin.x − 8 whatever the target does";
  }
}

TEST_F(CameraTest, FollowsAMoveAtOnceAndDriftsBackAfterAnEdge) {
  Build({-20, -12, 0}, {20, 12, 0});
  follow->changeTarget(target);
  scene.Tick(kDt);
  target->transform().SetLocalPosition({3, 0, 0});
  scene.Tick(kDt);
  EXPECT_NEAR(Cam().x, 3, 1e-4) << "the camera rides on its target";

  target->transform().SetLocalPosition({-19, 0, 0});
  scene.Tick(kDt);
  EXPECT_FLOAT_EQ(Cam().x, -12);
  target->transform().SetLocalPosition({-5, 0, 0});
  scene.Tick(kDt);
  float gap = Cam().x - (-5);
  EXPECT_GT(gap, 6.f) << "keeps the offset the edge gave it, then closes it slowly";
  for (int i = 0; i < 300; ++i) scene.Tick(kDt);
  EXPECT_NEAR(Cam().x, -5, 0.05f) << "drifts back onto the target over many frames";
}

TEST_F(CameraTest, WithoutATargetItNeitherMovesNorClamps) {
  Build({-5, -5, 0}, {5, 5, 0});
  follow->transform().SetLocalPosition({50, 50, -10});
  for (int i = 0; i < 10; ++i) scene.Tick(kDt);
  EXPECT_EQ(Cam(), (Vec3{50, 50, -10}));
}

TEST(TimedObjects, AnEffectOutlivesAPauseByThePauseOnly) {
  Scene scene;
  GameObject& fx = scene.CreateObject("EFHit");
  fx.AddComponent<AutoDestroyGameOBJ>().time = 1.0f;
  scene.AwakePending();
  for (int i = 0; i < 30; ++i) scene.Tick(kDt);  // half a second
  scene.time.timeScale = 0;
  for (int i = 0; i < 600; ++i) scene.Tick(kDt);
  EXPECT_NE(scene.Find("EFHit"), nullptr) << "a paused game holds the removal back";
  scene.time.timeScale = 1;
  for (int i = 0; i < 29; ++i) scene.Tick(kDt);
  EXPECT_NE(scene.Find("EFHit"), nullptr);
  for (int i = 0; i < 3; ++i) scene.Tick(kDt);
  EXPECT_EQ(scene.Find("EFHit"), nullptr);
}

TEST(TimedObjects, TheSecondsCounterCountsScaledWholeSeconds) {
  Scene scene;
  auto& text = scene.CreateObject("txtTime").AddComponent<Text>();
  scene.CreateObject("AutoTimeWaiting").AddComponent<AutoTimeWaiting>().txtTime = &text;
  scene.AwakePending();
  for (int i = 0; i < 59; ++i) scene.Tick(kDt);
  EXPECT_EQ(text.text, "0");
  for (int i = 0; i < 2; ++i) scene.Tick(kDt);
  EXPECT_EQ(text.text, "1");
  scene.time.timeScale = 0;
  for (int i = 0; i < 120; ++i) scene.Tick(kDt);
  EXPECT_EQ(text.text, "1");
}

TEST(TimedObjects, WallsKnowTheDirectionIntoTheArena) {
  Scene scene;
  struct Case {
    Walltype side;
    Vec3 into;
  } cases[] = {{Walltype::top, {0, -1, 0}},
               {Walltype::bottom, {0, 1, 0}},
               {Walltype::left, {1, 0, 0}},
               {Walltype::right, {-1, 0, 0}},
               {static_cast<Walltype>(9), {0, 0, 0}}};
  std::vector<WallForce*> walls;
  for (const auto& c : cases) {
    walls.push_back(&scene.CreateObject("Wall").AddComponent<WallForce>());
    walls.back()->typeW = c.side;
  }
  scene.AwakePending();
  scene.Tick(kDt);
  for (size_t i = 0; i < walls.size(); ++i) EXPECT_EQ(walls[i]->_direction, cases[i].into) << i;
}

}  // namespace
}  // namespace arena
