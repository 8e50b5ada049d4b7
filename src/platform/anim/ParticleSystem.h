#pragma once
// A simple emitter of sprite particles that fly out and fade (arrival sparks, hits).
// It starts on its first run: `burst` particles at once, then `rate` a second for
// `duration` seconds, each flying a random way at `speed` for `lifetime` seconds
// while its alpha fades to 0. Particles live in world space in a pool sized once
// when it plays, so a running emitter never allocates. ParticleSimulation moves
// them on scaled time; the render pass reads particles().
#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Resources.h"

namespace arena {

struct Particle {
  /// World position.
  Vec3 position;
  /// World size of its sprite.
  float size = 0;
  /// The emitter's start colour with the faded alpha.
  Color color;
  Vec3 velocity;
  float age = 0, lifetime = 0;
};

class ParticleSystem : public Component {
  ARENA_COMPONENT(ParticleSystem)
 public:
  ~ParticleSystem() override;

  const Sprite* sprite = nullptr;
  Color startColor = Color::White();
  /// Particles per second while it runs; `burst` more at the start.
  float rate = 30.f;
  int burst = 12;
  /// Seconds each particle lives.
  float lifetime = 0.6f;
  /// World units per second.
  float speed = 3.f;
  /// World size of one particle.
  float size = 0.25f;
  /// Seconds it keeps emitting after its first run; the object's timed removal ends it.
  float duration = 0.5f;
  int sortingOrder = 20;

  void Awake() override;
  void Start() override;
  /// Shown again: plays from the start, as a freshly made effect would.
  void OnEnable() override;
  /// Hidden: its particles vanish with it.
  void OnDisable() override;

  /// Starts emitting from the beginning (burst, then the rate); live particles stay.
  void Play();
  void Clear() { pool_.clear(); }
  /// Live particles, for drawing.
  std::span<const Particle> particles() const { return pool_; }
  bool emitting() const { return playing_; }

 private:
  friend class ParticleSimulation;
  std::vector<Particle> pool_;
  size_t capacity_ = 0;
  double elapsed_ = 0;
  /// Fractional particles owed by the rate, carried between frames.
  double owed_ = 0;
  bool burstDue_ = false;
  bool playing_ = false;
};

}  // namespace arena
