// Cost of one fixed physics step in a busy arena: fighters walking and shoving inside four
// walls, pickups (static triggers) scattered around, and a kinematic fist per fighter.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using arena::BodyDesc;
using arena::BodyId;
using arena::BodyType;
using arena::PhysicsWorld;
using arena::Vec2;

constexpr float kDt = 1.f / 60.f;

struct Arena {
  PhysicsWorld world;
  std::vector<BodyId> fighters;
  std::vector<BodyId> fists;
  // Sized once in the constructor and never grown, so the addresses handed to the world stay
  // valid.
  std::vector<int> objects;  // stand-ins for scene objects, one per shape owner

  // Four walls and 36 pickups take 40 owners, and a fighter takes two, one for itself and one for
  // its fist: 8 fighters need 56.
  explicit Arena(int fighterCount) : objects(static_cast<std::size_t>(fighterCount) * 2 + 40) {
    int next = 0;
    auto owner = [&] { return static_cast<void*>(&objects[static_cast<std::size_t>(next++)]); };
    const Vec2 wallCenters[] = {{0, 10.5f}, {0, -10.5f}, {10.5f, 0}, {-10.5f, 0}};
    const Vec2 wallSizes[] = {{22, 1}, {22, 1}, {1, 22}, {1, 22}};
    for (int i = 0; i < 4; ++i) {
      BodyId wall = world.CreateBody({BodyType::Static, wallCenters[i]});
      world.AddBox(wall, {}, wallSizes[i], false, owner());
    }
    for (int i = 0; i < 36; ++i) {
      // Six columns and six rows, 3 apart from -8 to 7: i = 8 is column 2, row 1, at (-2, -5).
      BodyId food =
          world.CreateBody({BodyType::Static, {-8.f + (i % 6) * 3.f, -8.f + (i / 6) * 3.f}});
      world.AddBox(food, {}, {0.6f, 0.6f}, true, owner());
    }
    for (int i = 0; i < fighterCount; ++i) {
      void* self = owner();
      // Spreads the fighters evenly on a circle of radius 5; with 8 of them, neighbours stand 45
      // degrees apart.
      const float a = 6.2832f * static_cast<float>(i) / static_cast<float>(fighterCount);
      BodyId f = world.CreateBody(
          {BodyType::Dynamic, {5.f * std::cos(a), 5.f * std::sin(a)}, 0.f, 5.f, 10.f, true, self});
      // The solid circle and the wider trigger share one owner, while the fist below gets its own.
      world.AddCircle(f, {}, 0.5f, false, self);
      world.AddCircle(f, {}, 0.8f, true, self);
      fighters.push_back(f);
      BodyId fist = world.CreateBody({BodyType::Kinematic, world.Position(f)});
      world.AddCircle(fist, {}, 0.3f, true, owner());
      fists.push_back(fist);
    }
  }

  // Everyone walks towards the centre and swings a fist in a circle.
  void Frame(int frame) {
    for (std::size_t i = 0; i < fighters.size(); ++i) {
      const Vec2 p = world.Position(fighters[i]);
      // The small addend keeps the division below finite for a fighter standing exactly at the
      // centre.
      const float len = p.Length() + 1e-3f;
      // Dividing by the length makes the step about 4 / 60, or 0.067, at nearly any distance.
      world.Walk(fighters[i], p * (-4.f * kDt / len));
      const float a = static_cast<float>(frame) * 0.2f + static_cast<float>(i);
      // The fist is placed one unit from p, the position read before this frame's step.
      world.SetTransform(fists[i], p + Vec2{std::cos(a), std::sin(a)}, 0.f);
      // Staggers the shoves: fighter i gets one every 30 frames, pulled harder the farther out it
      // is. With 32 fighters, 0 and 30 share a frame.
      if (frame % 30 == static_cast<int>(i % 30)) world.AddForce(fighters[i], p * (-100.f));
    }
    world.Step(kDt);
    benchmark::DoNotOptimize(world.TakeEvents());
  }
};

void BM_PhysicsStep(benchmark::State& state) {
  arena::Log::SetEcho(false);
  Arena arena(static_cast<int>(state.range(0)));
  int frame = 0;
  // The arena is built outside the timed loop, and each iteration continues from the positions the
  // last one left.
  for (auto _ : state) arena.Frame(frame++);
}
BENCHMARK(BM_PhysicsStep)->Arg(2)->Arg(8)->Arg(32);

}  // namespace
