// The web-address parser of the desktop and phone builds: libcurl's URL API, the same
// parser the HTTP client's transfers use.
#include <cstring>
#include <memory>

#include "platform/net/CurlLib.h"
#include "platform/net/WebAddress.h"

namespace arena::net {
namespace {

struct UrlFree {
  void operator()(CURLU* h) const { Curl()->url_cleanup(h); }
};
struct TextFree {
  void operator()(char* s) const { Curl()->free(s); }
};
using Text = std::unique_ptr<char, TextFree>;

Text Part(CURLU* h, CURLUPart part) {
  char* s = nullptr;
  if (Curl()->url_get(h, part, &s, 0) != CURLUE_OK) return nullptr;
  return Text(s);
}

}  // namespace

bool ParsesAsWebAddress(const std::string& url) {
  if (!Curl()) return false;
  std::unique_ptr<CURLU, UrlFree> h(Curl()->url());
  if (!h) return false;
  // No flags: no guessed scheme, no encoding of what does not belong, no spaces.
  if (Curl()->url_set(h.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return false;
  Text scheme = Part(h.get(), CURLUPART_SCHEME);
  Text host = Part(h.get(), CURLUPART_HOST);
  if (!scheme || !host || host.get()[0] == '\0') return false;
  return std::strcmp(scheme.get(), "http") == 0 || std::strcmp(scheme.get(), "https") == 0;
}

}  // namespace arena::net
