#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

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
  /// Drawn smaller, never larger, when the text would spill out of its rectangle
  /// (names, balances and quest texts of any length stay inside their boxes).
  bool shrinkToFit = false;
  /// When set, drawn only while that object is shown: a number that belongs on a cover
  /// without being its child, so the label keeps its place among the widget's children.
  /// Point it at a sibling or another object that lives as long as this label.
  const GameObject* shownWith = nullptr;

  /// Whether the painter draws this label now (its object is shown, as the painter sees).
  bool Drawn() const {
    return enabled && gameObject().activeInHierarchy() &&
           (!shownWith || shownWith->activeInHierarchy());
  }
};

}  // namespace arena
