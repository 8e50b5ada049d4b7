/*
 * Lists the SpriteRenderer members reachable by name through its field table.
 */
#include "platform/core/FieldTableBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace arena {

const FieldTable& SpriteRenderer::Fields() const {
  // Built on the first call and shared by all instances, which works because it is given member
  // pointers, not addresses inside one object.
  static const FieldTable t = FieldTable::Of<SpriteRenderer>()
                                  .Field("sprite", &SpriteRenderer::sprite)
                                  .Field("color", &SpriteRenderer::color)
                                  .Field("sortingOrder", &SpriteRenderer::sortingOrder)
                                  .Field("size", &SpriteRenderer::size)
                                  .Field("flash", &SpriteRenderer::flash);
  return t;
}

}  // namespace arena
