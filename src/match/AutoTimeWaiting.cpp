/*
 * Sums frame times and writes the total to a text widget, counting on even while no widget is set.
 */
#include "match/AutoTimeWaiting.h"

#include <string>

#include "platform/core/FieldTableBuilder.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

namespace arena {

const FieldTable& AutoTimeWaiting::Fields() const {
  static const FieldTable t = FieldTable::Of<AutoTimeWaiting>()
                                  .Field("txtTime", &AutoTimeWaiting::txtTime)
                                  .Field("time", &AutoTimeWaiting::time_);
  return t;
}

void AutoTimeWaiting::Update() {
  time_ += scene().time.deltaTime;
  // The cast cuts the fraction off: 2.9 seconds still reads 2.
  if (txtTime) txtTime->text = std::to_string(static_cast<int>(time_));
}

}  // namespace arena
