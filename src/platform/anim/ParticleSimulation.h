#pragma once
// Moves, fades, ages and emits the particles of every shown emitter after the
// frame's updates, on scaled time (a paused frame changes nothing). Directions come
// from the scene's seeded random draws, so a seed replays the same sparks.
#include <vector>

#include "platform/core/SceneSystem.h"

namespace arena {

class ParticleSystem;
class Random;

class ParticleSimulation : public SceneSystem {
 public:
  explicit ParticleSimulation(Scene& /*scene*/) {}
  FramePhase Phase() const override { return FramePhase::AfterUpdate; }
  /// After tweens and animators, so sparks start where their object ends the frame.
  int Order() const override { return 20; }
  void Run(Scene& scene) override;

  void Register(ParticleSystem& emitter);
  void Unregister(ParticleSystem& emitter);
  /// Every emitter of the scene, shown or not, in creation order (for the render pass).
  const std::vector<ParticleSystem*>& emitters() const { return emitters_; }

 private:
  void Simulate(ParticleSystem& e, double dt, Random& random);
  void Emit(ParticleSystem& e, int count, Random& random);
  std::vector<ParticleSystem*> emitters_;
};

}  // namespace arena
