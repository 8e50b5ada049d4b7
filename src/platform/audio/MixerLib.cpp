#include "platform/audio/MixerLib.h"

#include <mutex>

#if defined(ARENA_MIXER_AT_RUN_TIME)
#include <dlfcn.h>

#include "platform/core/LibrarySymbol.h"
#endif

namespace arena {
namespace {

#if defined(ARENA_MIXER_AT_RUN_TIME)
bool Open(MixerLib& m, std::string* why) {
  // Kept open for the rest of the run, like the sound device it drives.
  void* lib = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* e = dlerror();
    *why = std::string("no SDL_mixer: ") + (e ? e : "?");
    return false;
  }
  const bool ok =
      FindSymbol(lib, "Mix_AllocateChannels", m.AllocateChannels) &&
      FindSymbol(lib, "Mix_CloseAudio", m.CloseAudio) &&
      FindSymbol(lib, "Mix_FreeChunk", m.FreeChunk) &&
      FindSymbol(lib, "Mix_FreeMusic", m.FreeMusic) &&
      FindSymbol(lib, "Mix_GroupAvailable", m.GroupAvailable) &&
      FindSymbol(lib, "Mix_GroupOldest", m.GroupOldest) &&
      FindSymbol(lib, "Mix_HaltChannel", m.HaltChannel) &&
      FindSymbol(lib, "Mix_HaltMusic", m.HaltMusic) && FindSymbol(lib, "Mix_Init", m.Init) &&
      FindSymbol(lib, "Mix_LoadMUS", m.LoadMUS) &&
      FindSymbol(lib, "Mix_LoadWAV_RW", m.LoadWAV_RW) &&
      FindSymbol(lib, "Mix_OpenAudio", m.OpenAudio) && FindSymbol(lib, "Mix_Pause", m.Pause) &&
      FindSymbol(lib, "Mix_PauseMusic", m.PauseMusic) &&
      FindSymbol(lib, "Mix_PlayChannel", m.PlayChannel) &&
      FindSymbol(lib, "Mix_PlayMusic", m.PlayMusic) && FindSymbol(lib, "Mix_Quit", m.Quit) &&
      FindSymbol(lib, "Mix_Resume", m.Resume) &&
      FindSymbol(lib, "Mix_ResumeMusic", m.ResumeMusic) &&
      FindSymbol(lib, "Mix_Volume", m.Volume) && FindSymbol(lib, "Mix_VolumeMusic", m.VolumeMusic);
  if (!ok) *why = "libSDL2_mixer-2.0.so.0 lacks a call the game needs";
  return ok;
}
#else
bool Open(MixerLib& m, std::string*) {
  m = {&Mix_AllocateChannels,
       &Mix_CloseAudio,
       &Mix_FreeChunk,
       &Mix_FreeMusic,
       &Mix_GroupAvailable,
       &Mix_GroupOldest,
       &Mix_HaltChannel,
       &Mix_HaltMusic,
       &Mix_Init,
       &Mix_LoadMUS,
       &Mix_LoadWAV_RW,
       &Mix_OpenAudio,
       &Mix_Pause,
       &Mix_PauseMusic,
       &Mix_PlayChannel,
       &Mix_PlayMusic,
       &Mix_Quit,
       &Mix_Resume,
       &Mix_ResumeMusic,
       &Mix_Volume,
       &Mix_VolumeMusic};
  return true;
}
#endif

}  // namespace

const MixerLib* Mixer(std::string* why) {
  static MixerLib lib{};
  static bool ok = false;
  static std::string whyNot;
  static std::once_flag once;
  std::call_once(once, [] { ok = Open(lib, &whyNot); });
  if (!ok && why) *why = whyNot;
  return ok ? &lib : nullptr;
}

}  // namespace arena
