// What a key or pad move costs on a menu: the focus finds every widget the keys may reach
// and asks whether a finger could reach it. One frame with a move in it, on the menu at launch.
#include <benchmark/benchmark.h>

#include <memory>

#include "LaunchedGame.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Keys.h"

namespace arena {
namespace {

void BM_MenuFrameWithAFocusMove(benchmark::State& state) {
  auto game = LaunchedGame();
  Scene& scene = *game;
  KeyState& keys = scene.System<Keys>().state;
  // Tab and Shift+Tab in turn, so the focus goes back and forth on the same screen.
  bool back = false;
  for (auto _ : state) {
    if (back) keys.Press(Key::Shift);
    keys.Press(Key::Tab);
    scene.Tick(1.f / 60.f);
    keys.Release(Key::Tab);
    if (back) keys.Release(Key::Shift);
    back = !back;
  }
}
BENCHMARK(BM_MenuFrameWithAFocusMove)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace arena
