#include "platform/host/HostInbox.h"

namespace arena {

bool HostInbox::Post(std::string object, std::string method, std::string argument) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (pending_.size() >= kMaxPending) {
    ++dropped_;
    return false;
  }
  pending_.push_back({std::move(object), std::move(method), std::move(argument)});
  return true;
}

void HostInbox::TakeAll(std::vector<HostMessage>& out) {
  out.clear();
  std::lock_guard<std::mutex> lock(mutex_);
  out.swap(pending_);
}

std::size_t HostInbox::TakeDropped() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::size_t n = dropped_;
  dropped_ = 0;
  return n;
}

std::size_t HostInbox::Pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return pending_.size();
}

}  // namespace arena
