#include "platform/audio/AudioSource.h"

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
  if (backend) backend(*clip, volume);
}

}  // namespace arena
