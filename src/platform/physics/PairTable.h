#pragma once
// Touching-pair counts in one flat table. An arena begins and ends contacts every step
// (fighters walking over food); a node-based map would allocate for each new pair,
// this table only when it grows past its largest crowd so far.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace arena {

class PairTable {
 public:
  struct Key {
    int kind = 0;
    const void* a = nullptr;
    const void* b = nullptr;
    constexpr bool operator==(const Key&) const = default;
  };

  /// The count stored for `key`, starting at 0 for a new one.
  int& operator[](const Key& key) {
    if ((size_ + 1) * 2 > slots_.size()) Grow();
    Slot& s = slots_[Probe(key)];
    if (!s.used) {
      s = {key, 0, true};
      ++size_;
    }
    return s.count;
  }
  /// The stored count, or null when the pair is not in the table.
  int* Find(const Key& key) {
    if (slots_.empty()) return nullptr;
    Slot& s = slots_[Probe(key)];
    return s.used ? &s.count : nullptr;
  }
  void Erase(const Key& key);
  std::size_t size() const { return size_; }

 private:
  struct Slot {
    Key key;
    int count = 0;
    bool used = false;
  };
  static std::size_t Hash(const Key& k) {
    std::size_t h = std::hash<const void*>{}(k.a) * 0x9E3779B97F4A7C15ull;
    h ^= std::hash<const void*>{}(k.b) + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
    h ^= static_cast<std::size_t>(k.kind) * 0xC2B2AE3D27D4EB4Full;
    return h ^ (h >> 31);
  }
  std::size_t Mask() const { return slots_.size() - 1; }
  /// The slot holding `key`, or the empty slot where it belongs (linear probing).
  std::size_t Probe(const Key& key) const {
    std::size_t i = Hash(key) & Mask();
    while (slots_[i].used && !(slots_[i].key == key)) i = (i + 1) & Mask();
    return i;
  }
  void Grow();

  std::vector<Slot> slots_;  // a power of two long, at most half full
  std::size_t size_ = 0;
};

inline void PairTable::Erase(const Key& key) {
  if (slots_.empty()) return;
  std::size_t hole = Probe(key);
  if (!slots_[hole].used) return;
  // Shift later members of the probe run back into the hole, so lookups never stop
  // early at a gap and no tombstones pile up.
  for (std::size_t j = (hole + 1) & Mask(); slots_[j].used; j = (j + 1) & Mask()) {
    const std::size_t home = Hash(slots_[j].key) & Mask();
    const bool staysPut = hole < j ? (hole < home && home <= j) : (hole < home || home <= j);
    if (staysPut) continue;
    slots_[hole] = slots_[j];
    hole = j;
  }
  slots_[hole].used = false;
  --size_;
}

inline void PairTable::Grow() {
  std::vector<Slot> old;
  old.swap(slots_);
  slots_.resize(old.empty() ? 64 : old.size() * 2);
  for (const Slot& s : old) {
    if (s.used) slots_[Probe(s.key)] = s;
  }
}

}  // namespace arena
