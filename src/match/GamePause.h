#pragma once
// Pause that holds. Esc (and the pad's Start) pauses a running match and shows the pause
// panel, and on the panel works as Continue. When the window loses focus, is minimised or
// hidden (a browser tab out of sight), or a phone sends the app to the background, the settings are
// saved first and a running match pauses the same way; it stays paused on return until the player
// taps Continue. The pause goes through the match flow's Pause (its click report and time scale).
#include "platform/core/Component.h"

namespace arena {

class Button;

class GamePause : public Component {
  ARENA_COMPONENT(GamePause)
 public:
  static inline GamePause* Instance = nullptr;
  /// The HUD's pause button: a match counts as running while a finger could reach it.
  GameObject* PauseButton = nullptr;
  /// On the pause panel (the match flow's MainMenuGO).
  Button* btContinue = nullptr;
  Button* btHome = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;
  ~GamePause() override;

  /// A running match pauses and shows the panel; nothing else changes.
  void PauseMatch();
  /// The panel's Continue: hides the panel and resumes.
  void ClickContinue();
  /// The panel's Home: hides the panel and goes back to the menu as the HUD's menu button does;
  /// the match stays paused behind it until Play.
  void ClickHome();
  bool IsPaused() const;
  /// Pauses launched by focus loss or the background, for tests and the log.
  int backgroundPauses = 0;

 private:
  bool MatchRunning();
  int listener_ = 0;
};

}  // namespace arena
