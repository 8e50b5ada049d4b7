#pragma once
// Sound effects and music over SDL_mixer. Without a device (headless runs, tests, machines
// with no sound card) the same object plays nothing but still counts what it was asked to
// play, so tests and scenario scripts can check "exactly one click sound".
#include <SDL2/SDL_mixer.h>

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace arena {

/// A loaded clip; 0 is "no clip" (Load never returns it, PlayOneShot ignores it).
using ClipId = int;

class AudioPlayer {
 public:
  static constexpr int kChannels = 16;

  /// `wantDevice` false gives a silent player at once (tests, headless). True tries the real
  /// device, then SDL's dummy driver; if both fail, logs one line and plays silently.
  static std::unique_ptr<AudioPlayer> Open(bool wantDevice);
  /// The same as Open(true), but the device opens on a worker thread, so no frame waits on a
  /// sound server (a failed PulseAudio connection and then ALSA take about a tenth of a
  /// second). Until Poll takes the device the player is silent: it counts plays and keeps
  /// the clips, music, volume and hold asked for, and applies them once the device is open.
  /// Nothing else may start or stop an SDL subsystem while it opens. Where threads are not
  /// to be had (the browser) it opens at once.
  /// With `startNow` false the worker waits for StartOpening (the window starts it after its
  /// first frame, so nothing before that frame shares the processor with opening the device).
  static std::unique_ptr<AudioPlayer> OpenInBackground(bool startNow = true);
  /// Starts the worker of OpenInBackground(false); once only.
  void StartOpening();
  /// Between frames: takes the device once the worker has opened it (or falls back to the
  /// dummy driver). True while it is still opening.
  bool Poll();
  /// Opened in the background and not yet taken by Poll.
  bool Opening() const { return opener_ != nullptr || pending_; }
  ~AudioPlayer();
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  /// True when SDL_mixer is open (possibly on the dummy driver); false for the null player.
  bool HasDevice() const { return open_; }
  /// The SDL audio driver in use, "" for the null player; for the log and diagnostics.
  const std::string& Driver() const { return driver_; }

  /// The clip for `path`, loaded once and cached by path. A missing or unreadable file logs
  /// one line and gives a silent clip whose plays are still counted.
  ClipId Load(const std::string& path);
  /// Plays the clip once on a free channel so repeated hits overlap; with every channel busy
  /// the oldest sound is cut. `volume` is 0..1.
  void PlayOneShot(ClipId clip, float volume = 1.f);

  /// Streams music, replacing what plays; `loop` repeats it forever. False if it cannot load.
  bool PlayMusic(const std::string& path, bool loop);
  void StopMusic();
  /// Loudness of the music, 0..1; kept across tracks.
  void SetMusicVolume(float volume);
  /// Path of the music last started and not stopped, "" if none; for scenario checks.
  const std::string& MusicPath() const { return musicPath_; }

  /// Holds every sound where it is (a hidden window, a tab out of sight) and starts none until
  /// resumed; plays asked for meanwhile are still counted. Music started meanwhile waits too.
  void Suspend(bool suspended);
  bool Suspended() const { return suspended_; }

  /// One-shots asked for since Open, silent ones included.
  int OneShotsPlayed() const { return oneShots_; }
  /// One-shots asked for with this clip.
  int PlayCount(ClipId clip) const;
  /// The path a clip was loaded from ("" for unknown ids).
  std::string_view ClipPath(ClipId clip) const;

 private:
  struct Clip {
    std::string path;
    Mix_Chunk* chunk = nullptr;  // null: silent (null player or unreadable file)
    int plays = 0;
    bool waiting = false;  // asked for while the device was opening: loaded once it is
  };
  AudioPlayer() = default;
  bool OpenDevice(std::string* why);
  /// SDL's audio and the mixer, opened; touches no member, so the worker may run it.
  static bool OpenMixer(std::string* why, std::string* driver);
  /// The device is open: loads the clips and starts the music asked for meanwhile.
  void CatchUp();
  void FallBackToDummy(const std::string& firstWhy);

  bool open_ = false;
  std::string driver_;
  std::vector<Clip> clips_;  // ClipId n is clips_[n - 1]
  std::unordered_map<std::string, ClipId> byPath_;
  std::unordered_map<std::string, Mix_Music*> music_;
  std::string musicPath_;
  float musicVolume_ = 1.f;
  int oneShots_ = 0;
  bool suspended_ = false;
  bool musicLoop_ = true;  // for music asked for while opening
  // The worker opening the device; its results are read only after opened_ says so. An SDL
  // thread, so SDL frees what it keeps per thread (its error text) when the worker ends.
  SDL_Thread* opener_ = nullptr;
  bool pending_ = false;  // to be opened in the background, not started yet
  std::atomic<bool> opened_{false};
  bool openerOk_ = false;
  std::string openerWhy_, openerDriver_;
};

}  // namespace arena
