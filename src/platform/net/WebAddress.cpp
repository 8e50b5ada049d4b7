// Which addresses the game may fetch or open: every build shares the one rule. The text
// is checked byte by byte first and refused, never repaired: an address from the host
// that needs encoding is not one we open.
#include "platform/net/WebAddress.h"

#include "platform/net/HttpClient.h"

namespace arena {
namespace {

/// Controls, spaces and the characters a URL never holds raw (quotes and brackets among
/// them): each would be encoded or mangled by a parser, and a browser shown one may read
/// another address than the one checked.
bool PlainAddressText(std::string_view url) {
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7f) return false;
    switch (c) {
      case '"':
      case '\'':
      case '<':
      case '>':
      case '\\':
      case '^':
      case '`':
      case '{':
      case '|':
      case '}':
        return false;
      default:
        break;
    }
  }
  return true;
}

/// The literal form: the scheme, then "//" and the start of a host. Parsers forgive
/// "http:/host" and "http:///host"; we do not, so what is shown is what is opened.
bool LiteralWebForm(std::string_view url) {
  auto starts = [&](std::string_view prefix) {
    if (url.size() <= prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
      char c = url[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != prefix[i]) return false;
    }
    return url[prefix.size()] != '/';
  };
  return starts("http://") || starts("https://");
}

}  // namespace

bool HttpClient::IsWebUrl(std::string_view url) {
  if (!PlainAddressText(url) || !LiteralWebForm(url)) return false;
  return net::ParsesAsWebAddress(std::string(url));
}

}  // namespace arena
