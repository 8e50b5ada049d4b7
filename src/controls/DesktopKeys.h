#pragma once
// Desktop play beside touch: WASD, the arrows or a gamepad's left stick steer through
// the joystick's own outputs, Space (pad A) punches, 1/2/3 (pad X/Y/B) fire the attack
// skills and Q/E/R/F/G (pad LB/RB/LT/up/RT) the self skills, each through the same
// button handler a tap would call (so cooldowns and click sounds are the buttons').
// Touch handling is untouched: while no steering key is held the joystick's outputs
// are its own. A key reaches its button only as a finger would: not while the game is
// paused, and not while a panel lies over the button.
#include <array>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Keys.h"

namespace arena {

class InputControlOffline;

class DesktopKeys : public Component {
  ARENA_COMPONENT(DesktopKeys)
 public:
  /// One key and the in-match button it stands for, with the caption shown on
  /// the button's corner once a key was pressed.
  struct Binding {
    Key key;
    /// The gamepad button for the same.
    Key pad;
    /// The button object's name ("btAttack", "ClickSkill1", ...).
    std::string_view button;
    std::string_view caption;
    /// The same, when a gamepad was used last.
    std::string_view padCaption;
    void (InputControlOffline::*handler)();
  };
  static const std::array<Binding, 9>& Bindings();
  /// The caption label ("txtKey") on each binding's button, in Bindings() order.
  static constexpr const char* kCaptionName = "txtKey";

  void Awake() override;
  void Start() override;
  void Update() override;
  ~DesktopKeys() override;

  /// The deflection the held steering keys ask for: each axis −1, 0 or 1, a
  /// diagonal scaled into the unit disc like the stick's.
  /// Without steering keys held, the pad's stick (clamped into the disc).
  static Vec2 Steering(const KeyState& keys);
  /// Writes the steering into the joystick's outputs; run after every Update
  /// (the joystick rewrites its outputs in its own), before the fighter reads them.
  void Steer();

 private:
  /// The HUD takes keys: the game runs and nothing covers the attack button.
  bool HudReachable();
  /// Nothing until a key or a pad button is pressed: a touch player never sees key names.
  void ShowCaptions(const KeyState& keys);
  bool steering_ = false;
  int captionsFor_ = -1;  // -1 not set yet, 0 none, 1 keyboard, 2 pad
  std::array<GameObject*, 9> buttons_{};
  std::array<class Text*, 9> captions_{};
};

}  // namespace arena
