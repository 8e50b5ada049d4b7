#pragma once
#include <string>

#include "platform/core/Component.h"

namespace arena {

/// A line of text on a canvas: a label, a number, a name over a fighter.
class Text : public Component {
  ARENA_COMPONENT(Text)
 public:
  enum class Align { Left, Center, Right };
  std::string text;
  Color color = Color::White();
  /// Canvas units (design pixels on a screen canvas).
  int fontSize = 28;
  Align alignment = Align::Center;
  bool outline = true;
};

}  // namespace arena
