#pragma once
// Records named by handles that count up from 1 and are never reused (the physics
// world's bodies and shapes). A handle is its record's place in the table, so finding
// one is an index and a load, not a hash: the world looks its bodies and shapes up
// many times a step. Records stay where they were made until erased.
//
// Slots of erased records at the front are dropped in one go once they are most of the
// table. A few records that outlive everything made after them (the arena's walls)
// would hold the front for the whole match, so once the table is mostly empty its
// front half's survivors move to a small side list and the half is dropped: the table
// stays near the number of records alive, however long the match runs. The side list
// is sorted by handle (survivors arrive in handle order, above those moved before) and
// searched by halving: the fighters live there, found several times a step, and a few
// compares in one block of memory beat a hash and a bucket chase.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace arena {

template <class T>
class HandleTable {
 public:
  /// The record of `id`; null for 0, an erased handle or one never made.
  T* Find(std::uint32_t id) const {
    const std::uint32_t at = id - first_;  // below first_ wraps past the end
    if (at < slots_.size()) return slots_[at].get();
    return FindOld(id);
  }
  /// A fresh record for `id`, which must be above every handle made so far.
  T& Make(std::uint32_t id) {
    const std::size_t at = id - first_;
    if (slots_.size() <= at) slots_.resize(at + 1);
    slots_[at] = std::make_unique<T>();
    ++count_;
    return *slots_[at];
  }
  /// Forgets `id`'s record; unknown handles are ignored.
  void Erase(std::uint32_t id) {
    const std::uint32_t at = id - first_;
    if (at >= slots_.size()) {
      if (id >= first_) return;
      const auto it = Old(id);
      if (it == old_.end() || it->first != id) return;
      old_.erase(it);
      --count_;
      return;
    }
    if (!slots_[at]) return;
    slots_[at].reset();
    --count_;
    while (lead_ < slots_.size() && !slots_[lead_]) ++lead_;
    // Drop the empty front once it is most of the table: each slot moves at most once
    // per time the table doubles.
    if (lead_ >= kMinDrop && 2 * lead_ >= slots_.size()) {
      DropFront(lead_);
    } else if (slots_.size() >= 2 * kMinDrop && 4 * (count_ - old_.size()) < slots_.size()) {
      // Mostly empty but held by old survivors: they move aside, each once.
      const std::size_t half = slots_.size() / 2;
      for (std::size_t i = lead_; i < half; ++i)
        if (slots_[i])
          old_.emplace_back(first_ + static_cast<std::uint32_t>(i), std::move(slots_[i]));
      DropFront(half);
    }
  }
  /// Records alive.
  std::size_t size() const { return count_; }
  /// Slots the table holds, alive or not: what it costs in memory.
  std::size_t slots() const { return slots_.size() + old_.size(); }

 private:
  // Out of line: the look-up above is on every hot path and must stay small.
  [[gnu::noinline]] T* FindOld(std::uint32_t id) const {
    if (id >= first_) return nullptr;
    const auto it = Old(id);
    return it == old_.end() || it->first != id ? nullptr : it->second.get();
  }
  using OldRecord = std::pair<std::uint32_t, std::unique_ptr<T>>;
  typename std::vector<OldRecord>::const_iterator Old(std::uint32_t id) const {
    return std::lower_bound(old_.begin(), old_.end(), id,
                            [](const OldRecord& r, std::uint32_t i) { return r.first < i; });
  }
  void DropFront(std::size_t n) {
    slots_.erase(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(n));
    first_ += static_cast<std::uint32_t>(n);
    lead_ = 0;
    while (lead_ < slots_.size() && !slots_[lead_]) ++lead_;
  }

  static constexpr std::size_t kMinDrop = 256;
  std::vector<std::unique_ptr<T>> slots_;  // slot i holds handle first_ + i
  std::uint32_t first_ = 1;
  std::size_t lead_ = 0;  // empty slots at the front
  std::size_t count_ = 0;
  std::vector<OldRecord> old_;  // survivors below first_, by handle
};

}  // namespace arena
