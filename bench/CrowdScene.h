#pragma once
// The game's arena with the bot count held, shared by the crowd benchmarks: every
// fighter's health is topped up before each frame so nobody dies, and the count stays
// where it was set. A crowd runs in today's arena or in one scaled so the fighters and
// the food keep today's density.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Scene.h"

namespace arena {

class EnemyControl;

namespace crowd {

constexpr float kDt = 1.f / 60;
/// Fighters and food of today's arena at full play: the player, 8 bots, ~106 food.
constexpr int kTodayFighters = 9;
constexpr int kTodayFood = 106;

/// The crowd sizes measured: bots held, and whether the arena is scaled to today's density.
struct Size {
  int bots;
  bool scaled;
};
inline constexpr Size kSizes[] = {
    {8, false}, {100, false}, {100, true}, {1000, false}, {1000, true}};

/// How many frames a crowd case plays after its set-up. Fighters grow as they eat and
/// nobody dies, so a crowd gets dearer the longer it plays: the game case and its
/// replayed floor both measure exactly these frames, the same span of the same match.
constexpr int FramesFor(int bots) { return bots >= 1000 ? 240 : bots >= 100 ? 1200 : 3600; }

/// Registers `fn` once per crowd size, each measuring its FramesFor frames.
void RegisterSized(const char* name, void (*fn)(benchmark::State&));

/// How much longer each side of the scaled arena is, so `bots` keep today's density.
float ScaleFor(int bots, bool scaled);
int FoodFor(float scale);

/// Everyone's health back to full before a frame. The bots are looked up again only
/// when their number changed, so the benchmark's own bookkeeping stays out of the frame.
struct TopUp {
  std::vector<EnemyControl*> bots;
  std::size_t seen = static_cast<std::size_t>(-1);
  void operator()();
};

/// The game scene (seed 11) with its walls, corners and camera limits stretched by
/// `scale` before anyone reads them, Play pressed and the stick held to the right.
std::unique_ptr<Scene> NewMatch(float scale);

/// NewMatch, a minute of play, then bots added up to `bots`.
std::unique_ptr<Scene> Build(int bots, float scale);

/// One frame as the crowd benchmarks run it: health topped up, the scaled arena's food
/// refilled every 60 frames (the spawner refills only up to today's limit), a tick.
struct Frames {
  Scene& scene;
  int food;
  TopUp topUp;
  int frame = 0;
  void Next();
};

/// The counters every crowd case reports: its size and the cost per fighter.
inline void Counters(benchmark::State& state, int fighters, int food) {
  state.counters["bots"] = fighters - 1;
  state.counters["food"] = food;
  state.counters["per_fighter_us"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * fighters,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace crowd
}  // namespace arena
