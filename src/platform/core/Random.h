#pragma once
// Seeded draws, the same on every machine for one seed (std's distributions are
// not, so the mapping from bits to ranges is our own).
#include <cstdint>
#include <random>

namespace arena {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : gen_(static_cast<std::mt19937::result_type>(seed)) {}
  void Seed(uint64_t seed) { gen_.seed(static_cast<std::mt19937::result_type>(seed)); }
  /// Uniform in [a, b], both ends included.
  float Range(float a, float b) {
    double u = static_cast<double>(gen_()) / 4294967295.0;
    return static_cast<float>(a + (static_cast<double>(b) - a) * u);
  }
  /// Uniform over a … b−1; a when the range is empty.
  int Range(int a, int b) {
    if (b <= a) return a;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    return static_cast<int>(a + static_cast<int64_t>((static_cast<uint64_t>(gen_()) * span) >> 32));
  }

 private:
  std::mt19937 gen_;
};

}  // namespace arena
