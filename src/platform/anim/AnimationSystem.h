#pragma once
// Plays every animator after the frame's updates: advances its clip on scaled time,
// fires the events the clip time passed (once per pass, an event at the very end
// when the clip reaches it), then poses the keyed children. A paused frame (time
// scale 0) moves and fires nothing. Controllers are read from disk once per scene.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/SceneSystem.h"

namespace arena {

class Animator;
struct AnimatorController;
struct AnimClip;
class Transform;

class AnimationSystem : public SceneSystem {
 public:
  explicit AnimationSystem(Scene& scene);
  ~AnimationSystem() override;
  FramePhase Phase() const override { return FramePhase::AfterUpdate; }
  /// After the tweens: a clip's pose is the last word on a keyed child.
  int Order() const override { return 10; }
  void Run(Scene& scene) override;
  void OnObjectRemoved(GameObject& object) override;

  void Register(Animator& animator);
  void Unregister(Animator& animator);
  /// The controller at `path` (under assets/, no extension), or null for a missing or
  /// bad file, which is logged once; later calls never touch the disk again.
  const AnimatorController* Load(std::string_view path);

 private:
  void Step(Animator& a, double dt);
  /// False when an event handler switched the state, which ends this clip's frame.
  bool FireEvents(Animator& a, const AnimClip& clip, double from, double to, bool fromIncluded);
  void Bind(Animator& a);
  void Pose(Animator& a);
  /// Forgets the targets `a` holds in the count below.
  void Unbind(Animator& a);

  Scene& scene_;
  std::vector<Animator*> animators_;
  /// How many bound animator targets each object's transform is: a removed object that
  /// is none needs no walk over the animators. Keyed by address only, never followed, so
  /// a scene closing in any order can still forget its targets.
  std::unordered_map<const Transform*, int> targetUses_;
  std::unordered_map<std::string, std::unique_ptr<AnimatorController>> controllers_;
};

}  // namespace arena
