#pragma once
// One match's numbers and what they pay: gold for each of the player's killing blows and a
// share of the score at the loss, and the results on the fail panel (score, kills, time
// survived, best score with its NEW BEST mark, gold earned), with a way home from there.
#include <string>

#include "platform/core/Component.h"

namespace arena {

class Button;
class Text;

class MatchResult : public Component {
  ARENA_COMPONENT(MatchResult)
 public:
  static inline MatchResult* Instance = nullptr;
  /// Gold for each bot the player's fighter kills (bots' kills pay nothing).
  int goldPerKill = 10;
  /// The loss pays the final score divided by this (whole gold, rounded down).
  int scorePerGold = 100;
  Text* txtScoreFinal = nullptr;
  Text* txtKills = nullptr;
  Text* txtTimeAlive = nullptr;
  Text* txtBestScore = nullptr;
  Text* txtGoldEarned = nullptr;
  /// Shown on the panel only when this loss beat the stored best.
  GameObject* NewBest = nullptr;
  Button* btHomeFail = nullptr;

  void Awake() override;
  void Update() override;
  ~MatchResult() override;

  /// Play and RESTART: a new match's count starts at zero.
  void StartMatch();
  /// The player's fighter dealt a killing blow: it pays at once.
  void PlayerKill();
  /// The match is lost with this final score: pays the score's share, keeps the best score
  /// and fills the panel. A second call for the same match does nothing.
  void Lost(int score);
  /// The fail panel's HOME: the panel goes and the menu shows, as from the HUD.
  void ClickHomeFail();

  int kills() const { return kills_; }
  int goldEarned() const { return goldEarned_; }
  /// Scaled seconds from the start of the match (to the loss, once lost).
  double timeAlive() const { return timeAlive_; }

  /// "m:ss" of whole seconds; minutes are not capped.
  static std::string FormatTime(double seconds);

 private:
  void ShowResults(int score, int best, bool newBest);
  bool running_ = false;
  int kills_ = 0;
  int goldEarned_ = 0;
  double timeAlive_ = 0;
};

}  // namespace arena
