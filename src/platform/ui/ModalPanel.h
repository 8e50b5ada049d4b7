#pragma once
// A panel that holds: while it is shown, it is the top panel (if no later one is) and takes
// every finger, key and pad button; nothing under it reacts, and it is drawn over the rest
// of its canvas, so its shade dims everything beneath. UiInput keeps the one rule of which
// panel is on top (the highest canvas, then the one opened last); UiFocus moves the keys'
// focus into a panel when it opens and back to the button that opened it when it closes.
#include <cstdint>

#include "platform/core/Component.h"

namespace arena {

class Button;

class ModalPanel : public Component {
  ARENA_COMPONENT(ModalPanel)
 public:
  /// The panel's close or back button, which Esc and the pad's B press; none: they do nothing.
  Button* cancelButton = nullptr;
  /// Takes the focus when the panel opens; none: the first widget in reading order.
  GameObject* firstFocus = nullptr;
  /// A choice made on purpose (the privacy consent): while the ring is hidden, the first
  /// Enter, Space or pad A only shows where the focus is, as a first move does.
  bool pressShowsFirst = false;
  /// When it last opened, counted by UiInput: a later panel lies over an earlier one.
  uint64_t openedAt = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  ~ModalPanel() override;
};

}  // namespace arena
