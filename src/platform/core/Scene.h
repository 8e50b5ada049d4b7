#pragma once
// The scene owns every object, the clock, the random generator, the settings
// store and the resources, and runs one frame at a time (Tick). One frame:
// input systems, first runs, every Update, delays, after-update systems
// (tweens, animators), physics with its callbacks, late systems, removals.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/ChildRemoval.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"

namespace arena {

struct SceneConfig {
  uint64_t seed = 1;
  /// Folder of the settings file; empty keeps the store in memory only.
  std::filesystem::path dataDir;
  std::filesystem::path assetsDir = Resources::DefaultRoot();
  /// Window size in pixels; the UI is laid out at the design size scaled to fit.
  float screenWidth = 1280, screenHeight = 720;
};

class Scene {
 public:
  explicit Scene(SceneConfig config = {});
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  /// Builds the template, places it at the world position under `parent`
  /// (keeping that world position) and wakes its components.
  GameObject& Instantiate(const Prefab& prefab, Vec3 position, Transform* parent = nullptr);
  /// Keeps a template alive for the scene's lifetime and returns it.
  const Prefab& AddPrefab(std::string name, std::function<GameObject&(Scene&)> build);
  /// Marks the object and its children for removal at the end of the frame.
  void Destroy(GameObject& object);

  /// Wakes every component added since the last call (the authored scene calls
  /// this once it is built; Instantiate and Tick call it too).
  void AwakePending();
  /// One frame of `dt` unscaled seconds.
  void Tick(float dt);

  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  /// By unique name, or a path of names from the top ("Canvas/txtLevel").
  GameObject* Find(std::string_view nameOrPath) const;
  /// How many live objects carry this name (the runner refuses ambiguous names).
  int CountNamed(std::string_view name) const;
  /// As Find, and whether a second live object carries the same plain name (always
  /// false for a path): one pass, which stops at the second.
  GameObject* FindOnly(std::string_view nameOrPath, bool* another) const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  /// Live objects without a parent, in creation order.
  std::vector<GameObject*> Roots() const;

  template <class T>
  T& System() {
    const std::size_t slot = SystemSlot<T>();
    if (slot < systemsBySlot_.size() && systemsBySlot_[slot])
      return static_cast<T&>(*systemsBySlot_[slot]);
    auto sys = std::make_unique<T>(*this);
    T& ref = *sys;
    AddSystem(slot, std::move(sys));
    return ref;
  }
  template <class T>
  T* FindSystem() const {
    const std::size_t slot = SystemSlot<T>();
    return slot < systemsBySlot_.size() ? static_cast<T*>(systemsBySlot_[slot]) : nullptr;
  }

  uint64_t AddDelay(Component& owner, float seconds, std::function<void()> then);
  void CancelDelay(uint64_t id);
  size_t PendingDelays() const { return delays_.size(); }

  Time time;
  Random random;
  Settings settings;
  Resources resources;
  const SceneConfig& config() const { return config_; }
  /// Counts changes to what the UI lays out (a rectangle moved, resized, shown, hidden or
  /// removed): while it stands still the UI reuses its last layout and draw order.
  uint64_t uiLayoutVersion() const { return uiLayoutVersion_; }
  /// A change of the whole UI, not of one tree of it: every canvas is laid out again. A
  /// change inside one tree goes through Transform::UiLayoutChanged, which stamps its top.
  void UiLayoutChanged() { uiWholeVersion_ = ++uiLayoutVersion_; }
  /// The last change that was not tied to one UI tree.
  uint64_t uiWholeVersion() const { return uiWholeVersion_; }
  void SetScreenSize(float w, float h) {
    config_.screenWidth = w;
    config_.screenHeight = h;
  }

 private:
  friend class GameObject;
  friend class Transform;
  struct PendingDelay {
    uint64_t id;
    Component* owner;
    double remaining;
    std::function<void()> then;
    int64_t startFrame;
  };

  // Every system type gets a small number of its own the first time it is asked for, so
  // finding a scene's system is an index, not a hash of the type's name: components ask
  // for theirs many times a frame.
  static std::size_t NextSystemSlot();
  template <class T>
  static std::size_t SystemSlot() {
    static const std::size_t slot = NextSystemSlot();
    return slot;
  }
  void AddSystem(std::size_t slot, std::unique_ptr<SceneSystem> sys);
  void RunPhase(FramePhase phase);
  void StartPending();
  void UpdateAll();
  void RunDelays();
  void FlushRemovals();
  /// Takes `going` (sorted here) out of a list kept in start order, keeping the order.
  static void DropListed(std::vector<Component*>& list, std::vector<Component*>& going);
  void MarkDestroyed(GameObject& o);
  /// The object was just shown: its components still waiting to start go back in
  /// the start list.
  void Relist(GameObject& o);

  SceneConfig config_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> pendingAwake_;
  std::vector<Component*> awakeSpare_;  // AwakePending's batch buffer between calls
  /// Woken components that have not had their first run yet, in waking order: a
  /// frame looks at these instead of every component.
  std::vector<Component*> pendingStart_;  // in start order
  uint64_t nextStartOrder_ = 1;
  // While StartPending walks the list: where it is and where it stops, so a Start
  // that shows an object lists its components as if they had never left.
  bool starting_ = false;
  size_t startAt_ = 0;
  size_t startEnd_ = 0;
  /// Woken components with an Update of their own, in waking order: the order of
  /// updates.
  std::vector<Component*> updateOrder_;
  bool anyDestroyed_ = false;
  /// Objects marked for removal since the last flush, each once.
  std::vector<GameObject*> marked_;
  std::vector<GameObject*> dying_;      // the flush's share of marked_, buffer kept
  std::vector<Component*> dyingParts_;  // reused by FlushRemovals
  std::vector<std::pair<Transform*, Transform*>> unlinked_;  // (parent, child), likewise
  ChildRemoval childRemoval_;  // drops a flush's children from each parent that stays
  uint64_t nextObjectId_ = 1;
  uint64_t uiLayoutVersion_ = 0;
  uint64_t uiWholeVersion_ = 0;
  uint64_t nextDelayId_ = 1;
  std::vector<PendingDelay> delays_;
  std::vector<std::unique_ptr<SceneSystem>> systems_;  // by phase, then order
  std::vector<FramePhase> systemPhases_;               // each one's phase, same index
  std::vector<SceneSystem*> systemsBySlot_;            // by SystemSlot; null where not made
  std::vector<std::unique_ptr<Prefab>> prefabs_;
};

}  // namespace arena
