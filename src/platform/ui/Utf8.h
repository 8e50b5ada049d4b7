#pragma once
// Typed text arrives as UTF-8 from the keyboard, the IME (Chinese) and scenario
// scripts; these keep an input field's text valid whatever arrives.
#include <cstddef>
#include <string>
#include <string_view>

namespace arena::utf8 {

/// Appends the well-formed, printable code points of `in`; drops broken bytes
/// and control characters. Stops before `maxCodePoints` total when it is above 0.
/// Returns how many code points were appended.
size_t AppendPrintable(std::string& out, std::string_view in, size_t maxCodePoints = 0);
/// Removes the last code point; false when `s` was empty.
bool PopBack(std::string& s);
size_t CodePointCount(std::string_view s);

}  // namespace arena::utf8
