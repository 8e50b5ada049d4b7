#pragma once
// How often the window draws: the player's frame cap (a battery saver at 30), which the
// game's options write and the window loop reads every frame. Headless runs ignore it.
#include "platform/core/SceneSystem.h"

namespace arena {

class Scene;

class FramePacing : public SceneSystem {
 public:
  explicit FramePacing(Scene&) {}
  FramePhase Phase() const override { return FramePhase::Late; }
  void Run(Scene&) override {}
  /// Frames a second at most while something moves.
  int maxFps = 60;
};

}  // namespace arena
