#pragma once
// A one-line text box (the player's name). A press on it starts editing; typed
// text (UTF-8, so an IME's Chinese too) is appended, backspace removes the last
// character, Enter or a press elsewhere ends editing. UiInput routes the typing
// to the field being edited.
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/ui/UiEvent.h"

namespace arena {

class Text;

class InputField : public Component {
  ARENA_COMPONENT(InputField)
 public:
  /// What was typed, UTF-8.
  std::string text;
  /// Shows `text`; the scene author points it at a child Text.
  Text* textComponent = nullptr;
  /// The hint ("Enter Your Name"), drawn only while `text` is empty.
  Text* placeholder = nullptr;
  bool interactable = true;
  /// Opacity of the field's own image while it is edited and while it is not, so a focused
  /// field stands out (its colour's alpha is set from these).
  float focusedAlpha = 1.f;
  float unfocusedAlpha = 1.f;
  /// Most characters (code points) the field takes; 0 for no limit.
  int characterLimit = 0;

  /// After every change the player makes to the text.
  UiEvent<const std::string&> onValueChanged;
  /// When editing ends (Enter, a press elsewhere, the field hidden).
  UiEvent<const std::string&> onEndEdit;

  bool isFocused() const;
  /// Starts editing from code, as a press on the field does.
  void ActivateInputField();
  /// Ends editing (onEndEdit runs) if this field was being edited.
  void DeactivateInputField();

  /// Typing, delivered by UiInput while this field is edited.
  void AppendText(std::string_view utf8);
  void Backspace();

  void Start() override { Refresh(); }
  /// Keeps the shown text and the placeholder up with `text`, however it was set.
  void Update() override { Refresh(); }
  void OnDisable() override { DeactivateInputField(); }
  ~InputField() override;

 private:
  void Refresh();
};

}  // namespace arena
