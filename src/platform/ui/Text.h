#pragma once
#include <string>

#include "platform/core/Component.h"

namespace arena {

/// A line of text on a canvas: a label, a number, a name over a fighter. Text never
/// takes a finger; the widget under it does. Drawn only while `enabled` (an input
/// field's placeholder switches that).
class Text : public Component {
  ARENA_COMPONENT(Text)
 public:
  enum class Align { Left, Center, Right };
  /// UTF-8; Latin and Chinese both draw.
  std::string text;
  Color color = Color::White();
  /// Canvas units (design pixels on a screen canvas).
  int fontSize = 28;
  Align alignment = Align::Center;
  bool outline = true;
};

}  // namespace arena
