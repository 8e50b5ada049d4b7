#include "match/WallForce.h"

#include "platform/core/FieldTableBuilder.h"

namespace arena {

const FieldTable& WallForce::Fields() const {
  static const FieldTable t = FieldTable::Of<WallForce>()
                                  .Field("typeW", &WallForce::typeW)
                                  .Field("_direction", &WallForce::_direction);
  return t;
}

void WallForce::CheckDirection() {
  switch (typeW) {
    case Walltype::top:
      _direction = {0, -1, 0};
      break;
    case Walltype::bottom:
      _direction = {0, 1, 0};
      break;
    case Walltype::left:
      _direction = {1, 0, 0};
      break;
    case Walltype::right:
      _direction = {-1, 0, 0};
      break;
    default:
      _direction = {0, 0, 0};
  }
}

}  // namespace arena
