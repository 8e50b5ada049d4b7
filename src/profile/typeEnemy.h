/*
 * Converts hero types to names, and numbers or names back to types, with the enum values serving
 * as indexes into the name table.
 */
#pragma once
#include <array>
#include <optional>
#include <string_view>

namespace arena {

/// Hero types; a quest names one whose kills count.
enum class typeEnemy {
  // Quest records store these numbers, so renumbering would change the hero of a saved quest.
  BatMan = 0,
  DeadPool = 1,
  Flash = 2,
  Hulk = 3,
  IronMan = 4,
  WonderWoman = 5
};

inline constexpr std::array<std::string_view, 6> kTypeEnemyNames = {
    "BatMan", "DeadPool", "Flash", "Hulk", "IronMan", "WonderWoman"};

inline std::string_view ToString(typeEnemy t) { return kTypeEnemyNames[static_cast<size_t>(t)]; }

// The upper bound is the last enumerator; a new type must raise it and extend the name table.
inline std::optional<typeEnemy> TypeEnemyFromInt(long long v) {
  if (v < 0 || v > 5) return std::nullopt;
  return static_cast<typeEnemy>(v);
}

inline std::optional<typeEnemy> TypeEnemyFromName(std::string_view name) {
  for (size_t i = 0; i < kTypeEnemyNames.size(); ++i)
    if (kTypeEnemyNames[i] == name) return static_cast<typeEnemy>(i);
  return std::nullopt;
}

}  // namespace arena
