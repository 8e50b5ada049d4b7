#pragma once
#include "platform/core/Component.h"

namespace arena {

/// An empty marker on the arena's background holder; it has no behaviour.
class CreateBGR : public Component {
  ARENA_COMPONENT(CreateBGR)
};

}  // namespace arena
