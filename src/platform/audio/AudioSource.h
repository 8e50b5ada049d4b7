#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Resources.h"

namespace arena {

/// Plays one-shot clips; several may overlap. Without a sound device it stays
/// silent but still counts what it was asked to play (tests read the count).
class AudioSource : public Component {
  ARENA_COMPONENT(AudioSource)
 public:
  float volume = 1.f;
  void PlayOneShot(const AudioClip* clip);
  int oneShotsPlayed = 0;
  /// Set by the sound layer when a device is open; null plays nothing.
  static inline std::function<void(const AudioClip&, float volume)> backend;
  /// Streams `clip` on repeat at `volume` (null or 0: no music); set with `backend`.
  static inline std::function<void(const AudioClip* clip, float volume)> musicBackend;
};

}  // namespace arena
