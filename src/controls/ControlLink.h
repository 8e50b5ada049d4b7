#pragma once
// What the buttons ask of the game above them: the match's sound holder fills it when it
// wakes up and clears it when it goes.
#include <functional>

namespace arena {

struct ControlLink {
  /// A button's click.
  static inline std::function<void()> playClick;
};

}  // namespace arena
