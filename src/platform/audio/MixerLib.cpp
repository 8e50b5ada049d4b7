#include "platform/audio/MixerLib.h"

#include <mutex>

#if defined(ARENA_MIXER_AT_RUN_TIME)
#include <dlfcn.h>
#endif

namespace arena {
namespace {

#if defined(ARENA_MIXER_AT_RUN_TIME)
template <class F>
bool Find(void* lib, const char* name, F& out) {
  out = reinterpret_cast<F>(dlsym(lib, name));
  return out != nullptr;
}

bool Open(MixerLib& m, std::string* why) {
  // Kept open for the rest of the run, like the sound device it drives.
  void* lib = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* e = dlerror();
    *why = std::string("no SDL_mixer: ") + (e ? e : "?");
    return false;
  }
  const bool ok =
      Find(lib, "Mix_AllocateChannels", m.AllocateChannels) &&
      Find(lib, "Mix_CloseAudio", m.CloseAudio) && Find(lib, "Mix_FreeChunk", m.FreeChunk) &&
      Find(lib, "Mix_FreeMusic", m.FreeMusic) &&
      Find(lib, "Mix_GroupAvailable", m.GroupAvailable) &&
      Find(lib, "Mix_GroupOldest", m.GroupOldest) && Find(lib, "Mix_HaltChannel", m.HaltChannel) &&
      Find(lib, "Mix_HaltMusic", m.HaltMusic) && Find(lib, "Mix_Init", m.Init) &&
      Find(lib, "Mix_LoadMUS", m.LoadMUS) && Find(lib, "Mix_LoadWAV_RW", m.LoadWAV_RW) &&
      Find(lib, "Mix_OpenAudio", m.OpenAudio) && Find(lib, "Mix_Pause", m.Pause) &&
      Find(lib, "Mix_PauseMusic", m.PauseMusic) && Find(lib, "Mix_PlayChannel", m.PlayChannel) &&
      Find(lib, "Mix_PlayMusic", m.PlayMusic) && Find(lib, "Mix_Quit", m.Quit) &&
      Find(lib, "Mix_Resume", m.Resume) && Find(lib, "Mix_ResumeMusic", m.ResumeMusic) &&
      Find(lib, "Mix_Volume", m.Volume) && Find(lib, "Mix_VolumeMusic", m.VolumeMusic);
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
