/*
 * Start queues one delayed call that destroys the whole object, not just this component; time must
 * be set before then.
 */
#include "match/AutoDestroyGameOBJ.h"

#include "platform/core/FieldTableBuilder.h"
#include "platform/core/Scene.h"

namespace arena {

const FieldTable& AutoDestroyGameOBJ::Fields() const {
  static const FieldTable t =
      FieldTable::Of<AutoDestroyGameOBJ>().Field("time", &AutoDestroyGameOBJ::time);
  return t;
}

void AutoDestroyGameOBJ::Start() {
  Delay(time, [this] { scene().Destroy(gameObject()); });
}

}  // namespace arena
