// The browser has no fontconfig and no installed fonts to ask: the page preloads one font
// that draws Latin and Chinese (usually cut down to the common characters; the build says),
// and this checks it really covers the text asked for.
#include <SDL2/SDL_ttf.h>

#include <filesystem>

#include "platform/render/FontCache.h"

namespace arena {
namespace {

// A TrueType font or a collection (face 0 is used); FreeType tells them apart by content.
constexpr const char* kPreloadedFont = "/fonts/page-font";

// The next code point of `s` from `i`, or -1 on broken UTF-8.
long NextCodePoint(std::string_view s, size_t& i) {
  auto b = static_cast<unsigned char>(s[i++]);
  int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  if (extra < 0) return -1;
  long c = extra == 0 ? b : b & (0x3f >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) >> 6) != 2) return -1;
    c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3f);
  }
  return c;
}

}  // namespace

std::optional<FontFace> FindFontCovering(std::string_view utf8, std::string* why) {
  std::error_code ec;
  if (!std::filesystem::exists(kPreloadedFont, ec)) {
    if (why) *why = std::string("the page did not preload ") + kPreloadedFont;
    return std::nullopt;
  }
  bool started = TTF_WasInit() == 0;
  if (started && TTF_Init() != 0) {
    if (why) *why = std::string("SDL_ttf failed: ") + TTF_GetError();
    return std::nullopt;
  }
  std::optional<FontFace> face;
  if (TTF_Font* font = TTF_OpenFontIndex(kPreloadedFont, 16, 0)) {
    bool covers = true;
    for (size_t i = 0; i < utf8.size() && covers;) {
      long c = NextCodePoint(utf8, i);
      if (c < 0) {
        if (why) *why = "text is not valid UTF-8";
        covers = false;
      } else if (c > 0x20 && !TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) {
        if (why) *why = "the preloaded font does not cover the text";
        covers = false;
      }
    }
    const char* family = TTF_FontFaceFamilyName(font);
    if (covers) face = FontFace{kPreloadedFont, 0, family ? family : ""};
    TTF_CloseFont(font);
  } else if (why) {
    *why = std::string("cannot open ") + kPreloadedFont + ": " + TTF_GetError();
  }
  if (started) TTF_Quit();
  return face;
}

}  // namespace arena
