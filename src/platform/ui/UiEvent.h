#pragma once
#include <functional>
#include <vector>

namespace arena {

/// Listeners of one widget event (a slider moved, an edit ended), run in the order added.
template <class... Args>
class UiEvent {
 public:
  void AddListener(std::function<void(Args...)> listener) {
    listeners_.push_back(std::move(listener));
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }
  void Invoke(Args... args) const {
    // A listener may add or clear listeners; run the ones present when it fired.
    const size_t n = listeners_.size();
    for (size_t i = 0; i < n && i < listeners_.size(); ++i) listeners_[i](args...);
  }

 private:
  std::vector<std::function<void(Args...)>> listeners_;
};

}  // namespace arena
