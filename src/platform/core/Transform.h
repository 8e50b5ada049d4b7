#pragma once
// Position, scale and rotation of an object relative to its parent. The game is
// 2D: rotation turns about z; x and y Euler angles are kept but not applied.
#include <vector>

#include "platform/core/Math.h"

namespace arena {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vec3 localPosition;
  Vec3 localScale{1, 1, 1};
  /// Degrees; only z turns the object.
  Vec3 localEulerAngles;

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
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace arena
