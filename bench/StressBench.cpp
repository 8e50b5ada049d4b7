// Crowds with the bot count held: every fighter's health is topped up before each
// frame so nobody dies, and the count stays where it was set (8, about 100, about
// 1,000). Each size runs in today's arena and in one scaled so the fighters and the
// food keep today's density, and plays a fixed span of frames (crowd::FramesFor).
// The floor that moves like the game is BM_BareReplay (ReplayBench.cpp). Beside it,
// Box2D alone steps bodies of the same shapes driven by velocity towards random
// points, as the arena's first floor did. The game's fists have no shapes (an armed
// fist asks the world what it covers), so that bare case runs three ways: with a fist
// sensor on each side of every fighter, as the arena was first built (fists:1);
// without any fist work at all (fists:0); and with the work the game's fists do
// (fists:2): an armed fist's circle asks the tree which boxes it meets and tests each
// solid shape, for the share of fist-frames the game's fists are armed in that crowd
// (the game case reports it as `armed`).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <random>
#include <vector>

#include "BareBox2D.h"
#include "CrowdScene.h"
#include "fighters/FistReach.h"
#include "match/AutoAddEnemy.h"
#include "platform/core/Scene.h"
#include "scene/GameScene.h"

namespace arena {
namespace {

using crowd::Counters;
using crowd::FoodFor;
using crowd::kDt;
using crowd::ScaleFor;

void BM_GameCrowd(benchmark::State& state) {
  const int bots = static_cast<int>(state.range(0));
  const float scale = ScaleFor(bots, state.range(1) != 0);
  auto scene = crowd::Build(bots, scale);
  auto* spawner = AutoAddEnemy::Instance;
  auto& reach = scene->System<FistReach>();
  crowd::Frames frames{*scene, FoodFor(scale), {}};
  double asked = 0, fists = 0;
  for (auto _ : state) {
    frames.Next();
    asked += static_cast<double>(reach.askedLastRun());
    fists += static_cast<double>(reach.fists());
  }
  Counters(state, 1 + static_cast<int>(spawner->ParentEnemy->childCount()),
           static_cast<int>(spawner->ParentFood->childCount()));
  // Armed fists per fist and frame: what the fair bare case (fists:2) copies.
  state.counters["armed"] = fists > 0 ? asked / fists : 0;
}

/// The game's fists as the tuning file sets them.
constexpr float kFistRadius = 0.35f;
constexpr float kFistSide = 0.45f;   // beside the face
constexpr float kFistReach = 0.75f;  // ahead of the body's centre, midway through a punch
constexpr int kPunchCycle = 10000;   // frames; fine enough for a share of a few in ten thousand

/// Box2D alone: the same fighters, food and walls as BM_GameCrowd, nothing else.
struct BareCrowd : b2ContactListener {
  b2World world{b2Vec2(0, 0)};
  struct Fighter {
    b2Body* body;
    b2Vec2 target;
    int phase[2];  // where each fist stands in its punch cycle
  };
  std::vector<Fighter> fighters;
  std::mt19937 rng{1};
  float w, h;
  long begins = 0;
  bare::FistQuery reach;
  int armedShare = 0;  // fists:2 only: armed fist-frames per ten thousand
  int frame = 0;

  void BeginContact(b2Contact*) override { ++begins; }

  void Punch(const Fighter& f, float side, b2Vec2 facing) {
    // Beside the face and carried forward, as the punch clip holds an armed fist.
    const b2Vec2 across(-facing.y, facing.x);
    reach.Ask(world, f.body->GetPosition() + kFistReach * facing + side * across, kFistRadius,
              f.body);
  }

  float Uni(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
  b2Vec2 Spot() { return {Uni(-w + 2, w - 2), Uni(-h + 2, h - 2)}; }

  BareCrowd(int count, int food, float scale, bool fistSensors, int armed = 0)
      : w(ArenaSize::kHalfWidth * scale), h(ArenaSize::kHalfHeight * scale), armedShare(armed) {
    world.SetContactListener(this);
    world.SetAllowSleeping(false);
    bare::AddWalls(world, w, h, ArenaSize::kWallThickness * scale);
    for (int i = 0; i < count; ++i) {
      b2Body* b = bare::AddFighter(world, Spot(), bare::kFighterRadius, fistSensors);
      const int cycle = std::uniform_int_distribution<int>(0, kPunchCycle - 1)(rng);
      fighters.push_back({b, Spot(), {cycle, (cycle + kPunchCycle / 2) % kPunchCycle}});
    }
    for (int i = 0; i < food; ++i) bare::AddFood(world, Spot(), bare::kFoodRadius);
  }

  void Frame() {
    for (Fighter& f : fighters) {
      b2Vec2 d = f.target - f.body->GetPosition();
      const float len = d.Length();
      if (len < 0.3f) f.target = Spot();
      if (len > 1e-3f) f.body->SetLinearVelocity((5.f / len) * d);
    }
    world.Step(kDt, 8, 3);
    // After the step, as the game's fists ask: each fist is armed for its share of a
    // cycle of kPunchCycle frames, facing where its fighter heads.
    ++frame;
    if (armedShare == 0) return;
    const int armedFrames = armedShare * kPunchCycle / 10000;
    for (const Fighter& f : fighters) {
      b2Vec2 facing = f.body->GetLinearVelocity();
      if (facing.Normalize() < 1e-6f) facing.Set(0, -1);
      for (int i = 0; i < 2; ++i) {
        if ((frame + f.phase[i]) % kPunchCycle < armedFrames)
          Punch(f, i ? kFistSide : -kFistSide, facing);
      }
    }
  }
};

/// Armed fist-frames per ten thousand in BM_GameCrowd at each size (its `armed`
/// counter over its fixed span of frames).
int ArmedShare(int bots, bool scaled) {
  if (bots <= 8) return 812;
  if (bots <= 100) return scaled ? 1017 : 987;
  return scaled ? 1553 : 1145;
}

void BM_BareCrowd(benchmark::State& state) {
  const int bots = static_cast<int>(state.range(0));
  const bool scaledArena = state.range(1) != 0;
  const float scale = ScaleFor(bots, scaledArena);
  const int fists = static_cast<int>(state.range(2));
  BareCrowd crowd(bots + 1, FoodFor(scale), scale, fists == 1,
                  fists == 2 ? ArmedShare(bots, scaledArena) : 0);
  for (int i = 0; i < 60; ++i) crowd.Frame();
  for (auto _ : state) crowd.Frame();
  Counters(state, bots + 1, FoodFor(scale));
}

// bots: held count; scaled: 1 stretches the arena to keep today's density.
const bool kGameCrowd = (crowd::RegisterSized("BM_GameCrowd", BM_GameCrowd), true);
// fists: 1 puts a sensor on each side of every fighter, 0 leaves them out, 2 asks what
// armed fists cover, as the game does.
BENCHMARK(BM_BareCrowd)
    ->ArgNames({"bots", "scaled", "fists"})
    ->Apply([](benchmark::internal::Benchmark* b) {
      for (const crowd::Size& size : crowd::kSizes)
        for (int fists : {0, 1, 2}) b->Args({size.bots, size.scaled ? 1 : 0, fists});
    })
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace arena
