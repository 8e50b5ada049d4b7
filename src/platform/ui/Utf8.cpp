#include "platform/ui/Utf8.h"

#include <cstdint>

namespace arena::utf8 {
namespace {

/// Length of the well-formed sequence at `s[i]`, 0 when it is broken; `cp` gets its value.
size_t Decode(std::string_view s, size_t i, uint32_t& cp) {
  auto b = [&](size_t k) { return static_cast<uint8_t>(s[i + k]); };
  uint8_t c = b(0);
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
  for (size_t k = 1; k < n; ++k) {
    if ((b(k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(k) & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are not text.
  static constexpr uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

size_t AppendPrintable(std::string& out, std::string_view in, size_t maxCodePoints) {
  size_t have = maxCodePoints ? CodePointCount(out) : 0;
  size_t added = 0;
  for (size_t i = 0; i < in.size();) {
    uint32_t cp = 0;
    size_t n = Decode(in, i, cp);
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
