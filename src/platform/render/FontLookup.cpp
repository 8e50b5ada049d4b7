// The desktop's font lookup: fontconfig finds an installed font by the characters it must
// cover. The browser build has its own (platform/web), over the font it preloads.
#include <fontconfig/fontconfig.h>

#include "platform/render/FontCache.h"

namespace arena {
namespace {

// Fills `cs` with the characters of `utf8`; false on malformed UTF-8.
bool AddChars(FcCharSet* cs, std::string_view utf8) {
  const auto* p = reinterpret_cast<const FcChar8*>(utf8.data());
  int left = static_cast<int>(utf8.size());
  while (left > 0) {
    FcChar32 c = 0;
    int n = FcUtf8ToUcs4(p, &c, left);
    if (n <= 0) return false;
    if (c > 0x20) FcCharSetAddChar(cs, c);  // spaces and controls need no glyph
    p += n;
    left -= n;
  }
  return true;
}

// The face of `font` if it covers `need` and names a file.
std::optional<FontFace> Covering(FcPattern* font, const FcCharSet* need) {
  FcCharSet* has = nullptr;
  FcChar8* file = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &has) != FcResultMatch) return std::nullopt;
  if (!FcCharSetIsSubset(need, has)) return std::nullopt;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  FontFace face;
  face.file = reinterpret_cast<const char*>(file);
  int index = 0;
  if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
  FcChar8* family = nullptr;
  if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch)
    face.family = reinterpret_cast<const char*>(family);
  return face;
}

std::optional<FontFace> Lookup(std::string_view utf8, std::string* why) {
  FcCharSet* need = FcCharSetCreate();
  if (!AddChars(need, utf8)) {
    FcCharSetDestroy(need);
    if (why) *why = "text is not valid UTF-8";
    return std::nullopt;
  }
  FcPattern* pat = FcPatternCreate();
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  FcPatternAddCharSet(pat, FC_CHARSET, need);
  FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
  FcPatternAddBool(pat, FC_COLOR, FcFalse);
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);

  std::optional<FontFace> face;
  FcResult result = FcResultNoMatch;
  if (FcPattern* best = FcFontMatch(nullptr, pat, &result)) {
    face = Covering(best, need);
    FcPatternDestroy(best);
  }
  if (!face) {
    // The best match by family may miss characters: walk the whole ranked list instead.
    if (FcFontSet* set = FcFontSort(nullptr, pat, FcFalse, nullptr, &result)) {
      for (int i = 0; i < set->nfont && !face; ++i) face = Covering(set->fonts[i], need);
      FcFontSetDestroy(set);
    }
  }
  FcPatternDestroy(pat);
  FcCharSetDestroy(need);
  if (!face && why) *why = "no installed font covers the text";
  return face;
}

}  // namespace

std::optional<FontFace> FindFontCovering(std::string_view utf8, std::string* why) {
  if (!FcInit()) {
    if (why) *why = "fontconfig failed to start";
    return std::nullopt;
  }
  std::optional<FontFace> face = Lookup(utf8, why);
  FcFini();  // every object above is destroyed, so this leaves fontconfig clean
  return face;
}

// fontconfig already chose the installed font that covers the most: none fuller will come.
void FontLacks(std::string_view) {}

int FontEdition() { return 0; }

}  // namespace arena
