#pragma once
#include <string>

#include "platform/core/Component.h"

namespace arena {

class Text;
class Image;

/// The name label and health bar that float over every fighter.
class HealthPlayer : public Component {
  ARENA_COMPONENT(HealthPlayer)
 public:
  Text* txtName = nullptr;
  Image* imFillHealth = nullptr;
  GameObject* HealthBar = nullptr;

  void setName(bool isShow, const std::string& name);
  void SetHealthBar(float fill);
  void HideCanvast();
  void ShowCanvast();
};

}  // namespace arena
