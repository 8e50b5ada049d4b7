#include "platform/core/FloatText.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace arena {
namespace {

std::string Shortest(float value) {
  char buf[32];
  for (int precision = 1; precision <= 9; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(value));
    if (std::strtof(buf, nullptr) == value) break;
  }
  return buf;
}

/// The texts made last, by the float's bits: a match writes the same few health shares
/// (whole health over whole maximum) thousands of times, each one up to nine tries.
struct Memo {
  static constexpr size_t kSlots = 64;
  uint32_t bits[kSlots];
  bool used[kSlots] = {};
  std::string text[kSlots];
};

}  // namespace

std::string FormatFloat(float value) {
  if (!std::isfinite(value))
    return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
  thread_local Memo memo;
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const size_t slot = (bits ^ (bits >> 11) ^ (bits >> 23)) % Memo::kSlots;
  if (!memo.used[slot] || memo.bits[slot] != bits) {
    memo.text[slot] = Shortest(value);
    memo.bits[slot] = bits;
    memo.used[slot] = true;
  }
  return memo.text[slot];
}

}  // namespace arena
