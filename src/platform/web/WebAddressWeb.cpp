// The web-address parser of the browser build: the page's own URL parser (libcurl does not
// run in a browser). It reads the address as the browser itself will when it opens it.
#include <emscripten.h>

#include "platform/net/WebAddress.h"

namespace arena::net {

// clang-format off
EM_JS(int, arena_parses_as_web_address, (const char* text), {
  try {
    var u = new URL(UTF8ToString(text));
    if (u.protocol != "http:" && u.protocol != "https:") return 0;
    return u.hostname ? 1 : 0;
  } catch (e) {
    return 0;
  }
});
// clang-format on

bool ParsesAsWebAddress(const std::string& url) {
  return arena_parses_as_web_address(url.c_str()) != 0;
}

}  // namespace arena::net
