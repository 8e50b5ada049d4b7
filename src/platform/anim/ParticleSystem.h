#pragma once
#include "platform/core/Component.h"
#include "platform/core/Resources.h"

namespace arena {

/// A simple emitter of sprite particles that fly out and fade (arrival sparks, hits).
class ParticleSystem : public Component {
  ARENA_COMPONENT(ParticleSystem)
 public:
  const Sprite* sprite = nullptr;
  Color startColor = Color::White();
  /// Particles per second while it runs; `burst` more at the start.
  float rate = 30.f;
  int burst = 12;
  float lifetime = 0.6f;
  float speed = 3.f;
  /// World size of one particle.
  float size = 0.25f;
  /// Seconds it keeps emitting after its first run; the object's timed removal ends it.
  float duration = 0.5f;
  int sortingOrder = 20;
};

}  // namespace arena
