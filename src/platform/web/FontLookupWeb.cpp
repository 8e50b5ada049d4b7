// The browser has no fontconfig and no installed fonts to ask: the page preloads one font
// that draws Latin and Chinese, and this checks it really covers the text asked for. When the
// build cut that font down to the common characters, the first text with a rarer one has the
// page fetch the whole font beside it (ARENA_WEB_FULL_FONT_URL); it is used from then on.
#include <SDL2/SDL_ttf.h>
#include <emscripten.h>

#include <filesystem>

#include "platform/render/FontCache.h"

namespace arena {
namespace {

// A TrueType font or a collection (face 0 is used); FreeType tells them apart by content.
constexpr const char* kPreloadedFont = "/fonts/page-font";
/// Where the page writes the whole font when it has fetched it.
constexpr const char* kFullFont = "/fonts/full-font";

int gEdition = 0;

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

void ForgetFontCovering() {}

void FontLacks(std::string_view) {
#ifdef ARENA_WEB_FULL_FONT_URL
  static bool asked = false;
  if (asked) return;
  asked = true;
  EM_ASM(
      {
        if (Module.arenaFetchFont) Module.arenaFetchFont(UTF8ToString($0), UTF8ToString($1));
      },
      ARENA_WEB_FULL_FONT_URL, kFullFont);
#endif
}

int FontEdition() { return gEdition; }

std::optional<FontFace> FindFontCovering(std::string_view utf8, std::string* why) {
  std::error_code ec;
  const char* file = std::filesystem::exists(kFullFont, ec) ? kFullFont : kPreloadedFont;
  if (!std::filesystem::exists(file, ec)) {
    if (why) *why = std::string("the page did not preload ") + kPreloadedFont;
    return std::nullopt;
  }
  bool started = TTF_WasInit() == 0;
  if (started && TTF_Init() != 0) {
    if (why) *why = std::string("SDL_ttf failed: ") + TTF_GetError();
    return std::nullopt;
  }
  std::optional<FontFace> face;
  if (TTF_Font* font = TTF_OpenFontIndex(file, 16, 0)) {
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
    if (covers) face = FontFace{file, 0, family ? family : ""};
    TTF_CloseFont(font);
  } else if (why) {
    *why = std::string("cannot open ") + file + ": " + TTF_GetError();
  }
  if (started) TTF_Quit();
  return face;
}

}  // namespace arena

/// The page has written the whole font to /fonts/full-font: painters reopen their font.
extern "C" EMSCRIPTEN_KEEPALIVE void arena_font_arrived() { ++arena::gEdition; }
