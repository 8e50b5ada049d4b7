#pragma once
// One hero's card in the shop: picture, name, health and damage bars, level, and the
// buttons its state allows (buy for gems, equip, in use, upgrade for gold).
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Component.h"

namespace arena {

class Button;
class Image;
class Slider;
class Text;

class UIItemCharacter : public Component {
  ARENA_COMPONENT(UIItemCharacter)
 public:
  Text* nameCharacter = nullptr;
  Slider* SliderHealth = nullptr;
  Slider* SliderDamage = nullptr;
  Image* ImItem = nullptr;
  int Health = 100;
  int Damage = 10;
  int Level = 1;
  float Speed = 5.f;
  bool isUnlock = false;
  /// Gem price to own the hero.
  int numUnlock = 30;
  bool isDefault = false;
  float timeSkill = 10.f;
  Button* btEquip = nullptr;
  Button* btEquipped = nullptr;
  Button* btBuyItem = nullptr;
  Button* btUpgrade = nullptr;
  Text* txtLevel = nullptr;
  Text* txtGoldUpgrade = nullptr;
  Text* txtGemUnlock = nullptr;
  /// Says why a tap changed nothing ("Not enough gems").
  Text* txtMessage = nullptr;
  /// The hero's place in the hero list, which is also its face index.
  int idHero = 0;
  /// The hero's name in the store (the face sprite's name).
  std::string heroName;
  /// The bars' full marks.
  int maxHealthBar = 200;
  int maxDamageBar = 30;

  /// Runs after a purchase or an equip, so every card shows the new state.
  std::function<void()> changed;

  void Awake() override;

  /// Reads the hero's state and the balances from the store, then shows them.
  void LoadState();
  /// The buttons by the lock state; the card's scale back to 1.
  void CheckUnLock();
  /// The health and damage bars.
  void SetFillPower();
  void CheckKill();
  void ClickBuyItem();
  void ClickEquip();
  void ClickUpgrade();

  /// Gold to go from `level` to the next: level × 100, never overflowing.
  static int64_t UpgradePrice(int level);
  /// A bar's fill: a full mark of 1 or less counts as 1; below 0 is 0 and above 1 is 1.
  static float FillBar(float value, float max);

 private:
  void ShowUpgrade();
  void Say(const std::string& messageKey);
  int Gold = 0;
  int Gem = 0;
};

}  // namespace arena
