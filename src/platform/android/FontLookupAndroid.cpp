// A phone has no fontconfig: the build ships one font that draws Latin and Chinese in the
// assets (Fonts/arena-font.ttc, WenQuanYi Micro Hei from Debian), copied out of the APK with
// the rest at the first start. It is the only font there is, so none fuller comes later.
#include <filesystem>

#include "platform/core/Resources.h"
#include "platform/render/FontCache.h"

namespace arena {

std::optional<FontFace> FindFontCovering(std::string_view, std::string* why) {
  const std::filesystem::path file = Resources::DefaultRoot() / "Fonts" / "arena-font.ttc";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    if (why) *why = "the app's font is missing: " + file.string();
    return std::nullopt;
  }
  return FontFace{file.string(), 0, "WenQuanYi Micro Hei"};
}

void ForgetFontCovering() {}

void FontLacks(std::string_view) {}

int FontEdition() { return 0; }

}  // namespace arena
