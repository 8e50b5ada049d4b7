#pragma once
// How a made effect moves while it lives: it grows from one scale to another, spins, rises
// and fades out at the end, all on scaled time (a paused match holds it). The effect's own
// timed removal (AutoDestroyGameOBJ) ends it. Nothing here draws a random number: the
// match's stream stays the match's.
#include <vector>

#include "platform/core/Component.h"

namespace arena {

class SpriteRenderer;
class Text;

class EfectMotion : public Component {
  ARENA_COMPONENT(EfectMotion)
 public:
  /// Seconds from start to the end of the fade.
  float life = 0.5f;
  /// Local scale at the start, and after `growSeconds`.
  float startScale = 1.f;
  float endScale = 1.f;
  float growSeconds = 0.2f;
  /// Degrees a second about z, on the object's own rotation.
  float spin = 0.f;
  /// World units a second up the screen.
  float rise = 0.f;
  /// The fraction of `life` after which the effect fades to nothing.
  float fadeFrom = 0.6f;

  void Start() override;
  void Update() override;
  float age() const { return age_; }

 private:
  void Apply();
  float age_ = 0.f;
  std::vector<SpriteRenderer*> sprites_;
  std::vector<float> spriteAlpha_;
  std::vector<Text*> texts_;
  std::vector<float> textAlpha_;
};

}  // namespace arena
