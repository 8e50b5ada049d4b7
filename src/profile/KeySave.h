#pragma once
// Every key of the settings store is spelled here and nowhere else.
#include <string>

namespace arena {

struct KeySave {
  static inline const std::string InforStoreCharacter = "InforStoreCharacter";
  static inline const std::string InforQuest = "InforQuest";
  static inline const std::string Gold = "Gold";
  static inline const std::string Gem = "Gem";
  static inline const std::string LevelPlay = "LevelPlay";
  static inline const std::string PlayerName = "PlayerName";
  static inline const std::string idSpriteFace = "idSpriteFace";
  static inline const std::string idSpriteKnife = "idSpriteKnife";
  /// The heroes bought in the shop: a JSON array of hero names.
  static inline const std::string OwnedHeroes = "OwnedHeroes";
  /// Each hero's upgrade level: a JSON object of hero name to level.
  static inline const std::string HeroLevels = "HeroLevels";
  /// The highest final score of any lost match.
  static inline const std::string BestScore = "BestScore";
  /// 1 once the player agreed to the privacy agreement (ads and channel SDK may start).
  static inline const std::string PrivacyAgreed = "PrivacyAgreed";
};

/// Region codes of the multiplayer lobby and the key the last one is kept under.
struct Region {
  static inline const std::string OldRegion = "OldRegion";
  static inline const std::string BestRegion = "default";
  static inline const std::string Asia = "asia";
  static inline const std::string Russia = "ru";
  static inline const std::string Europe = "eu";
  static inline const std::string USA = "us";
};

/// What both quest readers get back when no quest is stored.
inline const std::string kNoQuestSentinel = "null";

}  // namespace arena
