#pragma once
// The one base class of every component, the game's and the platform's.
//
// Lifecycle contract (the engine calls these; nothing else does):
//  - Awake: once, right after the object tree that holds the component has been
//    built and its scene values set (a template instantiation or the authored scene).
//  - OnEnable / OnDisable: when the object becomes shown / hidden in the hierarchy;
//    OnEnable also follows Awake for an object that starts shown.
//  - Start (the first run): once, before the component's first Update, at the
//    start of the first frame in which its object is shown. Objects made during
//    a frame start on the next one.
//  - Update: every frame while the object is shown and the component enabled.
//  - OnTriggerEnter2D / OnCollisionEnter2D: after the physics step, once per entry,
//    with the other object.
//  - OnAnimationEvent: an animation clip of this object's animator fired an event.
// Removing an object (Scene::Destroy) takes effect at the end of the frame, after
// the physics step; its children, pending delays and tweens go with it.
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/core/Fields.h"
#include "platform/core/Math.h"

namespace arena {

class GameObject;
class Transform;
class Scene;
struct Time;

/// A number per component class, drawn the first time the class is asked for; finding a
/// component compares these instead of asking the run-time type system.
using ComponentTypeId = uint32_t;
ComponentTypeId NextComponentTypeId();
template <class T>
ComponentTypeId ComponentTypeOf() {
  static const ComponentTypeId id = NextComponentTypeId();
  return id;
}

/// Declares the type name and field table of a component class.
#define ARENA_COMPONENT(Type)                                      \
 public:                                                           \
  static constexpr std::string_view kTypeName = #Type;             \
  std::string_view TypeName() const override { return kTypeName; } \
  const ::arena::FieldTable& Fields() const override;              \
                                                                   \
 private:

class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  /// Whether the UI lays out the object that holds one (RectTransform says yes).
  static constexpr bool kLaidOutByUi = false;

  virtual std::string_view TypeName() const = 0;
  virtual const FieldTable& Fields() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnTriggerEnter2D(GameObject& /*other*/) {}
  virtual void OnCollisionEnter2D(GameObject& /*other*/) {}
  virtual void OnAnimationEvent(std::string_view /*name*/) {}

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Scene& scene() const;
  const Time& time() const;

  /// Runs `then` after `seconds` of scaled time; dropped if the object is removed first.
  uint64_t Delay(float seconds, std::function<void()> then);
  void CancelDelay(uint64_t id);

  template <class T>
  T* GetComponent() const;

  bool enabled = true;
  bool started() const { return started_; }
  /// The number of this component's own class (see ComponentTypeOf).
  ComponentTypeId typeId() const { return typeId_; }
  /// This component as a T when T is its own class, else null.
  template <class T>
  T* As() {
    return typeId_ == ComponentTypeOf<T>() ? static_cast<T*>(this) : nullptr;
  }
  template <class T>
  const T* As() const {
    return typeId_ == ComponentTypeOf<T>() ? static_cast<const T*>(this) : nullptr;
  }

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner_ = nullptr;
  ComponentTypeId typeId_ = 0;  // set by GameObject::AddComponent
  bool awoken_ = false;
  bool started_ = false;
  bool updates_ = true;  // overrides Update; set by GameObject::AddComponent
  // Waiting for its first run: the place in the start order (from 1, given at Awake),
  // and whether it is in the scene's start list. One on a hidden object leaves the
  // list and comes back in its place when the object is shown.
  uint64_t startOrder_ = 0;
  bool listed_ = false;
};

}  // namespace arena
