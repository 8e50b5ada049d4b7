#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"

namespace arena {

/// A tappable widget: a press on it and a release still inside its rectangle is a click.
class Button : public Component {
  ARENA_COMPONENT(Button)
 public:
  /// A non-interactable button still stops the finger, but never clicks.
  bool interactable = true;
  /// True between the press and the release of the finger that took it (pressed look).
  bool pressed = false;

  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  /// Runs every click listener in the order they were added.
  void Click();
  size_t listenerCount() const { return listeners_.size(); }

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace arena
