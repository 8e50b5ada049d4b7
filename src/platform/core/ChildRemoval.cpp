#include "platform/core/ChildRemoval.h"

#include <iterator>

namespace arena {
namespace {
// Spreads addresses over a hash's top bits (Fibonacci hashing, 64- or 32-bit).
constexpr std::uintptr_t kAddressMix = static_cast<std::uintptr_t>(
    sizeof(std::uintptr_t) == 8 ? 0x9E3779B97F4A7C15ull : 0x9E3779B1ull);
}  // namespace

void ChildRemoval::Clear() { std::fill(std::begin(bits_), std::end(bits_), std::uint64_t{0}); }

void ChildRemoval::Mark(const void* p) {
  const std::size_t at = Slot(p);
  bits_[at / 64] |= std::uint64_t{1} << (at % 64);
}

std::size_t ChildRemoval::Slot(const void* p) {
  return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(p) * kAddressMix) >>
                                  (8 * sizeof(std::uintptr_t) - kBits));
}

}  // namespace arena
