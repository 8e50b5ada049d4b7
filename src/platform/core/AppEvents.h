#pragma once
// What the operating system says about the app as a whole: the window lost focus, was
// minimised or hidden (a browser tab out of sight, a page under the rotate prompt), a phone
// sent the app to the background or brought it back. The window loop
// raises these as they arrive (between frames); game components listen through
// scene.System<AppEvents>(). On a phone the app may be stopped right after Background, so
// listeners act at once rather than on the next frame.
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/SceneSystem.h"

namespace arena {

class Scene;

enum class AppEvent { FocusLost, Minimised, Hidden, Background, Foreground, Shown };

class AppEvents : public SceneSystem {
 public:
  using Listener = std::function<void(AppEvent)>;
  explicit AppEvents(Scene&) {}
  FramePhase Phase() const override { return FramePhase::Input; }
  void Run(Scene&) override {}

  /// Returns a handle for Remove.
  int Add(Listener listener) {
    listeners_.emplace_back(++lastId_, std::move(listener));
    return lastId_;
  }
  void Remove(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
      if (it->first == id) {
        listeners_.erase(it);
        return;
      }
  }
  void Raise(AppEvent e) {
    ++raised_;
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i].second(e);
  }
  int raised() const { return raised_; }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int lastId_ = 0;
  int raised_ = 0;
};

}  // namespace arena
