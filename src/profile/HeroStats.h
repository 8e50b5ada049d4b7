#pragma once
// The heroes' authored numbers (health, damage, speed) and what upgrades make of them:
// the shop's cards and the player's fighter read the same file and the same rule.
#include <string>

namespace arena {

class Resources;

/// Authored stats and prices by hero name, under the assets.
inline constexpr const char* kHeroDataFile = "Tuning/Heroes.json";

struct HeroStats {
  int Health = 100;
  int Damage = 10;
  float Speed = 5.f;
};

/// Health and damage grow 10 % a level above 1, rounded to the nearest whole number (never
/// past INT_MAX); a level below 1 counts as 1.
int Levelled(int base, int level);

/// `hero`'s stats in the hero data at `level`; what the file lacks (or holds badly) keeps
/// the defaults above, with one log line.
HeroStats ReadHeroStats(Resources& resources, const std::string& heroData, const std::string& hero,
                        int level);

}  // namespace arena
