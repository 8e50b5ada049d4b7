#include "platform/core/Utf8.h"

#include <cstdint>

namespace arena::utf8 {

size_t DecodeAt(std::string_view s, size_t i, char32_t& cp) {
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
  static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

size_t CutAt(std::string_view s, size_t maxBytes) {
  if (s.size() <= maxBytes) return s.size();
  size_t cut = maxBytes;
  while (cut > 0 && IsContinuation(s[cut])) --cut;
  return cut;
}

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
  while (i > 0 && IsContinuation(s[i])) --i;
  s.erase(i);
  return true;
}

size_t CodePointCount(std::string_view s) {
  size_t n = 0;
  for (char c : s)
    if (!IsContinuation(c)) ++n;
  return n;
}

bool CheckText(std::string_view text, std::string& repaired) {
  bool ok = true;
  repaired.clear();
  for (size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    size_t n = text[i] == '\0' ? 0 : DecodeAt(text, i, cp);
    if (n == 0) {
      // The first fault starts the copy; clean text is never copied.
      if (ok) repaired.assign(text.substr(0, i));
      ok = false;
      repaired += "\xEF\xBF\xBD";
      ++i;
      continue;
    }
    if (!ok) repaired.append(text.substr(i, n));
    i += n;
  }
  return ok;
}

size_t Utf16Length(std::string_view s) {
  size_t units = 0;
  for (char c : s)
    if (!IsContinuation(c)) units += static_cast<unsigned char>(c) >= 0xF0 ? 2 : 1;
  return units;
}

}  // namespace arena::utf8
