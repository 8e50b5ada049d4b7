#pragma once
#include "platform/core/Component.h"

namespace arena {

/// Holds the arena's corner markers. Published at its first run, so readers wait
/// until every component has had its first run.
class DesignMapControl : public Component {
  ARENA_COMPONENT(DesignMapControl)
 public:
  static inline DesignMapControl* Instance = nullptr;
  Transform* MaxPos = nullptr;
  Transform* MinPos = nullptr;
  void Start() override;
  ~DesignMapControl() override;
};

}  // namespace arena
