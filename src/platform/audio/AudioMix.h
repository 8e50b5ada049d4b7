#pragma once
// The player's loudness settings for the whole scene: every one-shot plays at its source's
// volume times `sound`, music at `music` (0 is silent). Reach it through
// scene.System<AudioMix>(); the game's options write it.
#include "platform/core/SceneSystem.h"

namespace arena {

class Scene;

class AudioMix : public SceneSystem {
 public:
  explicit AudioMix(Scene&) {}
  FramePhase Phase() const override { return FramePhase::Late; }
  void Run(Scene&) override {}
  float sound = 1.f;
  float music = 1.f;
  /// Holders that want silence for a while (an ad break on screen); the player's own
  /// levels come back when the last lets go.
  int silenced = 0;
  float Sound() const { return silenced > 0 ? 0.f : sound; }
  float Music() const { return silenced > 0 ? 0.f : music; }
};

}  // namespace arena
