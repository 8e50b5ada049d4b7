#pragma once
// What the attack and skill buttons drive: the player's fighter carries one. The buttons
// sit below the fighters, so they know this and nothing of the fighter behind it.
namespace arena {

class GameObject;

class FighterInput {
 public:
  virtual void Attack() = 0;
  virtual void Skill1() = 0;
  virtual void Skill2() = 0;
  virtual void Skill3() = 0;
  virtual void SkillHidePlayer() = 0;
  virtual void SkillShield() = 0;
  virtual void SkillDoubleSpeed() = 0;
  virtual void SkillXview() = 0;
  virtual void SkillHealth() = 0;

  /// The first component of `object` that takes fighter input, or null.
  static FighterInput* Of(const GameObject& object);

 protected:
  ~FighterInput() = default;
};

}  // namespace arena
