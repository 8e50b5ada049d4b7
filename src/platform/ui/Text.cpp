#include "platform/ui/Text.h"

namespace arena {

const FieldTable& Text::Fields() const {
  static const FieldTable t = FieldTable::Of<Text>()
                                  .Field("text", &Text::text)
                                  .Field("color", &Text::color)
                                  .Field("fontSize", &Text::fontSize)
                                  .Field("alignment", &Text::alignment)
                                  .Field("outline", &Text::outline)
                                  .Field("shrinkToFit", &Text::shrinkToFit)
                                  .Field<bool>("enabled", &Text::enabled);
  return t;
}

}  // namespace arena
