#include "platform/web/WebHost.h"

#include <emscripten.h>

#include "platform/core/Log.h"

namespace arena {
namespace {

// The page answers asynchronously, maybe after this host was replaced: it finds the inbox
// through here, and a message for a host that is gone is dropped.
std::weak_ptr<HostInbox> gInbox;

bool CallPage(std::string_view method, const std::string* argument) {
  const std::string m(method);
  int handled = EM_ASM_INT(
      {
        var host = Module.arenaHost;
        if (!host) return 0;
        try {
          return host.call(UTF8ToString($0), $1 ? UTF8ToString($1) : null) ? 1 : 0;
        } catch (e) {
          console.warn("arena: the page's host failed", e);
          return 0;
        }
      },
      m.c_str(), argument ? argument->c_str() : nullptr);
  if (!handled)
    Log::Warn("host: no method " + m + (argument ? " taking a string" : "") + " on the page");
  return handled != 0;
}

}  // namespace

WebHost::WebHost(const std::string& defaultPrivacyUrl) {
  gInbox = inboxHandle();
  EM_ASM(
      {
        if (Module.arenaHost) Module.arenaHost.configure({privacyUrl : UTF8ToString($0)});
      },
      defaultPrivacyUrl.c_str());
}

WebHost::~WebHost() {
  if (gInbox.lock() == inboxHandle()) gInbox.reset();
}

std::shared_ptr<HostInbox> WebHost::CurrentInbox() { return gInbox.lock(); }

bool WebHost::Call(std::string_view method) {
  Log::Info("host call " + std::string(method));
  return CallPage(method, nullptr);
}

bool WebHost::Call(std::string_view method, std::string_view argument) {
  Log::Info("host call " + std::string(method) + " " + std::string(argument));
  const std::string arg(argument);
  return CallPage(method, &arg);
}

}  // namespace arena

/// The page's way in: a message for the scene object `object`, as a phone's host sends one.
/// 1 when queued, 0 when no host listens or the queue is full.
extern "C" EMSCRIPTEN_KEEPALIVE int arena_host_post(const char* object, const char* method,
                                                    const char* argument) {
  auto inbox = arena::WebHost::CurrentInbox();
  if (!inbox || !object || !method) return 0;
  return inbox->Post(object, method, argument ? argument : "") ? 1 : 0;
}
