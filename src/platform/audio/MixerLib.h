#pragma once
// SDL_mixer as the sound player calls it. On the desktop it is opened with the sound device,
// on the device's worker: linked in, it and what it brings (fluidsynth, JACK, glib, the
// codecs) cost every launch milliseconds before main. Elsewhere (the phone, the browser) the
// linked library is called directly.
#include <SDL2/SDL_mixer.h>

#include <string>

namespace arena {

struct MixerLib {
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_FreeMusic) FreeMusic;
  decltype(&Mix_GroupAvailable) GroupAvailable;
  decltype(&Mix_GroupOldest) GroupOldest;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_HaltMusic) HaltMusic;
  decltype(&Mix_Init) Init;
  decltype(&Mix_LoadMUS) LoadMUS;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
  decltype(&Mix_OpenAudio) OpenAudio;
  decltype(&Mix_Pause) Pause;
  decltype(&Mix_PauseMusic) PauseMusic;
  decltype(&Mix_PlayChannel) PlayChannel;
  decltype(&Mix_PlayMusic) PlayMusic;
  decltype(&Mix_Quit) Quit;
  decltype(&Mix_Resume) Resume;
  decltype(&Mix_ResumeMusic) ResumeMusic;
  decltype(&Mix_Volume) Volume;
  decltype(&Mix_VolumeMusic) VolumeMusic;
};

/// SDL_mixer's calls, or null when it cannot be opened (`why` says why); thread-safe.
const MixerLib* Mixer(std::string* why = nullptr);

}  // namespace arena
