// Text from the phone's host crosses between UTF-8 and UTF-16 in both
// directions: whatever arrives, the result is well-formed, and text that was
// well-formed comes back unchanged. The same text as a privacy address: what the
// address check lets through is an http(s) address with no control or space in it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/Utf16.h"
#include "platform/net/HttpClient.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace arena;
  std::string bytes(reinterpret_cast<const char*>(data), size);

  // Our text on its way to Java.
  std::u16string wide;
  bool clean = utf16::FromUtf8(bytes, wide);
  std::string back;
  if (!utf16::ToUtf8(wide, back)) std::abort();  // never an unpaired surrogate
  if (clean && back != bytes) std::abort();
  std::u16string again;
  if (!utf16::FromUtf8(back, again) || again != wide) std::abort();

  // Java's text on its way to us, read as UTF-16 units.
  std::u16string units(size / 2, u'\0');
  if (!units.empty()) std::memcpy(units.data(), data, units.size() * 2);
  std::string utf8;
  bool paired = utf16::ToUtf8(units, utf8);
  std::u16string round;
  if (!utf16::FromUtf8(utf8, round)) std::abort();  // always UTF-8
  if (paired && round != units) std::abort();

  if (HttpClient::IsWebUrl(bytes)) {
    for (unsigned char c : bytes)
      if (c <= 0x20 || c == 0x7f) std::abort();
    std::string head = bytes.substr(0, 8);
    for (char& c : head)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (head.rfind("http://", 0) != 0 && head.rfind("https://", 0) != 0) std::abort();
  }
  return 0;
}
