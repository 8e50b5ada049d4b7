// The size of an SVG sprite is read from its start tag before SDL_image ever sees the
// file: whatever the first bytes hold, the size is positive, finite and bounded.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The reader looks at the first 2 KiB of a file; give it more, it must not care.
  const arena::Vec2 s =
      arena::SvgPixelSize(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!(s.x > 0 && s.y > 0) || !std::isfinite(s.x) || !std::isfinite(s.y)) std::abort();
  if (s.x > 100000 || s.y > 100000) std::abort();
  return 0;
}
