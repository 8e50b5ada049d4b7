#pragma once
// What the player feels besides the picture: whether the view may shake and the pad may
// rumble (the player's options), and the rumble the game asked for this frame, which the
// window loop hands to the pads (and a phone browser to its vibration) once per frame.
// Reach it through scene.System<Feedback>().
#include <algorithm>

#include "platform/core/SceneSystem.h"

namespace arena {

class Scene;

/// Shakes the device itself for `seconds` where it has a vibrator the game may use (a phone's
/// browser); nothing elsewhere.
void VibrateDevice(float seconds);

class Feedback : public SceneSystem {
 public:
  explicit Feedback(Scene&) {}
  FramePhase Phase() const override { return FramePhase::Late; }
  void Run(Scene&) override {}

  bool shakeOn = true;
  bool rumbleOn = true;

  /// Asks for a rumble of `strength` (0..1) for `seconds`; the strongest ask of a frame
  /// wins. Nothing is asked while rumble is off.
  void Rumble(float strength, float seconds) {
    if (!rumbleOn || !(strength > 0.f) || !(seconds > 0.f)) return;
    strength_ = std::max(strength_, std::min(strength, 1.f));
    seconds_ = std::max(seconds_, seconds);
  }
  /// The rumble asked for since the last call, if any; clears it.
  bool TakeRumble(float* strength, float* seconds) {
    if (!(strength_ > 0.f)) return false;
    *strength = strength_;
    *seconds = seconds_;
    strength_ = seconds_ = 0.f;
    return true;
  }

 private:
  float strength_ = 0.f, seconds_ = 0.f;
};

}  // namespace arena
