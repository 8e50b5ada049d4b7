#include "platform/core/GameObject.h"

#include <atomic>

#include "platform/core/Scene.h"

namespace arena {

GameObject::GameObject(Scene& scene, std::string name_, uint64_t id)
    : name(std::move(name_)), scene_(&scene), id_(id), transform_(*this) {}

GameObject::~GameObject() {
  // Components go first, in reverse order, while the object is still whole.
  while (!components_.empty()) components_.pop_back();
}

void GameObject::RefreshShown() {
  const Transform* parent = transform_.parent();
  const bool was = shown_;
  shown_ = active_ && (!parent || parent->gameObject().shown_);
  if (shown_ && !was) scene_->Relist(*this);
  for (Transform* child : transform_.children()) child->gameObject().RefreshShown();
}

void GameObject::CollectActivation(bool before, std::vector<std::pair<GameObject*, bool>>& out) {
  out.emplace_back(this, before);
  for (Transform* child : transform_.children()) {
    GameObject& c = child->gameObject();
    c.CollectActivation(before && c.active_, out);
  }
}

void GameObject::SetActive(bool active) {
  if (active == active_) return;
  if (transform_.uiLayout_) transform_.UiLayoutChanged();  // a widget shown or hidden
  std::vector<std::pair<GameObject*, bool>> subtree;
  CollectActivation(activeInHierarchy(), subtree);
  active_ = active;
  RefreshShown();
  for (auto& [obj, wasActive] : subtree) {
    bool now = obj->activeInHierarchy();
    if (now == wasActive) continue;
    for (auto& c : obj->components_) {
      if (!c->awoken_) continue;
      if (now)
        c->OnEnable();
      else
        c->OnDisable();
    }
  }
}

void GameObject::LaidOutByUi() {
  transform_.uiLayout_ = true;
  transform_.UiLayoutChanged();
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  scene_->pendingAwake_.push_back(c.get());
  components_.push_back(std::move(c));
}

ComponentTypeId NextComponentTypeId() {
  static std::atomic<ComponentTypeId> next{1};  // 0: not made through AddComponent
  return next++;
}

Component* GameObject::FindComponent(std::string_view typeName) const {
  for (const auto& c : components_)
    if (c->TypeName() == typeName) return c.get();
  return nullptr;
}

}  // namespace arena
