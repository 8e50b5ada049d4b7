#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace arena {

/// Holds the one audio source and the clips that fights and buttons play.
class SoundManager : public Component {
  ARENA_COMPONENT(SoundManager)
 public:
  static inline SoundManager* Instance = nullptr;
  AudioSource* AudioControl = nullptr;
  const AudioClip* AudClick = nullptr;
  const AudioClip* AudHit = nullptr;
  const AudioClip* AudMusicHome = nullptr;
  const AudioClip* AudMusicPlay = nullptr;
  const AudioClip* AudPunch = nullptr;
  const AudioClip* AudDie = nullptr;

  void Awake() override;
  ~SoundManager() override;
  /// Plays the clip once on AudioControl; clips overlap.
  void PlayAudio(const AudioClip* clip);
};

}  // namespace arena
