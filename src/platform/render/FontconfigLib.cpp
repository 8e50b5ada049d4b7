/*
 * Loads fontconfig at run time by looking up each listed function by name, and keeps one result
 * for the whole process.
 */
#include "platform/render/FontconfigLib.h"

#include <dlfcn.h>

#include <mutex>

#include "platform/core/LibrarySymbol.h"

namespace arena {

bool LoadFontconfig(const char* name, FontconfigLib& out, std::string* why) {
  void* lib = dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* e = dlerror();
    if (why) *why = e ? e : std::string("cannot open ") + name;
    return false;
  }
  // Filled locally and copied to `out` only when complete, so a failed load leaves the caller's
  // table untouched.
  FontconfigLib fc;
  const char* missing = nullptr;
#define ARENA_FONTCONFIG_FIND(f) \
  if (!missing && !FindSymbol(lib, #f, fc.f)) missing = #f;
  ARENA_FONTCONFIG_CALLS(ARENA_FONTCONFIG_FIND)
#undef ARENA_FONTCONFIG_FIND
  if (missing) {
    if (why) *why = std::string(name) + " has no " + missing;
    return false;
  }
  out = fc;
  return true;
}

const FontconfigLib* Fontconfig(std::string* why) {
  static FontconfigLib lib;
  static bool ok = false;
  static std::string whyNot;
  static std::once_flag once;
  // A failure is kept too: later calls report the same reason without trying again.
  std::call_once(once, [] { ok = LoadFontconfig("libfontconfig.so.1", lib, &whyNot); });
  if (!ok && why) *why = whyNot;
  return ok ? &lib : nullptr;
}

}  // namespace arena
