#pragma once
// Messages from the host, queued from any thread and taken on the main thread.
#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace arena {

/// One message from the host: call `method` with `argument` on the scene object `object`.
struct HostMessage {
  std::string object;
  std::string method;
  std::string argument;
};

class HostInbox {
 public:
  /// A host that floods the queue must not eat the game's memory: past this many waiting
  /// messages new ones are dropped (and counted).
  static constexpr std::size_t kMaxPending = 1024;

  /// Thread-safe. False when the message was dropped because the queue was full.
  bool Post(std::string object, std::string method, std::string argument);
  /// Main thread: moves every waiting message into `out` (cleared first), oldest first.
  void TakeAll(std::vector<HostMessage>& out);
  /// Messages dropped since the last call (thread-safe).
  std::size_t TakeDropped();
  std::size_t Pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<HostMessage> pending_;
  std::size_t dropped_ = 0;
  // Something waits (a message or a drop): the main thread takes no lock on the frames,
  // nearly all of them, when nothing came. Written under the lock.
  std::atomic<bool> waiting_{false};
};

}  // namespace arena
