#include "match/SoundManager.h"

namespace arena {

const FieldTable& SoundManager::Fields() const {
  static const FieldTable t = FieldTable::Of<SoundManager>()
                                  .Field("AudioControl", &SoundManager::AudioControl)
                                  .Field("AudClick", &SoundManager::AudClick)
                                  .Field("AudHit", &SoundManager::AudHit)
                                  .Field("AudMusicHome", &SoundManager::AudMusicHome)
                                  .Field("AudMusicPlay", &SoundManager::AudMusicPlay)
                                  .Field("AudPunch", &SoundManager::AudPunch)
                                  .Field("AudDie", &SoundManager::AudDie);
  return t;
}

void SoundManager::Awake() { Instance = this; }

SoundManager::~SoundManager() {
  if (Instance == this) Instance = nullptr;
}

void SoundManager::PlayAudio(const AudioClip* clip) {
  if (AudioControl) AudioControl->PlayOneShot(clip);
}

}  // namespace arena
