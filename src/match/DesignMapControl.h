#pragma once
#include "fighters/MatchLink.h"
#include "platform/core/Component.h"

namespace arena {

/// Holds the arena's corner markers. Published at its first run, so readers wait
/// until every component has had its first run.
class DesignMapControl : public Component, public ArenaCorners {
  ARENA_COMPONENT(DesignMapControl)
 public:
  static inline DesignMapControl* Instance = nullptr;
  Transform* MaxPos = nullptr;
  Transform* MinPos = nullptr;
  const Transform* MinCorner() const override { return MinPos; }
  const Transform* MaxCorner() const override { return MaxPos; }
  void Start() override;
  ~DesignMapControl() override;
};

}  // namespace arena
