#pragma once
#include <string>

namespace arena {

/// The tags that fighters' root objects carry.
struct KeyTag {
  static inline const std::string Player = "Player";
  static inline const std::string Enemy = "Enemy";
  static inline const std::string Food = "Food";
};

}  // namespace arena
