#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <functional>

namespace arena {

bool ContactTracker::Ignored(const ContactSide& a, const ContactSide& b) {
  return a.owner == nullptr || b.owner == nullptr || a.owner == b.owner;
}

PairTable::Key ContactTracker::Key(ContactEvent::Kind kind, void* a, void* b) {
  // Order the pair so (a, b) and (b, a) count together.
  if (std::less<void*>{}(b, a)) std::swap(a, b);
  return {static_cast<int>(kind), a, b};
}

void ContactTracker::Begin(ContactEvent::Kind kind, ContactSide a, ContactSide b) {
  if (Ignored(a, b)) return;
  int& count = touching_[Key(kind, a.owner, b.owner)];
  if (++count != 1) return;
  pending_.push_back({{kind, a.owner, b.owner}, a.body, b.body});
  pending_.push_back({{kind, b.owner, a.owner}, b.body, a.body});
}

void ContactTracker::End(ContactEvent::Kind kind, ContactSide a, ContactSide b) {
  if (Ignored(a, b)) return;
  const PairTable::Key key = Key(kind, a.owner, b.owner);
  int* count = touching_.Find(key);
  if (!count) return;
  if (--*count <= 0) touching_.Erase(key);
}

void ContactTracker::Forget(void* owner, BodyId body) {
  auto involves = [&](const Pending& p) {
    return (p.event.self == owner && p.selfBody == body) ||
           (p.event.other == owner && p.otherBody == body);
  };
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(), involves), pending_.end());
}

std::vector<ContactEvent> ContactTracker::TakeEvents() {
  std::vector<ContactEvent> out;
  TakeEvents(out);
  return out;
}

void ContactTracker::TakeEvents(std::vector<ContactEvent>& out) {
  out.clear();
  for (const Pending& p : pending_) out.push_back(p.event);
  pending_.clear();
}

}  // namespace arena
