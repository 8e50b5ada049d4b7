#pragma once
// The seam to the app's host: the Android activity with its channel SDK, the web page,
// or the desktop stand-in. One implementation per place the game runs; the game sees
// only this interface.
//
// Outgoing: Call() names a method on the host, with no argument or one string.
// Incoming: the host posts messages addressed to a scene object by name, each naming a
// method and carrying one string (HostMessage).
//
// Threading contract:
//  - Call() and Poll() are made on the main thread only. A call never waits for an
//    answer: answers come later, as messages, never from inside the call.
//  - A host may post messages from any thread (HostInbox::Post is thread-safe); a thread
//    that outlives the host can keep the inbox alive through inboxHandle().
//  - Messages are delivered only on the main thread, between frames: HostSystem takes
//    them at the start of each frame, before any component runs.
#include <memory>
#include <string_view>

#include "platform/host/HostInbox.h"

namespace arena {

class Host {
 public:
  Host() : inbox_(std::make_shared<HostInbox>()) {}
  virtual ~Host() = default;
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  /// Calls `method` with no argument. False when the host lacks the method or the call
  /// failed; the game goes on either way.
  virtual bool Call(std::string_view method) = 0;
  /// Calls `method` with one string argument.
  virtual bool Call(std::string_view method, std::string_view argument) = 0;
  /// Once a frame on the main thread, just before the inbox is delivered. A host that
  /// works in frames (the desktop stand-in) advances here; most leave it empty.
  virtual void Poll() {}

  /// Where this host's messages arrive; post from any thread.
  HostInbox& inbox() { return *inbox_; }
  std::shared_ptr<HostInbox> inboxHandle() const { return inbox_; }

 private:
  std::shared_ptr<HostInbox> inbox_;
};

/// No host at all (tests, or a build for a place without one): every call is refused
/// and no message ever comes.
class NullHost : public Host {
 public:
  bool Call(std::string_view) override { return false; }
  bool Call(std::string_view, std::string_view) override { return false; }
};

}  // namespace arena
