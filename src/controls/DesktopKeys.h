#pragma once
// Desktop play beside touch: WASD or the arrows steer through the joystick's own
// outputs, Space punches, 1/2/3 fire the attack skills and Q/E/R/F/G the self
// skills, each through the same button handler a tap would call (so cooldowns and
// click sounds are the buttons'). Touch handling is untouched: while no steering
// key is held the joystick's outputs are its own.
#include <array>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/ui/Keys.h"

namespace arena {

class InputControlOffline;

class DesktopKeys : public Component {
  ARENA_COMPONENT(DesktopKeys)
 public:
  /// One key and the in-match button it stands for, with the caption shown on
  /// the button's corner.
  struct Binding {
    Key key;
    /// The button object's name ("btAttack", "ClickSkill1", ...).
    std::string_view button;
    std::string_view caption;
    void (InputControlOffline::*handler)();
  };
  static const std::array<Binding, 9>& Bindings();

  void Awake() override;
  void Update() override;
  ~DesktopKeys() override;

  /// The deflection the held steering keys ask for: each axis −1, 0 or 1, a
  /// diagonal scaled into the unit disc like the stick's.
  static Vec2 Steering(const KeyState& keys);
  /// Writes the steering into the joystick's outputs; run after every Update
  /// (the joystick rewrites its outputs in its own), before the fighter reads them.
  void Steer();

 private:
  bool steering_ = false;
};

}  // namespace arena
