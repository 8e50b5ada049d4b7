#pragma once
#include <array>
#include <string_view>

namespace arena {

/// Effect kinds of the effects factory; a kind's identifier is also its text form.
enum class TypeEF {
  EFPunch = 0,
  EFHit = 1,
  EFSkillZoom = 2,
  EFHitZoom = 3,
  EFSkillHide = 4,
  EFSkillShield = 5,
  EFSkillHealth = 6,
  EFChangeHealth = 7,
};

inline constexpr std::array<std::string_view, 8> kTypeEFNames = {
    "EFPunch",     "EFHit",         "EFSkillZoom",   "EFHitZoom",
    "EFSkillHide", "EFSkillShield", "EFSkillHealth", "EFChangeHealth"};

inline std::string_view ToString(TypeEF kind) { return kTypeEFNames[static_cast<size_t>(kind)]; }

}  // namespace arena
