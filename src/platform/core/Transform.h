#pragma once
// Position, scale and rotation of an object relative to its parent. The game is
// 2D: rotation turns about z; x and y Euler angles are kept but not applied.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace arena {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  // Read here; written only through the setters below, which mark the change.
  const Vec3& localPosition = localPosition_;
  const Vec3& localScale = localScale_;
  /// Degrees; only z turns the object.
  const Vec3& localEulerAngles = localEulerAngles_;
  void SetLocalPosition(Vec3 local);
  void SetLocalScale(Vec3 local);
  void SetLocalEulerAngles(Vec3 local);

  /// Placed, turned, scaled or re-parented (itself or any parent) since the mark was last
  /// cleared. Physics clears it on what it follows, so a resting collider costs a glance.
  bool changed() const { return changed_; }
  void ClearChanged() const;
  /// Laid out by the UI (it carries a RectTransform): a move, a resize or re-parenting
  /// also counts as a change of the UI's layout (Scene::UiLayoutChanged).
  bool laidOutByUi() const { return uiLayout_; }
  /// Counts a change of the UI's layout in the tree this lies in: the scene's
  /// uiLayoutVersion moves on, and the top of the tree (the first transform up the chain
  /// whose parent is not laid out by the UI: a canvas's) keeps that version.
  void UiLayoutChanged() const;
  /// For the top of a UI tree: the scene's uiLayoutVersion at the last change inside it.
  /// The UI reuses a canvas's layout while this stands.
  uint64_t uiTreeVersion() const { return uiTreeVersion_; }
  /// For a child of a UI tree's top: the version at the last change in its branch; for the
  /// top itself: at the last change of the top's own place or rectangle. A change deep in
  /// one branch (the joystick's knob) leaves the other branches' layouts standing.
  uint64_t uiBranchVersion() const { return uiBranchVersion_; }
  /// Physics waits for a resting collider's next move rather than looking at it every
  /// frame: the first mark after a clear appends `tag` to `list`. One watcher at a time;
  /// Unwatch before the list or the tag goes.
  void Watch(std::vector<void*>* list, void* tag) const {
    watchList_ = list;
    watchTag_ = tag;
  }
  void Unwatch() const { watchList_ = nullptr; }

  GameObject& gameObject() const { return *owner_; }
  Transform* parent() const { return parent_; }
  /// Re-parents; with worldPositionStays the object keeps its world position.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_[static_cast<size_t>(i)]; }
  const std::vector<Transform*>& children() const { return children_; }
  bool IsChildOf(const Transform& other) const;

  Vec3 position() const;
  void SetPosition(Vec3 world);
  /// World rotation in degrees (z is the sum of the chain's z angles).
  Vec3 eulerAngles() const;
  void SetEulerAngles(Vec3 world);
  Vec3 lossyScale() const;
  /// position(), eulerAngles().z and lossyScale() from one walk up the chain.
  struct Placement {
    Vec3 position;
    float angle = 0.f;
    Vec3 scale;
    /// The object's own +y axis in world space, as up() gives it.
    Vec3 up() const;
  };
  Placement placement() const;

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  /// The object's own +y axis in world space.
  Vec3 up() const;

 private:
  friend class GameObject;
  friend class Scene;
  void Detach();
  /// Marks this transform and every one under it: their world places follow it.
  void MarkChanged();
  /// One step up the chain: a point in `t`'s space into its parent's space.
  static Vec3 ToParent(const Transform& t, Vec3 p);
  Vec3 localPosition_;
  Vec3 localScale_{1, 1, 1};
  Vec3 localEulerAngles_;
  mutable bool changed_ = true;
  // This one and everything under it marked: marking it again stops here, so a fighter's
  // rig moved twice a frame is walked once. Clearing a mark below takes it back.
  mutable bool allMarked_ = false;
  bool uiLayout_ = false;  // set by GameObject::AddComponent for a RectTransform
  mutable uint64_t uiTreeVersion_ = 0;
  mutable uint64_t uiBranchVersion_ = 0;
  mutable std::vector<void*>* watchList_ = nullptr;
  mutable void* watchTag_ = nullptr;
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace arena
