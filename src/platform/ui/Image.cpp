#include "platform/ui/Image.h"

#include "platform/core/FieldTableBuilder.h"

namespace arena {

const FieldTable& Image::Fields() const {
  static const FieldTable t = FieldTable::Of<Image>()
                                  .Field("sprite", &Image::sprite)
                                  .Field("color", &Image::color)
                                  .Field("fillMethod", &Image::fillMethod)
                                  .Field("fillAmount", &Image::fillAmount)
                                  .Field("raycastTarget", &Image::raycastTarget);
  return t;
}

}  // namespace arena
