#pragma once
// UTF-8, the game's one text encoding: typed text from the keyboard, the IME (Chinese) and
// scenario scripts, names, host texts and glyph lookup all read and cut it through these,
// so a cut never splits a character and broken bytes never reach a widget.
#include <cstddef>
#include <string>
#include <string_view>

namespace arena::utf8 {

/// Length of the well-formed sequence at `s[i]`, 0 when it is broken (overlong, a surrogate,
/// past U+10FFFF, cut off); `cp` gets its value.
size_t DecodeAt(std::string_view s, size_t i, char32_t& cp);
/// True for the bytes that carry on a character rather than start one.
constexpr bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
/// The longest prefix of `s` of at most `maxBytes` that does not split a character.
size_t CutAt(std::string_view s, size_t maxBytes);
/// Appends the well-formed, printable code points of `in`; drops broken bytes
/// and control characters. Stops before `maxCodePoints` total when it is above 0.
/// Returns how many code points were appended.
size_t AppendPrintable(std::string& out, std::string_view in, size_t maxCodePoints = 0);
/// Removes the last code point; false when `s` was empty.
bool PopBack(std::string& s);
size_t CodePointCount(std::string_view s);
/// Length in UTF-16 units (characters beyond the BMP count two).
size_t Utf16Length(std::string_view s);
/// True when `text` is well-formed UTF-8 without NUL bytes (a NUL ends a reader of the text
/// early, so whatever follows it would be lost unseen); otherwise `repaired` holds `text`
/// with every broken byte, and every NUL, replaced by U+FFFD. `repaired` is empty on true.
bool CheckText(std::string_view text, std::string& repaired);

}  // namespace arena::utf8
