#pragma once
// Which heroes the player owns and each one's upgrade level, in the settings store.
// A damaged or missing value reads as "only the first hero, every level 1".
#include <string>

namespace arena {

class Settings;

namespace HeroStore {

/// The first hero (`isFirst`) is always owned.
bool IsOwned(const Settings& settings, const std::string& hero, bool isFirst);
/// Marks the hero owned; the caller saves.
void SetOwned(Settings& settings, const std::string& hero);
/// 1 when none is stored (or the stored one is not a level).
int LevelOf(const Settings& settings, const std::string& hero);
/// Stores the level; the caller saves.
void SetLevel(Settings& settings, const std::string& hero, int level);

}  // namespace HeroStore
}  // namespace arena
