#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/anim/Tweens.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

namespace arena {
namespace {

/// A binary-exact frame: 0.25 s is 16 frames, 3 s is 192.
constexpr float kDt = 1.f / 64.f;

class TweensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::Clear();
  }
  void Advance(float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kDt)); i < n; ++i) scene.Tick(kDt);
  }
  Scene scene;
  Tweens& tweens = scene.System<Tweens>();
  Transform& rig = scene.CreateObject("Container").transform();
};

TEST_F(TweensTest, RotateToTakesTheShorterWayOnEveryAxisAndLandsOnTheTarget) {
  const struct {
    float from, to, halfway;
  } cases[] = {
      {170, -170, 180},   // across the back of the circle, not through 0
      {-170, 170, -180},  // the same from the other side
      {10, 350, 0},      {350, 10, 360},
      {0, 90, 45},       {720, 0, 720},  // already there, however many turns it holds
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    rig.localEulerAngles = {c.from, -c.from, c.from};
    tweens.RotateTo(rig, {c.to, -c.to, c.to}, 0.5f);
    const float lo = std::min(c.from, 2 * c.halfway - c.from) - 1e-3f;
    const float hi = std::max(c.from, 2 * c.halfway - c.from) + 1e-3f;
    for (int frame = 0; frame < 31; ++frame) {  // the 32nd frame lands on the target
      scene.Tick(kDt);
      ASSERT_GE(rig.localEulerAngles.z, lo) << "frame " << frame;  // never the long way
      ASSERT_LE(rig.localEulerAngles.z, hi) << "frame " << frame;
      if (frame == 15) {
        EXPECT_NEAR(rig.localEulerAngles.z, c.halfway, 0.1f);
        EXPECT_NEAR(rig.localEulerAngles.x, c.halfway, 0.1f);
        EXPECT_NEAR(rig.localEulerAngles.y, -c.halfway, 0.1f);
      }
    }
    scene.Tick(kDt);
    EXPECT_EQ(rig.localEulerAngles, (Vec3{c.to, -c.to, c.to}));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
  }
}

TEST_F(TweensTest, RotateBySpinsRelativeBeyondAFullTurn) {
  rig.localEulerAngles = {0, 0, 30};
  tweens.RotateBy(rig, {0, 0, 7200}, 3.f);
  Advance(1.5f);
  EXPECT_NEAR(rig.localEulerAngles.z, 30 + 3600, 3.f);  // tweeny counts whole milliseconds
  Advance(1.5f);
  EXPECT_EQ(rig.localEulerAngles.z, 30 + 7200);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweensTest, EarlierTurnsKeepRunningAndTheLatestWritesLast) {
  tweens.RotateTo(rig, {0, 0, 90}, 1.f);
  Advance(kDt);
  tweens.RotateTo(rig, {0, 0, -90}, 0.25f);
  Advance(0.25f);
  EXPECT_EQ(rig.localEulerAngles.z, -90);
  Advance(0.75f);
  EXPECT_EQ(rig.localEulerAngles.z, 90);  // the first turn was never stopped

  // The fighter starts a fresh 0.2 s turn every frame the stick is held; it settles.
  for (int i = 0; i < 10; ++i) {
    tweens.RotateTo(rig, {0, 0, 180}, 0.2f);
    scene.Tick(kDt);
  }
  Advance(0.25f);
  EXPECT_EQ(rig.localEulerAngles.z, 180);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweensTest, FadeSequenceRisesThenFadesOutOnTime) {
  Text& text = scene.CreateObject("Number").AddComponent<Text>();
  text.color = {1, 0, 0, 0};
  tweens.FadeSequence(text, {{1.f, 0.5f}, {0.f, 1.f}});
  const struct {
    float at, alpha;
  } cases[] = {{0.25f, 0.5f}, {0.5f, 1.f}, {1.f, 0.5f}, {1.5f, 0.f}};
  float t = 0;
  for (const auto& c : cases) {
    Advance(c.at - t);
    t = c.at;
    EXPECT_NEAR(text.color.a, c.alpha, 0.01f) << "at " << c.at << " s";
  }
  EXPECT_EQ(text.color.r, 1.f);
  EXPECT_EQ(tweens.ActiveCount(), 0u);

  tweens.FadeTo(text, 0.8f, 0.25f);
  Advance(0.25f);
  EXPECT_FLOAT_EQ(text.color.a, 0.8f);
}

/// Removes an object after the tweens have run, as a fatal hit in the physics step does.
struct RemoveAfterTweens : SceneSystem {
  explicit RemoveAfterTweens(Scene&) {}
  FramePhase Phase() const override { return FramePhase::Late; }
  void Run(Scene& scene) override {
    if (victim) scene.Destroy(*victim);
    victim = nullptr;
  }
  GameObject* victim = nullptr;
};

TEST_F(TweensTest, RemovingAnObjectDropsItsTweensAndItsChildrensOnly) {
  // A floating number on a fighter: the fighter dies mid-fade, the other rig turns on.
  GameObject& fighter = scene.CreateObject("Enemy");
  Transform& body = scene.CreateObject("Body", &fighter.transform()).transform();
  Text& number = scene.CreateObject("Number", &fighter.transform()).AddComponent<Text>();
  tweens.RotateBy(body, {0, 0, 720}, 1.f);
  tweens.FadeSequence(number, {{1.f, 0.5f}, {0.f, 1.f}});
  tweens.RotateTo(rig, {0, 0, 90}, 1.f);
  Advance(0.25f);
  scene.System<RemoveAfterTweens>().victim = &fighter;
  Advance(kDt);  // removed at the end of this frame
  EXPECT_EQ(tweens.ActiveCount(), 1u);
  Advance(1.f);  // a kept pointer would now write into freed memory (run under ASan)
  EXPECT_EQ(rig.localEulerAngles.z, 90);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweensTest, PauseFreezesAndKillStopsWhereItIs) {
  tweens.RotateBy(rig, {0, 0, 90}, 1.f);
  Advance(0.5f);
  const float halfway = rig.localEulerAngles.z;
  EXPECT_NEAR(halfway, 45, 0.1f);
  scene.time.timeScale = 0;
  Advance(2.f);
  EXPECT_EQ(rig.localEulerAngles.z, halfway);
  scene.time.timeScale = 1;
  Advance(0.5f);
  EXPECT_EQ(rig.localEulerAngles.z, 90);

  uint64_t id = tweens.RotateBy(rig, {0, 0, 90}, 1.f);
  Advance(0.5f);
  tweens.Kill(id);
  Advance(1.f);
  EXPECT_NEAR(rig.localEulerAngles.z, 135, 0.1f);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace
}  // namespace arena
