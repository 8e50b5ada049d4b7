#pragma once
// Reading UTF-8 one code point at a time, for every place that must tell text from broken
// bytes: typed names, and text handed to hosts that speak UTF-16.
#include <cstddef>
#include <string_view>

namespace arena::utf8 {

/// Length of the well-formed sequence at `s[i]`, 0 when it is broken (overlong, a surrogate,
/// past U+10FFFF, cut off); `cp` gets its value.
size_t DecodeAt(std::string_view s, size_t i, char32_t& cp);

}  // namespace arena::utf8
