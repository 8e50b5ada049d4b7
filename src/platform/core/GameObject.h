#pragma once
// An object of the scene: a name, a tag, an active flag, a transform and its
// components. The scene owns every object; see Component.h for the lifecycle.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace arena {

class Scene;

class GameObject {
 public:
  GameObject(Scene& scene, std::string name, uint64_t id);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag;
  /// Kept when the scene loads another scene (ad manager, channel bridge).
  bool dontDestroyOnLoad = false;

  uint64_t id() const { return id_; }
  Scene& scene() const { return *scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return active_; }
  /// Shown: this object and all its parents active. Kept up to date on every
  /// SetActive and re-parenting, so asking costs nothing.
  bool activeInHierarchy() const { return shown_; }
  /// Shows or hides the object and its children (OnEnable / OnDisable follow).
  void SetActive(bool active);
  /// Marked for removal at the end of this frame.
  bool destroyed() const { return destroyed_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    // A component that keeps Component's empty Update is left out of the update pass.
    c->updates_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    c->typeId_ = ComponentTypeOf<T>();
    if constexpr (T::kLaidOutByUi) LaidOutByUi();
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  /// Finds a component by its own class: components never derive from one another.
  template <class T>
  T* GetComponent() const {
    static_assert(!std::is_same_v<std::remove_cv_t<T>, Component>, "ask for a component class");
    const ComponentTypeId id = ComponentTypeOf<std::remove_cv_t<T>>();
    for (const auto& c : components_)
      if (c->typeId_ == id) return static_cast<T*>(c.get());
    return nullptr;
  }
  /// Depth-first, this object first; hidden objects are searched too.
  template <class T>
  T* GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (auto* t = child->gameObject().GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  Component* FindComponent(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  void Attach(std::unique_ptr<Component> c);
  /// A rectangle joined: the UI lays this object out from now on.
  void LaidOutByUi();
  void CollectActivation(bool before, std::vector<std::pair<GameObject*, bool>>& out);
  friend class Transform;
  /// Recomputes the shown flag of this object and its children from the parent's.
  void RefreshShown();

  Scene* scene_;
  uint64_t id_;
  bool active_ = true;
  bool destroyed_ = false;
  bool shown_ = true;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace arena
