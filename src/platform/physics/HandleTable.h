#pragma once
// Records named by handles that count up from 1 and are never reused (the physics
// world's bodies and shapes). A handle is its record's place in the table, so finding
// one is an index and a load, not a hash: the world looks its bodies and shapes up
// many times a step. Records stay where they were made until erased.
//
// Each handle ever made costs one pointer while anything made before it is still
// alive; once the oldest records are gone, their slots are dropped in one go.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace arena {

template <class T>
class HandleTable {
 public:
  /// The record of `id`; null for 0, an erased handle or one never made.
  T* Find(std::uint32_t id) const {
    const std::uint32_t at = id - first_;  // below first_ wraps past the end
    return at < slots_.size() ? slots_[at].get() : nullptr;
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
    if (at >= slots_.size() || !slots_[at]) return;
    slots_[at].reset();
    --count_;
    while (lead_ < slots_.size() && !slots_[lead_]) ++lead_;
    // Drop the empty front once it is most of the table: each slot moves at most once
    // per time the table doubles.
    if (lead_ >= kMinDrop && 2 * lead_ >= slots_.size()) {
      slots_.erase(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(lead_));
      first_ += static_cast<std::uint32_t>(lead_);
      lead_ = 0;
    }
  }
  /// Records alive.
  std::size_t size() const { return count_; }

 private:
  static constexpr std::size_t kMinDrop = 256;
  std::vector<std::unique_ptr<T>> slots_;  // slot i holds handle first_ + i
  std::uint32_t first_ = 1;
  std::size_t lead_ = 0;  // empty slots at the front
  std::size_t count_ = 0;
};

}  // namespace arena
