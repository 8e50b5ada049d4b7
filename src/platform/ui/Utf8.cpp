#include "platform/ui/Utf8.h"

#include <cstdint>

#include "platform/core/Utf8Decode.h"

namespace arena::utf8 {

size_t AppendPrintable(std::string& out, std::string_view in, size_t maxCodePoints) {
  size_t have = maxCodePoints ? CodePointCount(out) : 0;
  size_t added = 0;
  for (size_t i = 0; i < in.size();) {
    char32_t cp = 0;
    size_t n = DecodeAt(in, i, cp);
    if (n == 0) {
      ++i;
      continue;
    }
    bool control = cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
    if (!control) {
      if (maxCodePoints && have + added >= maxCodePoints) break;
      out.append(in.substr(i, n));
      ++added;
    }
    i += n;
  }
  return added;
}

bool PopBack(std::string& s) {
  if (s.empty()) return false;
  size_t i = s.size() - 1;
  while (i > 0 && (static_cast<uint8_t>(s[i]) & 0xC0) == 0x80) --i;
  s.erase(i);
  return true;
}

size_t CodePointCount(std::string_view s) {
  size_t n = 0;
  for (char c : s)
    if ((static_cast<uint8_t>(c) & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace arena::utf8
