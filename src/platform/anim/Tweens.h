#pragma once
// Tweens over tweeny: turns, spins and fades on scaled time, each bound to the
// object it moves and dropped when that object is removed. Reach it through
// scene.System<Tweens>(). A tween captures its start value when it is made and
// first moves on the next frame (like a delay); several may drive one transform,
// and the one started last writes last. Easing is linear, and every value is the one
// tweeny's tween would give, bit for bit, worked out here without its per-call costs.
#include <cstdint>
#include <memory>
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
  /// round on each axis (never more than half a turn), landing on `euler` exactly.
  uint64_t RotateTo(Transform& t, Vec3 euler, float seconds);
  /// Turns by `delta` degrees relative to now, beyond 360° if asked.
  uint64_t RotateBy(Transform& t, Vec3 delta, float seconds);
  /// Fades the text colour's alpha to `alpha`.
  uint64_t FadeTo(Text& text, float alpha, float seconds);
  /// Fades through (alpha, seconds) steps one after another, as one sequence.
  uint64_t FadeSequence(Text& text, std::vector<std::pair<float, float>> steps);
  /// Stops a tween where it is; unknown or finished ids are ignored. An older turn of
  /// the same length on the same transform, which this one wrote over, stays ended.
  void Kill(uint64_t id);
  size_t ActiveCount() const;

 private:
  struct Impl;
  uint64_t AddTurn(Transform& t, Vec3 from, Vec3 to, Vec3 land, float seconds);
  Scene& scene_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace arena
