#pragma once
#include <cstdint>

namespace arena {

/// The one clock. Game timers read scaled time; only the camera follow ignores it.
struct Time {
  /// 0 pauses every timer, delay and tween; 1 runs.
  float timeScale = 1.f;
  /// Scaled seconds of this frame.
  float deltaTime = 0.f;
  float unscaledDeltaTime = 0.f;
  /// Scaled seconds since the scene started.
  double time = 0.0;
  double unscaledTime = 0.0;
  int64_t frameCount = 0;
  /// Physics steps at this fixed rate, accumulated over frames.
  float fixedDeltaTime = 1.f / 60.f;
};

}  // namespace arena
