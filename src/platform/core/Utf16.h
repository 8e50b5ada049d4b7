#pragma once
// Text between our UTF-8 and the UTF-16 of hosts that speak it (Java on the
// phone). JNI's own "modified UTF-8" writes characters past the BMP as two
// three-byte surrogates and NUL as two bytes, so it is not UTF-8: text crosses
// through these instead.
#include <string>
#include <string_view>

namespace arena::utf16 {

/// Appends `in` as UTF-16 to `out` (cleared first). Every byte that does not
/// start a well-formed sequence (overlong, surrogate, past U+10FFFF, cut off)
/// becomes U+FFFD. False when any did.
bool FromUtf8(std::string_view in, std::u16string& out);
/// Appends `in` as UTF-8 to `out` (cleared first). An unpaired surrogate
/// becomes U+FFFD. False when any did.
bool ToUtf8(std::u16string_view in, std::string& out);

}  // namespace arena::utf16
