// Removal at the end of the frame: marking an object and its children, then one flush
// that tells the systems, drops the objects from every list and frees them.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Scene.h"

namespace arena {

void Scene::MarkDestroyed(GameObject& o) {
  if (!o.destroyed_) marked_.push_back(&o);
  if (!o.destroyed_ && o.transform_.uiLayout_) o.transform_.UiLayoutChanged();  // a widget goes
  o.destroyed_ = true;
  for (Transform* child : o.transform().children()) MarkDestroyed(child->gameObject());
}

void Scene::Destroy(GameObject& object) {
  MarkDestroyed(object);
  anyDestroyed_ = true;
}

void Scene::DropListed(std::vector<Component*>& list, std::vector<Component*>& going) {
  if (going.empty()) return;
  auto byOrder = [](const Component* a, const Component* b) {
    return a->startOrder_ < b->startOrder_;
  };
  std::sort(going.begin(), going.end(), byOrder);
  // The list is in start order too: start at the first to go and step through `going`
  // alongside. One not in the list after all is passed over, never waited for.
  auto from = std::lower_bound(list.begin(), list.end(), going.front(), byOrder);
  std::size_t next = 0;
  auto gone = [&](Component* c) {
    while (next < going.size() && going[next]->startOrder_ < c->startOrder_) ++next;
    if (next == going.size() || going[next] != c) return false;
    ++next;
    return true;
  };
  list.erase(std::remove_if(from, list.end(), gone), list.end());
}

void Scene::FlushRemovals() {
  if (!anyDestroyed_) return;
  anyDestroyed_ = false;
  // Objects parented under a removed one during this frame go with it too. The list
  // grows as they are marked; a frame looks at the removed objects, not at all.
  for (size_t i = 0; i < marked_.size(); ++i)
    for (Transform* child : marked_[i]->transform().children()) MarkDestroyed(child->gameObject());
  // In creation order, the order of the object list, which the systems are told in.
  // The two lists trade buffers, so a steady frame allocates nothing here.
  std::vector<GameObject*>& dying = dying_;
  dying.clear();
  dying.swap(marked_);
  std::sort(dying.begin(), dying.end(),
            [](const GameObject* a, const GameObject* b) { return a->id() < b->id(); });
  for (GameObject* o : dying)
    for (auto& s : systems_) s->OnObjectRemoved(*o);

  delays_.erase(std::remove_if(delays_.begin(), delays_.end(),
                               [](const PendingDelay& d) { return d.owner->owner_->destroyed_; }),
                delays_.end());
  pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(),
                                     [](Component* c) { return c->owner_->destroyed_; }),
                      pendingAwake_.end());
  // Unless a system removed more meanwhile, what goes is exactly `dying`: the long
  // lists are then filtered by address, without reading each of a crowd's objects.
  const bool exact = marked_.empty();
  if (exact) {
    // Only the components that are in a list, in its order: most of what goes (eaten
    // food, a faded number) is in neither, and the rest sits near the end.
    dyingParts_.clear();
    for (GameObject* o : dying)
      for (auto& c : o->components_)
        if (c->listed_ && !c->started_) dyingParts_.push_back(c.get());
    DropListed(pendingStart_, dyingParts_);
    dyingParts_.clear();
    for (GameObject* o : dying)
      for (auto& c : o->components_)
        if (c->updates_ && c->awoken_) dyingParts_.push_back(c.get());
    DropListed(updateOrder_, dyingParts_);
  } else {
    std::erase_if(pendingStart_, [](Component* c) { return c->owner_->destroyed_; });
    std::erase_if(updateOrder_, [](Component* c) { return c->owner_->destroyed_; });
  }
  // Unlink everything first, then delete: no destructor sees a freed parent. A parent
  // that stays loses all its children that go in one pass over its list, however
  // many of a crowd's food items were eaten from it this frame.
  unlinked_.clear();
  for (GameObject* o : dying) {
    Transform& t = o->transform_;
    if (t.parent_ && !t.parent_->gameObject().destroyed_) {
      unlinked_.emplace_back(t.parent_, &t);
      t.parent_ = nullptr;
      o->RefreshShown();
    }
    t.parent_ = nullptr;
    t.children_.clear();
  }
  std::sort(unlinked_.begin(), unlinked_.end());
  for (size_t i = 0; i < unlinked_.size();) {
    Transform* parent = unlinked_[i].first;
    size_t end = i;
    while (end < unlinked_.size() && unlinked_[end].first == parent) ++end;
    auto from = unlinked_.begin() + static_cast<std::ptrdiff_t>(i);
    auto to = unlinked_.begin() + static_cast<std::ptrdiff_t>(end);
    childRemoval_.Erase(parent->children_, from, to);
    i = end;
  }
  if (exact && !dying.empty()) {
    // The object list is in id order too: start at the first to go and step through
    // `dying` alongside, deleting in the same order as a full pass would.
    auto from = std::lower_bound(
        objects_.begin(), objects_.end(), dying.front()->id(),
        [](const std::unique_ptr<GameObject>& o, uint64_t id) { return o->id() < id; });
    std::size_t next = 0;
    auto dead = [&](const std::unique_ptr<GameObject>& o) {
      if (next == dying.size() || o.get() != dying[next]) return false;
      ++next;
      return true;
    };
    objects_.erase(std::remove_if(from, objects_.end(), dead), objects_.end());
  } else {
    objects_.erase(
        std::remove_if(objects_.begin(), objects_.end(),
                       [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; }),
        objects_.end());
  }
  // Something removed while removing (a destructor, a system) waits for the next frame;
  // what was freed here is dropped from the list.
  if (!marked_.empty()) {
    marked_.clear();
    for (auto& o : objects_)
      if (o->destroyed_) marked_.push_back(o.get());
    anyDestroyed_ = !marked_.empty();
  }
}

}  // namespace arena
