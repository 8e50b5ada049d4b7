#include "controls/FighterInput.h"

#include "platform/core/GameObject.h"

namespace arena {

FighterInput* FighterInput::Of(const GameObject& object) {
  // Presses are rare, so a walk over the object's few components is cheap enough.
  for (const auto& component : object.components())
    if (auto* input = dynamic_cast<FighterInput*>(component.get())) return input;
  return nullptr;
}

}  // namespace arena
