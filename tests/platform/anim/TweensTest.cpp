#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/anim/Tweens.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

// After <cstdint>, which tweeny forgets.
#include <tweeny/tweeny.h>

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
    rig.SetLocalEulerAngles({c.from, -c.from, c.from});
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
  rig.SetLocalEulerAngles({0, 0, 30});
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

/// Starts turns before the tweens run, as a fighter steering in its Update does.
struct Steer : SceneSystem {
  explicit Steer(Scene&) {}
  FramePhase Phase() const override { return FramePhase::Input; }
  void Run(Scene& scene) override {
    for (const auto& [rig, delta, seconds] : next) {
      made.push_back({rig, scene.time.frameCount, rig->localEulerAngles, delta, seconds});
      scene.System<Tweens>().RotateBy(*rig, delta, seconds);
    }
    next.clear();
  }
  struct Ask {
    Transform* rig;
    Vec3 delta;
    float seconds;
  };
  struct Made {
    Transform* rig;
    int64_t frame;
    Vec3 from, delta;
    float seconds;
  };
  std::vector<Ask> next;
  std::vector<Made> made;
};

bool SameBits(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }

TEST_F(TweensTest, TurnsWriteExactlyWhatEveryTweenyTurnRunToTheEndWouldLeave) {
  // Two rigs steered most frames with fresh turns, now and then a longer one, through
  // a pause and uneven frames. The reference runs every turn on tweeny to its end in
  // the order made; the rigs must hold its values to the bit after every frame.
  Transform& other = scene.CreateObject("Other").transform();
  rig.SetLocalEulerAngles({0, 0, 12.345f});
  other.SetLocalEulerAngles({-3.5f, 0, 3599.9f});
  Steer& steer = scene.System<Steer>();
  struct Reference {
    Transform* rig;
    int64_t frame;
    Vec3 land;
    uint32_t ms;
    tweeny::tween<float, float, float> tween;
    double elapsedMs = 0;
    bool alive = true;
  };
  std::vector<Reference> reference;
  Vec3 expected[2] = {rig.localEulerAngles, other.localEulerAngles};
  for (int i = 0; i < 400; ++i) {
    const float wave = 97.3f * std::sin(0.37f * static_cast<float>(i));
    if (i % 7 != 3) steer.next.push_back({&rig, {0, 0, wave}, i % 25 == 0 ? 0.35f : 0.2f});
    if (i % 3 == 0) steer.next.push_back({&other, {wave, 0, -0.001f * wave}, 0.2f});
    scene.time.timeScale = (i >= 150 && i < 155) ? 0.f : 1.f;
    scene.Tick(i % 11 == 0 ? 1.f / 30 : 1.f / 60);
    for (const auto& m : steer.made) {
      const Vec3 to = m.from + m.delta;
      const auto ms = static_cast<uint32_t>(std::lround(m.seconds * 1000.f));
      reference.push_back({m.rig, m.frame, to, ms,
                           tweeny::from(m.from.x, m.from.y, m.from.z)
                               .to(to.x, to.y, to.z)
                               .during(static_cast<uint16_t>(ms))});
    }
    steer.made.clear();
    const double dtMs = static_cast<double>(scene.time.deltaTime) * 1000.0;
    for (Reference& r : reference) {
      if (!r.alive || r.frame == scene.time.frameCount || dtMs <= 0) continue;
      r.elapsedMs += dtMs;
      const auto p = static_cast<float>(std::min(1.0, r.elapsedMs / r.ms));
      Vec3 v = r.land;
      if (p < 1.f) {
        const auto& at = r.tween.seek(p, true);
        v = {std::get<0>(at), std::get<1>(at), std::get<2>(at)};
      } else {
        r.alive = false;
      }
      expected[r.rig == &rig ? 0 : 1] = v;
    }
    ASSERT_TRUE(SameBits(rig.localEulerAngles, expected[0])) << "frame " << i;
    ASSERT_TRUE(SameBits(other.localEulerAngles, expected[1])) << "frame " << i;
  }
}

TEST_F(TweensTest, FadesWriteExactlyWhatTweenyWouldThroughEveryStep) {
  const std::vector<std::vector<std::pair<float, float>>> sequences = {
      {{1.f, 0.5f}, {0.f, 1.f}},  // a floating number
      {{0.3f, 0.013f}},
      {{0.9f, 0.25f}, {0.1f, 0.25f}, {0.7f, 2.f}},
      {{1.5f, 0.1f}, {-1.f, 0.2f}},  // clamped to 1 and 0
  };
  struct Reference {
    Text* text;
    uint32_t ms = 0;
    tweeny::tween<float> tween;
    float land;
    double elapsedMs = 0;
  };
  std::vector<Reference> reference;
  for (const auto& steps : sequences) {
    Text& text = scene.CreateObject("Number").AddComponent<Text>();
    text.color.a = 0.2f;
    tweens.FadeSequence(text, steps);
    Reference r{&text, 0, tweeny::from(0.2f), std::clamp(steps.back().first, 0.f, 1.f)};
    for (const auto& [alpha, seconds] : steps) {
      const auto ms = static_cast<uint16_t>(std::lround(seconds * 1000.f));
      r.tween.to(std::clamp(alpha, 0.f, 1.f)).during(ms);
      r.ms += ms;
    }
    reference.push_back(std::move(r));
  }
  for (int i = 0; i < 200; ++i) {
    scene.time.timeScale = (i >= 40 && i < 44) ? 0.f : 1.f;
    scene.Tick(i % 7 == 0 ? 1.f / 30 : 1.f / 60);
    const double dtMs = static_cast<double>(scene.time.deltaTime) * 1000.0;
    for (Reference& r : reference) {
      if (dtMs <= 0 || r.elapsedMs >= r.ms) continue;
      r.elapsedMs += dtMs;
      const auto p = static_cast<float>(std::min(1.0, r.elapsedMs / r.ms));
      const float want = p < 1.f ? r.tween.seek(p, true) : r.land;
      ASSERT_EQ(std::memcmp(&r.text->color.a, &want, sizeof want), 0)
          << "frame " << i << ": " << r.text->color.a << " vs " << want;
    }
  }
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
