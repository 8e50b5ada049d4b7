#include "platform/core/Utf16.h"

#include <cstdint>

#include "platform/core/Utf8.h"

namespace arena::utf16 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void PutUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  }
}

void PutUtf8(std::string& out, char32_t cp) {
  auto put = [&](uint32_t v) { out.push_back(static_cast<char>(v)); };
  if (cp < 0x80) {
    put(cp);
  } else if (cp < 0x800) {
    put(0xC0 | (cp >> 6));
    put(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    put(0xE0 | (cp >> 12));
    put(0x80 | ((cp >> 6) & 0x3F));
    put(0x80 | (cp & 0x3F));
  } else {
    put(0xF0 | (cp >> 18));
    put(0x80 | ((cp >> 12) & 0x3F));
    put(0x80 | ((cp >> 6) & 0x3F));
    put(0x80 | (cp & 0x3F));
  }
}

}  // namespace

bool FromUtf8(std::string_view in, std::u16string& out) {
  out.clear();
  out.reserve(in.size());
  bool clean = true;
  for (size_t i = 0; i < in.size();) {
    char32_t cp = 0;
    size_t n = utf8::DecodeAt(in, i, cp);
    if (n == 0) {
      clean = false;
      cp = kReplacement;
      n = 1;
    }
    PutUtf16(out, cp);
    i += n;
  }
  return clean;
}

bool ToUtf8(std::u16string_view in, std::string& out) {
  out.clear();
  out.reserve(in.size() * 3);
  bool clean = true;
  for (size_t i = 0; i < in.size(); ++i) {
    char32_t cp = in[i];
    bool high = cp >= 0xD800 && cp <= 0xDBFF, low = cp >= 0xDC00 && cp <= 0xDFFF;
    if (high && i + 1 < in.size() && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (in[i + 1] - 0xDC00);
      ++i;
    } else if (high || low) {
      clean = false;
      cp = kReplacement;
    }
    PutUtf8(out, cp);
  }
  return clean;
}

}  // namespace arena::utf16
