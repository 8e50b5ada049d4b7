#include "platform/host/HostInbox.h"

namespace arena {

bool HostInbox::Post(std::string object, std::string method, std::string argument) {
  std::lock_guard<std::mutex> lock(mutex_);
  waiting_.store(true, std::memory_order_release);
  if (pending_.size() >= kMaxPending) {
    ++dropped_;
    return false;
  }
  pending_.push_back({std::move(object), std::move(method), std::move(argument)});
  return true;
}

void HostInbox::TakeAll(std::vector<HostMessage>& out) {
  out.clear();
  // A message posted while this looks is taken next frame, as one posted just after.
  if (!waiting_.load(std::memory_order_acquire)) return;
  std::lock_guard<std::mutex> lock(mutex_);
  out.swap(pending_);
  waiting_.store(dropped_ > 0, std::memory_order_relaxed);
}

std::size_t HostInbox::TakeDropped() {
  if (!waiting_.load(std::memory_order_acquire)) return 0;
  std::lock_guard<std::mutex> lock(mutex_);
  std::size_t n = dropped_;
  dropped_ = 0;
  waiting_.store(!pending_.empty(), std::memory_order_relaxed);
  return n;
}

std::size_t HostInbox::Pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return pending_.size();
}

}  // namespace arena
