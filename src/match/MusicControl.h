#pragma once
// Music: the sound holder's home tune while the menu shows, its match tune while the match's
// controls show, at the player's music loudness. Asks the sound layer only when the tune or
// its loudness changes.
#include <string>

#include "platform/core/Component.h"

namespace arena {

struct AudioClip;

class MusicControl : public Component {
  ARENA_COMPONENT(MusicControl)
 public:
  /// The tune playing now ("" for none), for scenario checks.
  std::string track;
  float loudness = 0.f;

  void Update() override;
  ~MusicControl() override;

 private:
  const AudioClip* playing_ = nullptr;
};

}  // namespace arena
