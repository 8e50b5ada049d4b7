// What the UI layer costs a frame when nothing in it changes: the menu at launch and a match
// with a steering key held. Each frame asks for the draw order (as the painter does) and, in
// the match, whether the HUD can be reached (as a held steering key does). The counter
// walksPerFrame says how often the UI was laid out and sorted again.
#include <benchmark/benchmark.h>

#include <memory>

#include "LaunchedGame.h"
#include "fighters/PlayerControlOffline.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/ScenePainter.h"
#include "platform/render/Video.h"
#include "platform/ui/Keys.h"
#include "platform/ui/UiInput.h"

namespace arena {
namespace {

constexpr float kDt = 1.f / 60.f;

/// One frame; a match goes on (the benchmark measures play, not the fail panel).
void Step(Scene& scene) {
  if (auto* player = PlayerControlOffline::Instance) player->Health = player->MaxHealth;
  scene.Tick(kDt);
}

/// The menu at launch, or (match) a match ten seconds in with the player steering right.
std::unique_ptr<Scene> Screen(bool match) {
  auto scene = LaunchedGame();
  if (match) {
    if (GameObject* play = scene->Find("btPlayGame")) scene->System<UiInput>().ClickAt(*play);
    scene->System<Keys>().state.Press(Key::D);
    for (int i = 0; i < 600; ++i) Step(*scene);
  }
  return scene;
}

void Walks(benchmark::State& state, const UiInput& ui, uint64_t before) {
  state.counters["walksPerFrame"] =
      static_cast<double>(ui.walks() - before) / static_cast<double>(state.iterations());
}

/// The UI's part of a menu frame: the scene steps with the timer stopped.
void BM_MenuFrameUi(benchmark::State& state) {
  auto scene = Screen(false);
  UiInput& ui = scene->System<UiInput>();
  ui.DrawOrder();
  const uint64_t before = ui.walks();
  for (auto _ : state) {
    state.PauseTiming();
    Step(*scene);
    state.ResumeTiming();
    benchmark::DoNotOptimize(ui.DrawOrder().size());
  }
  Walks(state, ui, before);
}
BENCHMARK(BM_MenuFrameUi)->Unit(benchmark::kMicrosecond);

/// A whole headless menu frame with its draw order asked for, as a drawn frame would.
void BM_MenuFrameAtRest(benchmark::State& state) {
  auto scene = Screen(false);
  UiInput& ui = scene->System<UiInput>();
  ui.DrawOrder();
  const uint64_t before = ui.walks();
  for (auto _ : state) {
    Step(*scene);
    benchmark::DoNotOptimize(ui.DrawOrder().size());
  }
  Walks(state, ui, before);
}
BENCHMARK(BM_MenuFrameAtRest)->Unit(benchmark::kMicrosecond);

/// The menu drawn: frame, UI and raster.
void BM_MenuFrameDrawn(benchmark::State& state) {
  auto scene = Screen(false);
  auto video = Video::OpenHeadless(1280, 720);
  ScenePainter painter(*video);
  for (int i = 0; i < 30; ++i) {
    painter.Paint(*scene);
    video->EndFrame();
  }
  UiInput& ui = scene->System<UiInput>();
  const uint64_t before = ui.walks();
  for (auto _ : state) {
    Step(*scene);
    painter.Paint(*scene);
    video->EndFrame();
  }
  Walks(state, ui, before);
}
BENCHMARK(BM_MenuFrameDrawn)->Unit(benchmark::kMillisecond);

/// The UI's part of a match frame with a steering key held: the draw order, and whether the
/// HUD is reachable (asked once more here, as the held key asks it inside the frame).
void BM_MatchFrameUi(benchmark::State& state) {
  auto scene = Screen(true);
  UiInput& ui = scene->System<UiInput>();
  GameObject* attack = scene->Find("btAttack");
  const uint64_t before = ui.walks();
  for (auto _ : state) {
    state.PauseTiming();
    Step(*scene);
    state.ResumeTiming();
    benchmark::DoNotOptimize(ui.DrawOrder().size());
    if (attack) benchmark::DoNotOptimize(ui.IsOnTop(*attack));
  }
  Walks(state, ui, before);
}
BENCHMARK(BM_MatchFrameUi)->Unit(benchmark::kMicrosecond);

/// A whole headless match frame with a steering key held and the draw order asked for.
void BM_MatchFrameSteering(benchmark::State& state) {
  auto scene = Screen(true);
  UiInput& ui = scene->System<UiInput>();
  const uint64_t before = ui.walks();
  for (auto _ : state) {
    Step(*scene);
    benchmark::DoNotOptimize(ui.DrawOrder().size());
  }
  Walks(state, ui, before);
}
BENCHMARK(BM_MatchFrameSteering)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace arena
