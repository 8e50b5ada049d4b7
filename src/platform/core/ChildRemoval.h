// Drops a handful of children from a long child list in one pass.
//
// A crowd's food parent may hold thousands of children and lose dozens a frame. The
// plain walk asks, for every child, whether it is among those that go; here one bit
// per address hash answers "surely not" for nearly every child that stays, and only
// the rest are looked up in the sorted list of those that go.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace arena {

class ChildRemoval {
 public:
  /// Erases from `children` every entry whose address is the second of a pair in
  /// [from, to), keeping the order of the rest. The pairs share one first and are
  /// sorted, as a sorted list of (parent, child) pairs cut at one parent is.
  template <class T, class It>
  void Erase(std::vector<T*>& children, It from, It to) {
    Clear();
    for (auto it = from; it != to; ++it) Mark(it->second);
    std::erase_if(children, [&](T* c) {
      return MayHold(c) && std::binary_search(from, to, std::make_pair(from->first, c));
    });
  }

  /// Forgets every address.
  void Clear();
  void Mark(const void* p);
  /// False means `p` was surely not marked since the last Clear.
  bool MayHold(const void* p) const {
    const std::size_t at = Slot(p);
    return (bits_[at / 64] >> (at % 64)) & 1;
  }

 private:
  // Wide enough that a parent losing dozens of children passes nearly all the others.
  static constexpr unsigned kBits = 12;
  static std::size_t Slot(const void* p);
  std::uint64_t bits_[(1u << kBits) / 64] = {};
};

}  // namespace arena
