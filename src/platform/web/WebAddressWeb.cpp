// The web-address parser of the browser build: the page's own URL parser (libcurl does not
// run in a browser). It reads the address as the browser itself will when it opens it.
#include <emscripten.h>

#include "platform/net/WebAddress.h"

namespace arena::net {

bool ParsesAsWebAddress(const std::string& url) {
  return EM_ASM_INT(
             {
               try {
                 const u = new URL(UTF8ToString($0));
                 return (u.protocol == = "http:" || u.protocol == = "https:") &&
                            u.hostname != = "" ? 1 : 0;
               } catch (e) {
                 return 0;
               }
             },
             url.c_str()) != 0;
}

}  // namespace arena::net
