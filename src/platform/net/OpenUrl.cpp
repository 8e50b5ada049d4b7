// Opening an address with the device's own handler: the desktop's browser, a phone's intent.
// The browser build opens a new tab itself (platform/web).
#include "platform/core/Log.h"
#include "platform/core/Sdl.h"
#include "platform/net/HttpClient.h"

namespace arena {

bool OpenUrl(const std::string& url) {
  if (!HttpClient::IsWebUrl(url)) {
    Log::Warn("OpenUrl: refused non-web address: " + url);
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warn("OpenUrl: cannot open " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace arena
