// The desktop's font lookup: fontconfig finds an installed font by the characters it must
// cover. The browser build has its own (platform/web), over the font it preloads.
//
// Starting fontconfig costs about 5 ms of every launch (it reads its configuration and caches),
// for an answer that changes only when fonts do: the answer is kept in the user's cache folder
// with the font file's size and time, and used while the file is still the one it names.
// fontconfig itself is opened only when that answer misses (FontconfigLib.h).
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/render/FontCache.h"
#include "platform/render/FontconfigLib.h"

namespace arena {
namespace {

namespace fs = std::filesystem;

/// Where the last answer is kept: $XDG_CACHE_HOME/arena, else ~/.cache/arena; empty when there
/// is no home.
fs::path AnswerFile() {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
    return fs::path(xdg) / "arena" / "font-choice";
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".cache" / "arena" / "font-choice";
  return {};
}

/// What tells the font file apart from a changed one: its size and last write.
std::string Stamp(const std::string& file) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  if (ec) return {};
  const auto time = fs::last_write_time(file, ec);
  if (ec) return {};
  return std::to_string(size) + " " + std::to_string(time.time_since_epoch().count());
}

// The answer file: the coverage asked for, the stamp, the face index, the family, the file.
std::optional<FontFace> KeptAnswer(std::string_view utf8) {
  const fs::path at = AnswerFile();
  std::error_code ec;
  // Anything but a plain file (a pipe would block the launch in open) is no answer.
  if (at.empty() || !fs::is_regular_file(at, ec)) return std::nullopt;
  std::ifstream in(at);
  std::string cover, stamp, index, family, file;
  if (!std::getline(in, cover) || !std::getline(in, stamp) || !std::getline(in, index) ||
      !std::getline(in, family) || !std::getline(in, file))
    return std::nullopt;
  if (cover != utf8 || stamp.empty() || stamp != Stamp(file)) return std::nullopt;
  FontFace face;
  face.file = file;
  face.family = family;
  char* end = nullptr;
  face.index = static_cast<int>(std::strtol(index.c_str(), &end, 10));
  if (end == index.c_str() || *end) return std::nullopt;
  return face;
}

void KeepAnswer(std::string_view utf8, const FontFace& face) {
  const fs::path at = AnswerFile();
  const std::string stamp = Stamp(face.file);
  if (at.empty() || stamp.empty() || utf8.find('\n') != std::string_view::npos ||
      face.family.find('\n') != std::string::npos || face.file.find('\n') != std::string::npos)
    return;
  std::error_code ec;
  fs::create_directories(at.parent_path(), ec);
  // Written beside and renamed over, so a game reading it at the same time sees all or nothing.
  const fs::path part = at.string() + "." + std::to_string(::getpid());
  {
    std::ofstream out(part, std::ios::trunc);
    out << utf8 << '\n'
        << stamp << '\n'
        << face.index << '\n'
        << face.family << '\n'
        << face.file << '\n';
    if (!out.flush()) {
      out.close();
      fs::remove(part, ec);
      return;
    }
  }
  fs::rename(part, at, ec);
  if (ec) fs::remove(part, ec);
}

// Fills `cs` with the characters of `utf8`; false on malformed UTF-8.
bool AddChars(const FontconfigLib& fc, FcCharSet* cs, std::string_view utf8) {
  const auto* p = reinterpret_cast<const FcChar8*>(utf8.data());
  int left = static_cast<int>(utf8.size());
  while (left > 0) {
    FcChar32 c = 0;
    int n = fc.FcUtf8ToUcs4(p, &c, left);
    if (n <= 0) return false;
    if (c > 0x20) fc.FcCharSetAddChar(cs, c);  // spaces and controls need no glyph
    p += n;
    left -= n;
  }
  return true;
}

// The face of `font` if it covers `need` and names a file.
std::optional<FontFace> Covering(const FontconfigLib& fc, FcPattern* font, const FcCharSet* need) {
  FcCharSet* has = nullptr;
  FcChar8* file = nullptr;
  if (fc.FcPatternGetCharSet(font, FC_CHARSET, 0, &has) != FcResultMatch) return std::nullopt;
  if (!fc.FcCharSetIsSubset(need, has)) return std::nullopt;
  if (fc.FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  FontFace face;
  face.file = reinterpret_cast<const char*>(file);
  int index = 0;
  if (fc.FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
  FcChar8* family = nullptr;
  if (fc.FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch)
    face.family = reinterpret_cast<const char*>(family);
  return face;
}

std::optional<FontFace> Lookup(const FontconfigLib& fc, std::string_view utf8, std::string* why) {
  FcCharSet* need = fc.FcCharSetCreate();
  if (!AddChars(fc, need, utf8)) {
    fc.FcCharSetDestroy(need);
    if (why) *why = "text is not valid UTF-8";
    return std::nullopt;
  }
  FcPattern* pat = fc.FcPatternCreate();
  fc.FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  fc.FcPatternAddCharSet(pat, FC_CHARSET, need);
  fc.FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
  fc.FcPatternAddBool(pat, FC_COLOR, FcFalse);
  fc.FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  fc.FcDefaultSubstitute(pat);

  std::optional<FontFace> face;
  FcResult result = FcResultNoMatch;
  if (FcPattern* best = fc.FcFontMatch(nullptr, pat, &result)) {
    face = Covering(fc, best, need);
    fc.FcPatternDestroy(best);
  }
  if (!face) {
    // The best match by family may miss characters: walk the whole ranked list instead.
    if (FcFontSet* set = fc.FcFontSort(nullptr, pat, FcFalse, nullptr, &result)) {
      for (int i = 0; i < set->nfont && !face; ++i) face = Covering(fc, set->fonts[i], need);
      fc.FcFontSetDestroy(set);
    }
  }
  fc.FcPatternDestroy(pat);
  fc.FcCharSetDestroy(need);
  if (!face && why) *why = "no installed font covers the text";
  return face;
}

}  // namespace

std::optional<FontFace> FindFontCovering(std::string_view utf8, std::string* why) {
  if (std::optional<FontFace> kept = KeptAnswer(utf8)) return kept;
  std::string whyNot;
  const FontconfigLib* lib = Fontconfig(&whyNot);
  if (!lib) {
    if (why) *why = "no fontconfig: " + whyNot;
    return std::nullopt;
  }
  const FontconfigLib& fc = *lib;
  if (!fc.FcInit()) {
    if (why) *why = "fontconfig failed to start";
    return std::nullopt;
  }
  std::optional<FontFace> face = Lookup(fc, utf8, why);
  fc.FcFini();  // every object above is destroyed, so this leaves fontconfig clean
  if (face) KeepAnswer(utf8, *face);
  return face;
}

void ForgetFontCovering() {
  const fs::path at = AnswerFile();
  std::error_code ec;
  if (!at.empty()) fs::remove(at, ec);
}

// fontconfig already chose the installed font that covers the most: none fuller will come.
void FontLacks(std::string_view) {}

int FontEdition() { return 0; }

}  // namespace arena
