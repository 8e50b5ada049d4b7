#pragma once
#include "platform/core/Component.h"

namespace arena {

class Text;

/// A floating health number: red for a hit, green for a heal; drifts up and fades.
class EFChangeHealth : public Component {
  ARENA_COMPONENT(EFChangeHealth)
 public:
  Text* txtHealthValues = nullptr;
  bool ismove = false;

  void Update() override;
  void SetHealthValues(int value, int colourFlag);
};

}  // namespace arena
