// What a still screen (the menu at launch, the pause panel) costs in a window: one second
// of the window loop's still pacing (a frame every WindowLoop::kStillFrameMs, a picture every
// WindowLoop::kStillRedrawMs) against drawing every one of 60 frames as a match does. The
// time per iteration is the share of one core: 100 ms is 10 %.
#include <benchmark/benchmark.h>

#include "LaunchedGame.h"
#include "app/WindowLoop.h"
#include "match/GameControlMap2.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/ScenePainter.h"
#include "platform/render/Video.h"
#include "platform/ui/UiInput.h"

namespace arena {
namespace {

/// The menu at launch (arg 0), or a match paused with its panel up (arg 1).
struct StillScreen {
  explicit StillScreen(bool paused) {
    scene = LaunchedGame();
    if (paused) {
      if (GameObject* play = scene->Find("btPlayGame")) scene->System<UiInput>().ClickAt(*play);
      for (int i = 0; i < 600; ++i) scene->Tick(1.f / 60.f);
      GameControlMap2::Instance->MainMenu();
    }
    video = Video::OpenHeadless(1280, 720);
    painter = std::make_unique<ScenePainter>(*video);
    for (int i = 0; i < 30; ++i) Draw();  // rasters settle
  }
  void Draw() {
    painter->Paint(*scene);
    video->EndFrame();
  }
  std::unique_ptr<Scene> scene;
  std::unique_ptr<Video> video;
  std::unique_ptr<ScenePainter> painter;
};

void BM_StillScreenSecond(benchmark::State& state) {
  StillScreen s(state.range(0) == 1);
  const int frames = 1000 / static_cast<int>(WindowLoop::kStillFrameMs);
  const int pictures = 1000 / static_cast<int>(WindowLoop::kStillRedrawMs);
  for (auto _ : state) {
    for (int f = 0; f < frames; ++f) {
      s.scene->Tick(static_cast<float>(WindowLoop::kStillFrameMs) / 1000.f);
      if (f % (frames / pictures) == 0) s.Draw();
    }
  }
}
BENCHMARK(BM_StillScreenSecond)->ArgName("paused")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

/// The same second drawn 60 times, as every screen was before.
void BM_StillScreenSecondDrawnEveryFrame(benchmark::State& state) {
  StillScreen s(state.range(0) == 1);
  for (auto _ : state) {
    for (int f = 0; f < 60; ++f) {
      s.scene->Tick(1.f / 60.f);
      s.Draw();
    }
  }
}
BENCHMARK(BM_StillScreenSecondDrawnEveryFrame)
    ->ArgName("paused")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace arena
