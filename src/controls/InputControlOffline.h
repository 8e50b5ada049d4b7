#pragma once
// The in-match buttons: attack, three attack skills with cooldowns, and the
// self skills (hide, shield, double speed, x-view, heal).
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Resources.h"

namespace arena {

class Button;
class Text;
class Image;
class FighterInput;

class InputControlOffline : public Component {
  ARENA_COMPONENT(InputControlOffline)
 public:
  static inline InputControlOffline* Instance = nullptr;
  GameObject* Player = nullptr;
  std::vector<const Sprite*> arrSkill;
  Button* btSkill4 = nullptr;
  Button* btAttack = nullptr;
  Text* txtSkill1 = nullptr;
  Text* txtSkill2 = nullptr;
  Text* txtSkill3 = nullptr;
  Text* txtSkill4 = nullptr;
  float timeSkill1 = 3.f;
  float timeSkill2 = 6.f;
  float timeSkill3 = 10.f;
  float timeSkill4 = 0.f;
  float tempSkill1 = 0.f;
  float tempSkill2 = 0.f;
  float tempSkill3 = 0.f;
  float tempSkill4 = 0.f;
  Image* imHideSkill1 = nullptr;
  Image* imHideSkill2 = nullptr;
  Image* imHideSkill3 = nullptr;
  Image* imHideSkill4 = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;
  ~InputControlOffline() override;

  void GetPlayer();
  void ClickAttack();
  void ClickSkill1();
  void ClickSkill2();
  void ClickSkill3();
  void ClickHidePlayer();
  void ClickShieldPlayer();
  void ClickDoubleSpeed();
  void ClickXviewCam();
  void ClickSkillHealth();
  void TimeCountDown();
  void DeleteData();
  void LoadAllImageUI();
  void SetImageUI(const std::string& name);
  void DelayImageUI(const std::string& name);

 private:
  /// The player's fighter, looked up again when not known yet.
  FighterInput* Fighter();
  /// What `player` takes input through, found once per player object: its components
  /// stay with it, so the walk over them is not made again for every press.
  FighterInput* InputOf(const GameObject& player);
  FighterInput* input_ = nullptr;
  uint64_t inputOf_ = 0;  // the object id input_ belongs to
  /// Skills 1–3: fires when the slot is ready, then recharges; always clicks.
  void FireSkill(float& remaining, float length, Image* cover, const char* line,
                 void (FighterInput::*skill)());
  /// One slot of the frame's countdown.
  void CountDown(float& remaining, Text* number, Image* cover);
};

}  // namespace arena
