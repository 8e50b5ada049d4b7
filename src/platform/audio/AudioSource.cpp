#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioMix.h"
#include "platform/core/FieldTableBuilder.h"
#include "platform/core/Scene.h"

namespace arena {

const FieldTable& AudioSource::Fields() const {
  static const FieldTable t = FieldTable::Of<AudioSource>()
                                  .Field("volume", &AudioSource::volume)
                                  .Field("oneShotsPlayed", &AudioSource::oneShotsPlayed);
  return t;
}

void AudioSource::PlayOneShot(const AudioClip* clip) {
  if (!clip) return;
  ++oneShotsPlayed;
  const float mix = scene().System<AudioMix>().Sound();
  if (backend && mix > 0.f) backend(*clip, volume * mix);
}

}  // namespace arena
