#pragma once
// What fighters ask of the match they fight in. The match stands above the fighters, so
// they name none of its components: the board, the match flow, the camera, the arena's
// corners, the kill feed, the result and the sound holder fill these slots when they set
// their own `Instance` slots and clear them when they go.
#include <functional>
#include <string>
#include <string_view>

#include "fighters/TypeEF.h"
#include "platform/core/Math.h"

namespace arena {

class EnemyControl;
class GameObject;
struct Sprite;
class Transform;
enum class typeEnemy;

/// The spawner and its live board.
class FighterBoard {
 public:
  /// A bot's score changed (null: the player's); the board redraws when the top three move.
  virtual void ScoreChanged(const EnemyControl* bot) = 0;
  /// The menu covers the arena: bots' blows count for nothing then.
  virtual bool MenuShown() const = 0;
  /// The player knocked out a bot of this kind (the kill quest counts it).
  virtual void ChangeInforQuest(typeEnemy type) = 0;
  /// The spark where a bot arrives, or null.
  virtual GameObject* AddEFStartEnemy() = 0;
  /// The player's line of the board.
  virtual void ShowPlayerScore(const std::string& name, int score) = 0;
  virtual bool HasHeroSprites() const = 0;
  virtual bool HasKnifeSprites() const = 0;
  virtual const Sprite* RandomSpriteHeroes(int id) = 0;
  virtual const Sprite* RandomSpriteKnife(int id) = 0;

 protected:
  ~FighterBoard() = default;
};

/// The match flow and its effects factory.
class FighterMatch {
 public:
  virtual GameObject* AddEfect(TypeEF kind, Vec3 position, Transform* parent) = 0;
  /// The puff a bot leaves where it dies, or null.
  virtual GameObject* AddDieEffect() = 0;
  virtual GameObject* AddAttackSkillEfect(int skill, Transform* rig) = 0;
  /// The skill effect named like a TypeEF kind, at the fighter (riding on it for the kinds
  /// that follow it); null for any other name.
  virtual GameObject* AddSkillEffect(std::string_view name, Transform& fighter) = 0;
  /// A floating health number riding on the fighter.
  virtual void AddHealthNumber(Transform& fighter, int value, int colourFlag) = 0;
  /// The player's fighter is down: the match is lost.
  virtual void YouLost() = 0;

 protected:
  ~FighterMatch() = default;
};

/// The camera that follows the player's fighter.
class FighterCamera {
 public:
  virtual GameObject* Followed() const = 0;
  virtual void changeTarget(GameObject* target) = 0;
  virtual void SetViewScale(float scale) = 0;
  virtual void Shake(float strength) = 0;

 protected:
  ~FighterCamera() = default;
};

/// The arena's walled rectangle, by two corner markers (either may be missing).
class ArenaCorners {
 public:
  virtual const Transform* MinCorner() const = 0;
  virtual const Transform* MaxCorner() const = 0;

 protected:
  ~ArenaCorners() = default;
};

/// The kill feed's lines.
class KillReports {
 public:
  virtual void Report(const std::string& killer, const std::string& victim, bool byPlayer,
                      bool ofPlayer, Vec3 where) = 0;

 protected:
  ~KillReports() = default;
};

struct MatchLink {
  static inline FighterBoard* board = nullptr;
  static inline FighterMatch* match = nullptr;
  static inline FighterCamera* camera = nullptr;
  static inline const ArenaCorners* corners = nullptr;
  static inline KillReports* killFeed = nullptr;
  /// The match's result counts the player's knock-outs.
  static inline std::function<void()> playerKill;
  static inline std::function<void()> playHit;
};

}  // namespace arena
