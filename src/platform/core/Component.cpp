#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace arena {

const FieldTable& Component::Fields() const {
  static const FieldTable empty;
  return empty;
}

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
const Time& Component::time() const { return owner_->scene().time; }

uint64_t Component::Delay(float seconds, std::function<void()> then) {
  return scene().AddDelay(*this, seconds, std::move(then));
}

void Component::CancelDelay(uint64_t id) { scene().CancelDelay(id); }

}  // namespace arena
