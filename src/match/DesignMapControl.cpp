#include "match/DesignMapControl.h"

namespace arena {

const FieldTable& DesignMapControl::Fields() const {
  static const FieldTable t = FieldTable::Of<DesignMapControl>()
                                  .Field("MaxPos", &DesignMapControl::MaxPos)
                                  .Field("MinPos", &DesignMapControl::MinPos);
  return t;
}

void DesignMapControl::Start() { Instance = this; }

DesignMapControl::~DesignMapControl() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace arena
