// A headless frame of the real game: the player's fighter walking on the
// joystick, the arena full of bots and food, every component and system running.
// Compare with BM_BareWorldFrame (Box2D alone on the same bodies).
#include <benchmark/benchmark.h>

#include <memory>

#include "CrowdScene.h"
#include "fighters/PlayerControlOffline.h"
#include "match/AutoAddEnemy.h"
#include "platform/core/Scene.h"

namespace arena {
namespace {

using crowd::kDt;

/// A match a minute in, with the stick held to the right and `extraBots` more
/// bots than the spawner's cap allows (the stress setting).
std::unique_ptr<Scene> FullArena(int extraBots) {
  auto scene = crowd::NewMatch(1.f);
  for (int i = 0; i < 60 * 60; ++i) {
    // Keep the match going: the benchmark measures play, not the fail panel.
    PlayerControlOffline::Instance->Health = PlayerControlOffline::Instance->MaxHealth;
    scene->Tick(kDt);
  }
  for (int i = 0; i < extraBots; ++i) AutoAddEnemy::Instance->AddEnemy();
  for (int i = 0; i < 120; ++i) scene->Tick(kDt);
  return scene;
}

void BM_GameFrame(benchmark::State& state) {
  auto scene = FullArena(static_cast<int>(state.range(0)));
  auto* player = PlayerControlOffline::Instance;
  for (auto _ : state) {
    player->Health = player->MaxHealth;
    scene->Tick(kDt);
  }
  const auto* spawner = AutoAddEnemy::Instance;
  crowd::Counters(state, 1 + static_cast<int>(spawner->ParentEnemy->childCount()),
                  static_cast<int>(spawner->ParentFood->childCount()));
}
BENCHMARK(BM_GameFrame)
    ->ArgName("extraBots")
    ->Arg(0)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace arena
