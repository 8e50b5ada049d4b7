#pragma once
#include <string>
#include <vector>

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
  /// Breaks into lines inside its rectangle (at spaces, or between any characters in
  /// Chinese); what passes the rectangle's height is cut and ends in "…".
  bool wrap = false;
  /// Drawn smaller, never larger, when the text would spill out of its rectangle
  /// (names, balances and quest texts of any length stay inside their boxes).
  bool shrinkToFit = false;
  /// When set, drawn only while that object is shown: a number that belongs on a cover
  /// without being its child, so the label keeps its place among the widget's children.
  /// Point it at a sibling or another object that lives as long as this label.
  const GameObject* shownWith = nullptr;

  /// Shows the string table's text for `key` with `args` put into its "{0}", "{1}", ...
  /// and keeps showing it in whichever language is chosen later.
  void SetKey(std::string key, std::vector<std::string> args = {});
  /// The key the text came from; empty for a number, a name or any text set directly.
  const std::string& key() const { return key_; }
  /// Reads the table again (the language changed). A text that code has since set
  /// directly stays as it is and forgets its key.
  void Relocalise();

  /// Whether the painter draws this label now (its object is shown, as the painter sees).
  bool Drawn() const {
    return enabled && gameObject().activeInHierarchy() &&
           (!shownWith || shownWith->activeInHierarchy());
  }

 private:
  std::string key_;
  std::vector<std::string> args_;
  std::string fromTable_;  // what the table gave, to notice a direct write since
};

}  // namespace arena
