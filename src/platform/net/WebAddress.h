#pragma once
// The parser behind HttpClient::IsWebUrl: libcurl's URL API on the desktop and the phone,
// the browser's own URL parser in a page. Both answer the same question.
#include <string>

namespace arena::net {

/// True when a real URL parser reads `url` as http or https with a non-empty host. The
/// text has already passed the character rule (no controls, spaces or quotes).
bool ParsesAsWebAddress(const std::string& url);

}  // namespace arena::net
