#include "platform/audio/AudioPlayer.h"

#include "platform/core/Sdl.h"
#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

#include <filesystem>

#include "platform/audio/MixerLib.h"
#include "platform/core/Log.h"

namespace arena {
namespace {

#if defined(__EMSCRIPTEN__) || defined(__ANDROID__)
constexpr int kRate = 48000;
constexpr int kBufferFrames = 1024;  // ~21 ms: short enough for hit sounds to feel immediate
#else
// The game's sounds and music are all 22 050 Hz: mixed at that rate nothing is resampled on
// every callback (the music's stream would be, at 48 000) and there are half the samples to
// mix. A device that cannot run at it gets its own rate (Mix_OpenAudio allows the change).
constexpr int kRate = 22050;
constexpr int kBufferFrames = 512;  // ~23 ms, as short as before
#endif

#if defined(__linux__) && !defined(__ANDROID__)
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
void AlsaSilent(const char*, int, const char*, int, const char*, ...) {}

/// ALSA prints a screenful to stderr when a machine has no sound card; SDL then reports the
/// same failure in one line, which is the one we log. SDL loads libasound itself, so the
/// handler is set on that same library, which stays loaded for the life of the game.
void QuietAlsa() {
  static bool done = false;
  if (done) return;
  done = true;
  void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!lib) return;
  using SetHandler = int (*)(AlsaErrorHandler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler")))
    set(&AlsaSilent);
}
#else
void QuietAlsa() {}
#endif

// Only where the device is open, so the library is: every call below that is behind open_.
const MixerLib& Mix() { return *Mixer(); }

int ToMixVolume(float v) {
  if (!(v > 0.f)) return 0;  // also NaN
  return v >= 1.f ? MIX_MAX_VOLUME : static_cast<int>(v * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

std::unique_ptr<AudioPlayer> AudioPlayer::Open(bool wantDevice) {
  std::unique_ptr<AudioPlayer> p(new AudioPlayer);
  if (!wantDevice) return p;
  std::string why;
  if (!p->OpenDevice(&why)) p->FallBackToDummy(why);
  return p;
}

std::unique_ptr<AudioPlayer> AudioPlayer::OpenInBackground(bool startNow) {
#ifdef __EMSCRIPTEN__
  (void)startNow;
  return Open(true);
#else
  std::unique_ptr<AudioPlayer> p(new AudioPlayer);
  p->pending_ = true;
  if (startNow) p->StartOpening();
  return p;
#endif
}

void AudioPlayer::StartOpening() {
  if (!pending_) return;
  pending_ = false;
  QuietAlsa();  // dlopen and the handler on this thread, before the worker needs them
  auto run = [](void* data) {
    auto* self = static_cast<AudioPlayer*>(data);
    self->openerOk_ = OpenMixer(&self->openerWhy_, &self->openerDriver_);
    self->opened_.store(true, std::memory_order_release);
    return 0;
  };
  opener_ = SDL_CreateThread(run, "audio-open", this);
  if (opener_) return;
  // No thread to be had: open here and now.
  std::string why;
  if (!OpenDevice(&why)) FallBackToDummy(why);
  if (open_) CatchUp();
}

bool AudioPlayer::Poll() {
  if (pending_) return true;
  if (!opener_) return false;
  if (!opened_.load(std::memory_order_acquire)) return true;
  SDL_WaitThread(opener_, nullptr);
  opener_ = nullptr;
  if (openerOk_) {
    driver_ = openerDriver_;
    open_ = true;
  } else {
    FallBackToDummy(openerWhy_);  // the real device was tried: only the quick one is left
  }
  if (open_) CatchUp();
  return false;
}

void AudioPlayer::FallBackToDummy(const std::string& firstWhy) {
  // No real device (ALSA with no card, a container): SDL never picks "dummy" by itself.
  std::string why;
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  if (OpenDevice(&why)) {
    Log::Info("Audio: no device, playing silently: " + firstWhy);
    return;
  }
  Log::Warn("Audio: no device, playing silently: " + firstWhy + "; dummy driver: " + why);
}

void AudioPlayer::CatchUp() {
  for (Clip& c : clips_) {
    if (!c.waiting) continue;
    c.waiting = false;
    SDL_RWops* rw = SDL_RWFromFile(c.path.c_str(), "rb");
    c.chunk = rw ? Mix().LoadWAV_RW(rw, 1) : nullptr;
    if (!c.chunk) Log::Warn("Audio: cannot load " + c.path + ": " + SDL_GetError());
  }
  Mix().VolumeMusic(ToMixVolume(musicVolume_));
  if (!musicPath_.empty()) {
    const std::string path = musicPath_;
    musicPath_.clear();
    PlayMusic(path, musicLoop_);
  }
  if (suspended_) Mix().Pause(-1);
}

bool AudioPlayer::OpenDevice(std::string* why) {
  QuietAlsa();
  if (!OpenMixer(why, &driver_)) return false;
  open_ = true;
  return true;
}

bool AudioPlayer::OpenMixer(std::string* why, std::string* driver) {
  if (!Mixer(why)) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    *why = SDL_GetError();
    return false;
  }
  if (Mix().OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
    *why = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix().Init(MIX_INIT_OGG);  // WAV needs no init; OGG music is optional, so failure is fine
  Mix().AllocateChannels(kChannels);
  const char* d = SDL_GetCurrentAudioDriver();
  *driver = d ? d : "?";
  return true;
}

AudioPlayer::~AudioPlayer() {
  if (opener_) {
    SDL_WaitThread(opener_, nullptr);
    open_ = openerOk_;  // opened but never taken: close it all the same
  }
  if (!open_) return;
  Mix().HaltChannel(-1);
  Mix().HaltMusic();
  for (Clip& c : clips_)
    if (c.chunk) Mix().FreeChunk(c.chunk);
  for (auto& [path, m] : music_)
    if (m) Mix().FreeMusic(m);
  Mix().CloseAudio();
  Mix().Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

ClipId AudioPlayer::Load(const std::string& path) {
  auto it = byPath_.find(path);
  if (it != byPath_.end()) return it->second;
  Clip clip;
  clip.path = path;
  if (open_) {
    // Opened here rather than by Mix_LoadWAV so a missing file says so in the log.
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    clip.chunk = rw ? Mix().LoadWAV_RW(rw, 1) : nullptr;
    if (!clip.chunk) Log::Warn("Audio: cannot load " + path + ": " + SDL_GetError());
  } else if (opener_ || pending_) {
    clip.waiting = true;
  } else {
    // Still catch a misspelt asset in silent runs; decoding would be wasted work.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
      Log::Warn("Audio: cannot load " + path + ": no such file");
  }
  clips_.push_back(std::move(clip));
  ClipId id = static_cast<ClipId>(clips_.size());
  byPath_.emplace(path, id);
  return id;
}

void AudioPlayer::PlayOneShot(ClipId id, float volume) {
  if (id <= 0 || id > static_cast<int>(clips_.size())) return;
  Clip& clip = clips_[id - 1];
  ++clip.plays;
  ++oneShots_;
  if (!clip.chunk || suspended_) return;
  int ch = Mix().GroupAvailable(-1);
  if (ch < 0) {
    ch = Mix().GroupOldest(-1);
    if (ch < 0) return;
    Mix().HaltChannel(ch);
  }
  Mix().Volume(ch, ToMixVolume(volume));  // set before starting, so no loud first samples
  Mix().PlayChannel(ch, clip.chunk, 0);
}

bool AudioPlayer::PlayMusic(const std::string& path, bool loop) {
  if (!open_) {
    musicPath_ = path;
    musicLoop_ = loop;
    return true;
  }
  auto it = music_.find(path);
  if (it == music_.end()) {
    Mix_Music* m = Mix().LoadMUS(path.c_str());
    if (!m) Log::Warn("Audio: cannot load music " + path + ": " + Mix_GetError());
    it = music_.emplace(path, m).first;  // failures cached: one line per file
  }
  if (!it->second) return false;
  Mix().HaltMusic();  // never blocks, unlike replacing music that is fading out
  Mix().VolumeMusic(ToMixVolume(musicVolume_));
  if (Mix().PlayMusic(it->second, loop ? -1 : 0) != 0) return false;
  if (suspended_) Mix().PauseMusic();
  musicPath_ = path;
  return true;
}

void AudioPlayer::Suspend(bool suspended) {
  if (suspended == suspended_) return;
  suspended_ = suspended;
  if (!open_) return;
  if (suspended) {
    Mix().Pause(-1);
    Mix().PauseMusic();
  } else {
    Mix().Resume(-1);
    Mix().ResumeMusic();
  }
}

void AudioPlayer::StopMusic() {
  if (open_) Mix().HaltMusic();
  musicPath_.clear();
}

void AudioPlayer::SetMusicVolume(float volume) {
  musicVolume_ = volume;
  if (open_) Mix().VolumeMusic(ToMixVolume(volume));
}

int AudioPlayer::PlayCount(ClipId id) const {
  return id > 0 && id <= static_cast<int>(clips_.size()) ? clips_[id - 1].plays : 0;
}

std::string_view AudioPlayer::ClipPath(ClipId id) const {
  if (id <= 0 || id > static_cast<int>(clips_.size())) return {};
  return clips_[id - 1].path;
}

}  // namespace arena
