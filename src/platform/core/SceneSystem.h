#pragma once
// A subsystem of the engine that the scene runs at a fixed phase of each frame
// (pointer routing, tweens, animators, physics). Systems are created on first
// use through Scene::System<T>() and live as long as the scene.
namespace arena {

class GameObject;
class Scene;

enum class FramePhase {
  Input,        // before any component runs: pointer and key events
  AfterUpdate,  // after every Update and the delays: tweens, animators
  Physics,      // the fixed-step world and its callbacks
  Late,         // after physics, before removals
};

class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  /// Read once, when the system is made: a system keeps its phase and order.
  virtual FramePhase Phase() const = 0;
  /// Lower runs first within one phase.
  virtual int Order() const { return 0; }
  virtual void Run(Scene& scene) = 0;
  /// The object is about to be deleted (end of frame, or the scene closing).
  virtual void OnObjectRemoved(GameObject& /*object*/) {}
};

}  // namespace arena
