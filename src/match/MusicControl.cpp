#include "match/MusicControl.h"

#include "match/AutoAddEnemy.h"
#include "match/SoundManager.h"
#include "platform/audio/AudioMix.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FieldTableBuilder.h"
#include "platform/core/Scene.h"

namespace arena {

const FieldTable& MusicControl::Fields() const {
  static const FieldTable t = FieldTable::Of<MusicControl>()
                                  .Field("track", &MusicControl::track)
                                  .Field("loudness", &MusicControl::loudness);
  return t;
}

void MusicControl::Update() {
  SoundManager* sounds = SoundManager::Instance;
  AutoAddEnemy* spawner = AutoAddEnemy::Instance;
  if (!sounds || !spawner) return;
  const bool inMatch = spawner->CanvastControl && spawner->CanvastControl->activeInHierarchy();
  const float want = scene().System<AudioMix>().Music();
  const AudioClip* clip =
      want > 0.f ? (inMatch ? sounds->AudMusicPlay : sounds->AudMusicHome) : nullptr;
  if (clip == playing_ && want == loudness) return;
  playing_ = clip;
  loudness = want;
  track = clip ? clip->name : "";
  if (AudioSource::musicBackend) AudioSource::musicBackend(clip, want);
}

MusicControl::~MusicControl() {
  if (playing_ && AudioSource::musicBackend) AudioSource::musicBackend(nullptr, 0.f);
}

}  // namespace arena
