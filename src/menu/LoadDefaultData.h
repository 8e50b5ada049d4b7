#pragma once
#include "platform/core/Component.h"

namespace arena {

/// The first-run check of saved data, and a wipe for a scene button.
class LoadDefaultData : public Component {
  ARENA_COMPONENT(LoadDefaultData)
 public:
  void Start() override;
  void DeleteData();
};

}  // namespace arena
