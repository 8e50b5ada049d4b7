#pragma once
// An animator's data, read once from assets/Anim/<name>.json (the format is told in
// assets/Anim/README.md): one integer parameter picks the state, each state plays a
// clip, and a clip keys child objects of the animated object by name path.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace arena {

enum class AnimProperty {
  Position,  // local x, y
  Rotation,  // local z degrees
  Scale,     // factor on the child's authored scale, x and y
};

struct AnimKey {
  /// Seconds from the start of the clip.
  float time = 0;
  float value[2] = {0, 0};
};

struct AnimTrack {
  /// Index into AnimatorController::targets.
  int target = 0;
  AnimProperty property = AnimProperty::Position;
  /// Sorted by time.
  std::vector<AnimKey> keys;
  /// Linear between keys; held before the first and after the last.
  void Sample(float time, float out[2]) const;
  /// The same, starting from `hint`, the key after `time` at the last call (a clip plays
  /// forward, so it is nearly always that key or the one after); `hint` is then updated.
  void Sample(float time, float out[2], uint32_t& hint) const;
  /// The same as a pair, handed back in registers: a pose compares it with the transform
  /// at once, where a pair read back from memory stalled every track.
  Vec2 Sample(float time, uint32_t& hint) const;
};

struct AnimEvent {
  float time = 0;
  std::string name;
};

struct AnimClip {
  std::string name;
  /// Seconds of one pass.
  float length = 1;
  bool loop = false;
  std::vector<AnimTrack> tracks;
  /// Sorted by time.
  std::vector<AnimEvent> events;
};

struct AnimState {
  std::string name;
  /// The parameter value that selects this state.
  int value = 0;
  /// Index into AnimatorController::clips.
  int clip = 0;
};

struct AnimatorController {
  std::string parameter;
  /// Index into states: the state the animator enters when it wakes.
  int defaultState = 0;
  /// Child paths under the animated object ("PunchLeft", "Arm/Fist").
  std::vector<std::string> targets;
  std::vector<AnimClip> clips;
  std::vector<AnimState> states;

  /// The state named by a parameter value, or -1.
  int StateForValue(int value) const;

  /// Checks everything; on a fault returns null and says why in `error`.
  static std::unique_ptr<AnimatorController> Parse(std::string_view text, std::string& error);
};

}  // namespace arena
