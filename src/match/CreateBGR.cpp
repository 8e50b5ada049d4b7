/*
 * Supplies the component's field table, which lists no fields.
 */
#include "match/CreateBGR.h"

#include "platform/core/FieldTableBuilder.h"

namespace arena {

const FieldTable& CreateBGR::Fields() const {
  static const FieldTable t = FieldTable::Of<CreateBGR>();
  return t;
}

}  // namespace arena
