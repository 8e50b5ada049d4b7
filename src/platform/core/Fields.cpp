#include "platform/core/Component.h"
#include "platform/core/FieldTableBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"

namespace arena::fields {

nlohmann::json ToJson(const GameObject* o) {
  return o ? nlohmann::json(o->name) : nlohmann::json(nullptr);
}
nlohmann::json ToJson(const Transform* t) {
  return t ? nlohmann::json(t->gameObject().name) : nlohmann::json(nullptr);
}
nlohmann::json ToJson(const Component* c) {
  return c ? nlohmann::json(c->gameObject().name) : nlohmann::json(nullptr);
}
nlohmann::json ToJson(const Prefab* p) {
  return p ? nlohmann::json(p->name) : nlohmann::json(nullptr);
}
nlohmann::json ToJson(const Sprite* s) {
  return s ? nlohmann::json(s->name) : nlohmann::json(nullptr);
}
nlohmann::json ToJson(const AudioClip* c) {
  return c ? nlohmann::json(c->name) : nlohmann::json(nullptr);
}

}  // namespace arena::fields
