#include "platform/ui/PointerTarget.h"

#include "platform/core/FieldTableBuilder.h"

namespace arena {

const FieldTable& PointerTarget::Fields() const {
  static const FieldTable t =
      FieldTable::Of<PointerTarget>().Field<bool>("enabled", &PointerTarget::enabled);
  return t;
}

}  // namespace arena
