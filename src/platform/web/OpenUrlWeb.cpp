// Opening an address from the page: a new tab, which gets no handle back to the game's page.
#include <emscripten.h>

#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"

namespace arena {

bool OpenUrl(const std::string& url) {
  if (!HttpClient::IsWebUrl(url)) {
    Log::Warn("OpenUrl: refused non-web address: " + url);
    return false;
  }
  // With noopener the browser hands back null even when the tab opened, so only a thrown
  // error counts as a failure.
  int opened = EM_ASM_INT(
      {
        try {
          window.open(UTF8ToString($0), "_blank", "noopener,noreferrer");
          return 1;
        } catch (e) {
          return 0;
        }
      },
      url.c_str());
  if (!opened) Log::Warn("OpenUrl: the browser would not open " + url);
  return opened != 0;
}

}  // namespace arena
