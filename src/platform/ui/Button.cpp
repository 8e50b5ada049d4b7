#include "platform/ui/Button.h"

#include "platform/core/FieldTableBuilder.h"

namespace arena {

const FieldTable& Button::Fields() const {
  static const FieldTable t = FieldTable::Of<Button>()
                                  .Field("interactable", &Button::interactable)
                                  .Field("pressed", &Button::pressed);
  return t;
}

void Button::Click() {
  // A listener may add listeners (or clear them); run the ones present at the tap.
  auto now = listeners_;
  for (auto& l : now) l();
}

}  // namespace arena
