/*
 * Publishes the arena's corner markers through two static pointers at its first run and withdraws
 * them when destroyed.
 */
#include "match/DesignMapControl.h"

#include "fighters/MatchLink.h"
#include "platform/core/FieldTableBuilder.h"

namespace arena {

const FieldTable& DesignMapControl::Fields() const {
  static const FieldTable t = FieldTable::Of<DesignMapControl>()
                                  .Field("MaxPos", &DesignMapControl::MaxPos)
                                  .Field("MinPos", &DesignMapControl::MinPos);
  return t;
}

void DesignMapControl::Start() {
  Instance = this;
  MatchLink::corners = this;
}

// Each pointer is cleared only if it still names this object, so a later holder stays published.
DesignMapControl::~DesignMapControl() {
  if (Instance == this) Instance = nullptr;
  if (MatchLink::corners == this) MatchLink::corners = nullptr;
}

}  // namespace arena
