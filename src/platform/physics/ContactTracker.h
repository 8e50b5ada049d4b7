#pragma once
// Turns Box2D's per-fixture-pair begin/end notices into per-object enter events.
// Box2D reports every touching fixture pair on its own, so one fighter with a solid and
// a trigger shape touching one pickup begins two contacts. The tracker counts touching
// fixture pairs per (kind, object, object) and tells both objects only when the count
// goes from 0 to 1. It knows nothing of Box2D, so it can be driven from callbacks
// (pure bookkeeping) and read after the step.
#include <cstdint>
#include <vector>

#include "platform/physics/PairTable.h"
#include "platform/physics/PhysicsTypes.h"

namespace arena {

/// One side of a touching fixture pair: the object told about it and the body carrying
/// the shape (used to drop events once that body or the object's shapes are gone).
struct ContactSide {
  void* owner = nullptr;
  BodyId body{};
};

class ContactTracker {
 public:
  /// A fixture pair started touching. Contacts within one object, or with a shape that
  /// has no owner, are ignored. On a new object pair, queues `a`'s event, then `b`'s.
  void Begin(ContactEvent::Kind kind, ContactSide a, ContactSide b);
  /// A fixture pair stopped touching (also called when a shape or body is destroyed).
  void End(ContactEvent::Kind kind, ContactSide a, ContactSide b);
  /// Drops queued events in which `owner` on `body` is either side; called when that
  /// body no longer carries any shape of that owner, so no dangling object is told.
  void Forget(void* owner, BodyId body);
  /// Queued events, oldest first; the queue is emptied.
  std::vector<ContactEvent> TakeEvents();
  /// The same into `out` (cleared first), so a caller reusing its vector never allocates.
  void TakeEvents(std::vector<ContactEvent>& out);
  /// Number of object pairs currently touching, for tests and diagnostics.
  std::size_t TouchingPairs() const { return touching_.size(); }

 private:
  struct Pending {
    ContactEvent event;
    BodyId selfBody;
    BodyId otherBody;
  };
  static bool Ignored(const ContactSide& a, const ContactSide& b);
  static PairTable::Key Key(ContactEvent::Kind kind, void* a, void* b);

  PairTable touching_;
  std::vector<Pending> pending_;
};

}  // namespace arena
