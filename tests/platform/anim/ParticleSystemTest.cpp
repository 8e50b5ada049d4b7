#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/anim/ParticleSimulation.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace arena {
namespace {

constexpr float kDt = 1.f / 64.f;

class ParticleSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetEcho(false); }
  ParticleSystem& Spark(Scene& s, Vec3 at = {2, 3, 0}) {
    GameObject& o = s.CreateObject("EFHit");
    o.transform().SetLocalPosition(at);
    ParticleSystem& p = o.AddComponent<ParticleSystem>();
    p.startColor = {1, 0.5f, 0, 0.8f};
    s.AwakePending();
    return p;
  }
  void Advance(float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kDt)); i < n; ++i) scene.Tick(kDt);
  }
  static SceneConfig Seeded() {
    SceneConfig c;
    c.seed = 7;
    return c;
  }
  Scene scene{Seeded()};
};

TEST_F(ParticleSystemTest, BurstThenRateForTheDurationThenAllDie) {
  ParticleSystem& p = Spark(scene);
  p.burst = 5;
  p.rate = 20;
  p.duration = 0.5f;
  p.lifetime = 2;
  const struct {
    float at;
    size_t live;
  } cases[] = {{kDt, 5}, {0.5f, 15}, {1.f, 15}, {2.f, 15}, {2.6f, 0}};
  float t = 0;
  for (const auto& c : cases) {
    Advance(c.at - t);
    t = c.at;
    EXPECT_EQ(p.particles().size(), c.live) << "at " << c.at << " s";
  }
  EXPECT_FALSE(p.emitting());
}

TEST_F(ParticleSystemTest, ParticlesFlyOutAtSpeedFadingInTheStartColourWithoutRegrowing) {
  ParticleSystem& p = Spark(scene);
  p.burst = 8;
  p.rate = 30;
  p.speed = 3;
  p.lifetime = 1;
  p.duration = 0.5f;
  Advance(kDt);
  const Particle* pool = p.particles().data();
  Advance(0.5f);
  EXPECT_EQ(p.particles().data(), pool);  // the pool was sized once when it started

  std::vector<Vec3> burst;
  for (const Particle& q : p.particles()) {
    if (std::abs(q.age - 0.5f) > 1e-4f) continue;  // the burst, half a second old
    burst.push_back(q.position);
    EXPECT_NEAR(Vec3::Distance(q.position, {2, 3, 0}), 1.5f, 1e-3f);
    EXPECT_NEAR(q.color.a, 0.4f, 1e-3f);
    EXPECT_EQ(q.color.r, 1.f);
    EXPECT_EQ(q.color.g, 0.5f);
    EXPECT_EQ(q.size, p.size);
  }
  ASSERT_EQ(burst.size(), 8u);
  std::sort(burst.begin(), burst.end(), [](Vec3 a, Vec3 b) { return a.x < b.x; });
  EXPECT_GT(burst.back().x - burst.front().x, 0.f);  // they scatter, not one clump
}

TEST_F(ParticleSystemTest, PauseFreezesAndRemovalTakesTheParticlesAlong) {
  ParticleSystem& p = Spark(scene);
  Advance(0.25f);
  ASSERT_FALSE(p.particles().empty());
  std::vector<Vec3> before;
  for (const Particle& q : p.particles()) before.push_back(q.position);
  scene.time.timeScale = 0;
  Advance(1.f);
  ASSERT_EQ(p.particles().size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(p.particles()[i].position, before[i]);

  scene.time.timeScale = 1;
  auto& sim = scene.System<ParticleSimulation>();
  scene.Destroy(p.gameObject());
  Advance(kDt);
  EXPECT_TRUE(sim.emitters().empty());
  Advance(1.f);  // nothing left to touch the freed emitter (run under ASan)
}

TEST_F(ParticleSystemTest, HidingClearsAndShowingReplaysTheBurst) {
  ParticleSystem& p = Spark(scene);
  p.burst = 6;
  p.rate = 0;
  Advance(0.25f);
  p.gameObject().SetActive(false);
  EXPECT_TRUE(p.particles().empty());
  Advance(0.25f);
  p.gameObject().SetActive(true);
  Advance(kDt);
  EXPECT_EQ(p.particles().size(), 6u);
}

/// Stands in for the physics step: a hit in it makes the scene's first sparks.
struct HitStep : SceneSystem {
  explicit HitStep(Scene&) {}
  FramePhase Phase() const override { return FramePhase::Late; }
  void Run(Scene& scene) override {
    ++runs;
    if (runs == 1) scene.CreateObject("EFHit").AddComponent<ParticleSystem>();
    scene.AwakePending();
  }
  int runs = 0;
};

TEST_F(ParticleSystemTest, FirstEmitterMadeLateInAFrameRunsNoStepTwice) {
  HitStep& step = scene.System<HitStep>();
  scene.Tick(kDt);  // the emitter's simulation is born mid-frame, ahead of this step
  scene.Tick(kDt);
  EXPECT_EQ(step.runs, 2);
  ASSERT_EQ(scene.System<ParticleSimulation>().emitters().size(), 1u);
  EXPECT_FALSE(scene.System<ParticleSimulation>().emitters()[0]->particles().empty());
}

TEST_F(ParticleSystemTest, OneSeedGivesTheSameSparks) {
  Scene other{Seeded()};
  ParticleSystem& a = Spark(scene);
  ParticleSystem& b = Spark(other);
  for (int i = 0; i < 8; ++i) {
    scene.Tick(kDt);
    other.Tick(kDt);
  }
  ASSERT_EQ(a.particles().size(), b.particles().size());
  for (size_t i = 0; i < a.particles().size(); ++i)
    EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
}

}  // namespace
}  // namespace arena
