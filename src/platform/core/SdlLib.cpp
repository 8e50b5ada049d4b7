/*
 * Opens the SDL libraries at run time and fills one shared table of function pointers, once per
 * process. The first call that finds gOpen false comes through OpenOrQuit to OpenSdl, which runs
 * LoadSdl under a mutex. The table is written before gOpen is set with release order, so a thread
 * that reads true with acquire order sees it complete.
 */
#include "platform/core/SdlLib.h"

#if defined(ARENA_SDL_AT_RUN_TIME)
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/core/LibrarySymbol.h"

namespace arena {
namespace {

void* OpenLibrary(const char* name, std::string* why) {
  // RTLD_LOCAL: the game reaches SDL only through the table. SDL_image, SDL_ttf and
  // SDL_mixer name SDL2 among their own needs, so they share this one copy of it.
  void* lib = dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (!lib && why) {
    // dlerror clears its message when read, so it is called once and the result kept.
    const char* e = dlerror();
    *why = e ? e : std::string("cannot open ") + name;
  }
  return lib;
}

bool Find(void* lib, const char* libName, const char* name, auto& slot, std::string* why) {
  if (FindSymbol(lib, name, slot)) return true;
  if (why) *why = std::string(libName) + " has no " + name;
  return false;
}

std::mutex gOpening;
std::string gWhyNot;
bool gTried = false;

}  // namespace

bool LoadSdl(const SdlLibNames& names, SdlLib& out, std::string* why) {
  // Each library is opened only if the one before it was, so `why` names the first that failed.
  void* sdl = OpenLibrary(names.sdl, why);
  void* image = sdl ? OpenLibrary(names.image, why) : nullptr;
  void* ttf = image ? OpenLibrary(names.ttf, why) : nullptr;
  if (!ttf) return false;
  SdlLib lib;
  bool ok = true;
// Once ok is false the remaining lookups are skipped, which keeps the first missing function in
// `why`. The local table reaches `out` only when every slot was found.
#define ARENA_SDL_FIND(f) ok = ok && Find(sdl, names.sdl, #f, lib.f, why);
  ARENA_SDL_CALLS(ARENA_SDL_FIND)
#undef ARENA_SDL_FIND
#define ARENA_SDL_FIND(f) ok = ok && Find(image, names.image, #f, lib.f, why);
  ARENA_IMG_CALLS(ARENA_SDL_FIND)
#undef ARENA_SDL_FIND
#define ARENA_SDL_FIND(f) ok = ok && Find(ttf, names.ttf, #f, lib.f, why);
  ARENA_TTF_CALLS(ARENA_SDL_FIND)
#undef ARENA_SDL_FIND
  if (ok) out = lib;
  return ok;
}

namespace sdl_detail {

SdlLib gLib;
std::atomic<bool> gOpen{false};

void OpenOrQuit() {
  std::string why;
  if (OpenSdl(&why)) return;
  std::fprintf(stderr, "arena: cannot go on without SDL (%s)\n", why.c_str());
  std::fflush(nullptr);
  // Not exit(): another thread may still be inside the game's statics.
  std::_Exit(1);
}

}  // namespace sdl_detail

bool OpenSdl(std::string* why) {
  if (sdl_detail::gOpen.load(std::memory_order_acquire)) return true;
  std::lock_guard<std::mutex> lock(gOpening);
  // One attempt only: after a failure, later calls return false with the reason kept in gWhyNot.
  if (!gTried) {
    gTried = true;
    if (LoadSdl({}, sdl_detail::gLib, &gWhyNot))
      sdl_detail::gOpen.store(true, std::memory_order_release);
  }
  if (!sdl_detail::gOpen.load(std::memory_order_relaxed) && why) *why = gWhyNot;
  return sdl_detail::gOpen.load(std::memory_order_relaxed);
}

}  // namespace arena
#endif
