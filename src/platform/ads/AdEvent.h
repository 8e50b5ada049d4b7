#pragma once
// An SDK event that several handlers can subscribe to, as the ad SDKs' own events allow.
#include <functional>
#include <vector>

namespace arena {

template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;
  void operator+=(Handler h) { handlers_.push_back(std::move(h)); }
  void Clear() { handlers_.clear(); }
  bool empty() const { return handlers_.empty(); }
  /// Runs a copy of the list: a handler may subscribe more.
  void Invoke(Args... args) const {
    auto copy = handlers_;
    for (auto& h : copy)
      if (h) h(args...);
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace arena
