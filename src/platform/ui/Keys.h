#pragma once
// The desktop keyboard for one frame: which keys are held and which went down
// since the last frame. The window loop feeds it as key events arrive (Press,
// Release); components read it during the frame; the went-down edges clear after
// the frame's updates. Reach it through scene.System<Keys>().state.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/core/SceneSystem.h"

namespace arena {

class Scene;

/// The keys the game listens to; the window loop maps SDL scancodes onto these, and a
/// gamepad's buttons onto the Pad ones (a pad is not a keyboard: its B closes a panel on the
/// menu where the keyboard's 3 would do nothing).
enum class Key : uint8_t {
  W,
  A,
  S,
  D,
  Up,
  Down,
  Left,
  Right,
  Space,
  Num1,
  Num2,
  Num3,
  Q,
  E,
  R,
  F,
  G,
  /// Pause and continue in a match; closes the top panel.
  Escape,
  Tab,
  /// Either Shift, held: Shift+Tab goes back.
  Shift,
  Enter,
  PadA,
  PadB,
  PadX,
  PadY,
  PadLB,
  PadRB,
  PadLT,
  PadRT,
  PadUp,
  PadDown,
  PadLeft,
  PadRight,
  PadStart,
  /// The left stick leaning past halfway, as a press (moves the focus on a panel).
  StickUp,
  StickDown,
  StickLeft,
  StickRight,
  Count
};

struct KeyState {
  static constexpr size_t kCount = static_cast<size_t>(Key::Count);
  std::array<bool, kCount> held{};
  /// Went down since the edges were last cleared (a tap shorter than a frame counts).
  std::array<bool, kCount> pressed{};
  /// A gamepad's left stick, x right and y up, each -1..1, after its dead zone.
  float padX = 0.f, padY = 0.f;
  /// The last thing the player touched was a gamepad: buttons show its glyphs.
  bool padLastUsed = false;
  /// A key was pressed this session: a keyboard is there, so buttons may show their keys
  /// (a touch-only phone never shows them).
  bool keysUsed = false;

  bool Held(Key k) const { return held[Index(k)]; }
  bool Pressed(Key k) const { return pressed[Index(k)]; }
  /// Any key held, or pressed: one scan, so a frame with no key (most of a touch match)
  /// skips looking up each binding.
  bool AnyHeld() const { return std::memchr(held.data(), true, kCount) != nullptr; }
  bool AnyPressed() const { return std::memchr(pressed.data(), true, kCount) != nullptr; }
  void Press(Key k) {
    keysUsed = true;
    if (!held[Index(k)]) pressed[Index(k)] = true;
    held[Index(k)] = true;
  }
  void Release(Key k) { held[Index(k)] = false; }
  /// The press has been acted on (focus moved, a panel closed): nothing later in the frame
  /// acts on it again.
  void Consume(Key k) { pressed[Index(k)] = false; }
  void ClearEdges() { pressed.fill(false); }
  /// The window lost focus: nothing is held any more.
  void ReleaseAll() {
    held.fill(false);
    padX = padY = 0.f;
  }

 private:
  static size_t Index(Key k) {
    size_t i = static_cast<size_t>(k);
    return i < kCount ? i : 0;
  }
};

class Keys : public SceneSystem {
 public:
  explicit Keys(Scene&) {}
  /// After physics and before removals: every component of the frame saw the edges.
  FramePhase Phase() const override { return FramePhase::Late; }
  void Run(Scene&) override { state.ClearEdges(); }
  KeyState state;
};

}  // namespace arena
