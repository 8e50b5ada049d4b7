#pragma once
// fontconfig as the desktop's font lookup calls it, opened the first time the kept font choice
// misses (platform/render/FontLookup.cpp): linked in, it and what it brings (FreeType, expat,
// libpng, brotli) are mapped before main at every launch, and most launches never ask it.
#include <fontconfig/fontconfig.h>

#include <string>

// Every fontconfig function the lookup calls, once each: the game links no fontconfig, so a
// call to one missing here fails the link; one missing from the library fails the open.
#define ARENA_FONTCONFIG_CALLS(X) \
  X(FcCharSetAddChar)             \
  X(FcCharSetCreate)              \
  X(FcCharSetDestroy)             \
  X(FcCharSetIsSubset)            \
  X(FcConfigSubstitute)           \
  X(FcDefaultSubstitute)          \
  X(FcFini)                       \
  X(FcFontMatch)                  \
  X(FcFontSetDestroy)             \
  X(FcFontSort)                   \
  X(FcInit)                       \
  X(FcPatternAddBool)             \
  X(FcPatternAddCharSet)          \
  X(FcPatternAddString)           \
  X(FcPatternCreate)              \
  X(FcPatternDestroy)             \
  X(FcPatternGetCharSet)          \
  X(FcPatternGetInteger)          \
  X(FcPatternGetString)           \
  X(FcUtf8ToUcs4)

namespace arena {

/// One pointer per function, named and typed as fontconfig declares it.
struct FontconfigLib {
#define ARENA_FONTCONFIG_SLOT(f) decltype(&::f) f = nullptr;
  ARENA_FONTCONFIG_CALLS(ARENA_FONTCONFIG_SLOT)
#undef ARENA_FONTCONFIG_SLOT
};

/// Opens `name` and fills `out` with every function; false with `why` (the loader's reason,
/// or the missing function) when it cannot be had. The library once opened stays open.
bool LoadFontconfig(const char* name, FontconfigLib& out, std::string* why);

/// fontconfig's calls (libfontconfig.so.1, opened once; thread-safe), or null with `why`.
const FontconfigLib* Fontconfig(std::string* why = nullptr);

}  // namespace arena
