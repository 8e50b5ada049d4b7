#include "match/SoundManager.h"

#include "controls/ControlLink.h"
#include "fighters/MatchLink.h"
#include "platform/core/FieldTableBuilder.h"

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

void SoundManager::Awake() {
  Instance = this;
  MatchLink::playHit = [this] { PlayAudio(AudHit); };
  ControlLink::playClick = [this] { PlayAudio(AudClick); };
}

SoundManager::~SoundManager() {
  if (Instance == this) {
    Instance = nullptr;
    MatchLink::playHit = nullptr;
    ControlLink::playClick = nullptr;
  }
}

void SoundManager::PlayAudio(const AudioClip* clip) {
  if (AudioControl) AudioControl->PlayOneShot(clip);
}

}  // namespace arena
