#pragma once
// Fists find their victims by asking the physics which bodies their circle covers,
// once a frame after the physics step, while they are armed. Resting fists are not
// in the physics at all, so a crowd pays nothing for them, and an opponent already
// pressed against a fist when it is armed is hit like one the punch reaches.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/SceneSystem.h"

namespace arena {

class GameObject;
class PhysicsSystem;
class PunchPlayerOffline;
class PunchEnemy;

class FistReach : public SceneSystem {
 public:
  explicit FistReach(Scene&) {}
  FramePhase Phase() const override { return FramePhase::Late; }
  void Run(Scene& scene) override;

  // The fist components register themselves; nothing else calls these.
  void Add(PunchPlayerOffline& fist) { player_.push_back(&fist); }
  void Add(PunchEnemy& fist) { bots_.push_back(&fist); }
  void Remove(PunchPlayerOffline& fist);
  void Remove(PunchEnemy& fist);
  /// The fighters (the objects of the player's fighter and of the bots): the only ones a
  /// fist's hit rules act on. Their components register them while they live.
  void AddFighter(GameObject& fighter) {
    fighters_.push_back(&fighter);
    boxes_.emplace_back();
  }
  void RemoveFighter(GameObject& fighter);
  const std::vector<GameObject*>& fighters() const { return fighters_; }
  /// Whether a shown fighter that `mayHit` accepts may have a solid shape near the circle
  /// (world units), as the bodies stand after this frame's step: the physics' query can
  /// find such fighters only. Each fighter's box is measured at most once a run. A crowd is
  /// always "may": the query's tree finds the few near a fist sooner than a look at each
  /// fighter would, for every armed fist.
  template <class MayHit>
  bool AnyNear(Vec2 centre, float radius, MayHit&& mayHit) {
    if (fighters_.size() > kMostLookedAt) return true;
    // Box2D counts shapes a hair apart (ten float epsilons, and its rounding) as touching:
    // the circle's box is grown well past that.
    const float m = radius + 0.01f + 1e-4f * (Abs(centre.x) + Abs(centre.y) + radius);
    for (std::size_t i = 0; i < fighters_.size(); ++i)
      if (mayHit(*fighters_[i]) &&
          Meets(i, {centre.x - m, centre.y - m}, {centre.x + m, centre.y + m}))
        return true;
    return false;
  }
  /// How many armed fists asked the physics in the last run.
  std::size_t askedLastRun() const { return asked_; }
  std::size_t fists() const { return player_.size() + bots_.size(); }

 private:
  std::vector<PunchPlayerOffline*> player_;
  std::vector<PunchEnemy*> bots_;
  /// Above this many fighters the query is asked without a look (about where a look at each
  /// costs as much as the query: a tree of food, walls and fighters, ~2,000 instructions).
  static constexpr std::size_t kMostLookedAt = 24;
  static float Abs(float v) { return v < 0.f ? -v : v; }
  /// Whether fighter i is shown and its solid box meets lo..hi.
  bool Meets(std::size_t i, Vec2 lo, Vec2 hi);
  struct Box {
    Vec2 lo, hi;
    bool solid = false;     // it has solid shapes
    std::uint64_t run = 0;  // the run it was measured in
  };
  std::vector<GameObject*> fighters_;
  std::vector<Box> boxes_;  // beside fighters_
  PhysicsSystem* physics_ = nullptr;
  std::uint64_t run_ = 0;
  std::size_t asked_ = 0;
};

}  // namespace arena
