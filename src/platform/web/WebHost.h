#pragma once
// The host in a web page: the page's script (web/host.js) stands in for the channel SDK as
// the desktop host does, answering the channel, privacy-address and age-text requests a
// moment after the call and playing a stand-in reward video before "RewardCallBack". Calls
// go to the page as they come; its answers come back through arena_host_post into this
// host's inbox, so the game hears them between frames like any host's messages.
#include <memory>
#include <string>
#include <string_view>

#include "platform/host/Host.h"

namespace arena {

class WebHost : public Host {
 public:
  /// `defaultPrivacyUrl` is what the page answers for the privacy address unless the page's
  /// address names another (`?pa=`).
  explicit WebHost(const std::string& defaultPrivacyUrl);
  ~WebHost() override;
  bool Call(std::string_view method) override;
  bool Call(std::string_view method, std::string_view argument) override;

  /// Where the page's answers go; null while no web host is installed.
  static std::shared_ptr<HostInbox> CurrentInbox();
};

}  // namespace arena
