// The window's sound and its time out of sight: clips loaded once for the scene's one-shots,
// the music asked for (which in a page may arrive after the first frame), and the hidden
// window that pauses the match and holds every sound until it is shown again.
#include <filesystem>

#include "app/WindowLoop.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/AppEvents.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace arena {

int WindowLoop::ClipFor(const AudioClip& clip) {
  auto it = clips_.find(&clip);
  if (it != clips_.end()) return it->second;
  ClipId id = audio_->Load(clip.file.string());
  clips_.emplace(&clip, id);
  return id;
}

void WindowLoop::ApplyMusic() {
  const AudioClip* clip = wantedMusic_;
  if (!clip || wantedMusicVolume_ <= 0.f) return audio_->StopMusic();
  audio_->SetMusicVolume(wantedMusicVolume_);
  if (audio_->MusicPath() == clip->file.string()) return;
  std::error_code ec;
  if (options_.musicArrivesLater && !std::filesystem::exists(clip->file, ec)) {
    Log::Info("Music: " + clip->name + " starts once its file has arrived");
    return;
  }
  audio_->PlayMusic(clip->file.string(), true);
}

void WindowLoop::MusicArrived() { ApplyMusic(); }

bool WindowLoop::SoundOpening() const { return audio_ && audio_->Opening(); }

void WindowLoop::SetHidden(bool hidden) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  drawDue_ = true;
  if (hidden) {
    input_.ReleaseAll();
    RememberWindowState();
    // Saves the store and pauses a running match (GamePause listens), then silence.
    scene_.System<AppEvents>().Raise(AppEvent::Hidden);
    audio_->Suspend(true);
    Log::Info("Window: out of sight, sound held");
  } else {
    audio_->Suspend(false);
    scene_.System<AppEvents>().Raise(AppEvent::Shown);
    Log::Info("Window: in sight again, sound back");
  }
}

}  // namespace arena
