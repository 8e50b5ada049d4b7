#pragma once
// Tweens over tweeny: turns, spins and fades on scaled time, each bound to the
// object it moves and dropped when that object is removed. Reach it through
// scene.System<Tweens>().
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/SceneSystem.h"

namespace arena {

class Scene;
class Transform;
class Text;

class Tweens : public SceneSystem {
 public:
  explicit Tweens(Scene& scene);
  ~Tweens() override;
  FramePhase Phase() const override { return FramePhase::AfterUpdate; }
  void Run(Scene& scene) override;
  void OnObjectRemoved(GameObject& object) override;

  /// Turns the local rotation to `euler` degrees over `seconds`, the shorter way
  /// round on each axis; earlier turns on the same transform keep running.
  uint64_t RotateTo(Transform& t, Vec3 euler, float seconds);
  /// Turns by `delta` degrees relative to now, beyond 360° if asked.
  uint64_t RotateBy(Transform& t, Vec3 delta, float seconds);
  /// Fades the text colour's alpha to `alpha`.
  uint64_t FadeTo(Text& text, float alpha, float seconds);
  /// Fades through (alpha, seconds) steps one after another, as one sequence.
  uint64_t FadeSequence(Text& text, std::vector<std::pair<float, float>> steps);
  void Kill(uint64_t id);
  size_t ActiveCount() const;

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace arena
