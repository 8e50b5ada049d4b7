// Looking objects up by tag, name and path.
#include <string_view>
#include <vector>

#include "platform/core/Scene.h"

namespace arena {

// Takes the first match in creation order. Objects marked for removal stay in objects_ until the
// end-of-frame flush, so destroyed_ is tested here; hidden objects are passed over too, which the
// lookups by name do not do.
GameObject* Scene::FindWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (!o->destroyed_ && o->tag == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->destroyed_ && o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

std::vector<GameObject*> Scene::Roots() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->destroyed_ && !o->transform_.parent_) out.push_back(o.get());
  return out;
}

int Scene::CountNamed(std::string_view name) const {
  int n = 0;
  for (auto& o : objects_)
    if (!o->destroyed_ && o->name == name) ++n;
  return n;
}

// A path goes straight to Find and leaves *another false. For a plain name the scan goes on past
// the first match only to learn whether a second exists.
GameObject* Scene::FindOnly(std::string_view path, bool* another) const {
  *another = false;
  if (path.find('/') != std::string_view::npos) return Find(path);
  GameObject* first = nullptr;
  for (auto& o : objects_) {
    if (o->destroyed_ || o->name != path) continue;
    if (first) {
      *another = true;
      break;
    }
    first = o.get();
  }
  return first;
}

GameObject* Scene::Find(std::string_view path) const {
  if (path.find('/') == std::string_view::npos) {
    for (auto& o : objects_)
      if (!o->destroyed_ && o->name == path) return o.get();
    return nullptr;
  }
  GameObject* cur = nullptr;
  size_t start = 0;
  // Each turn matches one name: "Canvas/txtLevel" (15 characters) takes 0 to 6, then 7 to 15, and
  // start becomes 16, which ends the loop. With a trailing slash start equals the size, so one
  // more turn looks for a child with an empty name.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    GameObject* next = nullptr;
    if (!cur) {
      for (auto& o : objects_)
        if (!o->destroyed_ && !o->transform_.parent_ && o->name == part) {
          next = o.get();
          break;
        }
    } else {
      for (Transform* c : cur->transform().children())
        if (!c->gameObject().destroyed_ && c->gameObject().name == part) {
          next = &c->gameObject();
          break;
        }
    }
    // The first match at each level is final: a later sibling of the same name is not tried when
    // the rest of the path fails.
    if (!next) return nullptr;
    cur = next;
    start = end + 1;
  }
  return cur;
}

}  // namespace arena
