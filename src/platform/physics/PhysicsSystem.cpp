#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace arena {
namespace {

// Frame times are float sums: a frame of exactly one fixed step must not come up a
// rounding error short of it and skip the step.
constexpr double kStepEpsilon = 1e-6;

bool Gone(const GameObject& o) { return o.destroyed() || !o.activeInHierarchy(); }

}  // namespace

PhysicsSystem::PhysicsSystem(Scene& /*scene*/) {}

PhysicsSystem::~PhysicsSystem() {
  // The scene deletes objects before systems, but if that ever turns round, the
  // components must not call into a system that is gone.
  for (auto& r : records_) {
    if (polls_[r->index].rest == Rest::Still) r->object->transform().Unwatch();
    if (r->rigidbody) {
      r->rigidbody->physics_ = nullptr;
      r->rigidbody->body = {};
    }
    for (Collider c : r->colliders) Forget(c);
  }
}

// --- Registration -----------------------------------------------------------------

PhysicsSystem::Record& PhysicsSystem::Get(GameObject& object) {
  if (Record* r = Find(object)) return *r;
  records_.push_back(std::make_unique<Record>());
  polls_.emplace_back();
  Record& r = *records_.back();
  r.object = &object;
  r.index = records_.size() - 1;
  byObject_[&object] = &r;
  Stir(r);
  return r;
}

PhysicsSystem::Record* PhysicsSystem::Find(const GameObject& object) const {
  auto it = byObject_.find(&object);
  return it == byObject_.end() ? nullptr : it->second;
}

void PhysicsSystem::Erase(Record& r) {
  assert(!visiting_ && "records are never removed during a run's pass");
  DropBody(r);
  std::erase(orphans_, &r);
  if (polls_[r.index].rest == Rest::Still) r.object->transform().Unwatch();
  if (r.listed) std::erase(busy_, &r);
  std::erase(marked_, static_cast<void*>(&r));
  byObject_.erase(r.object);
  const std::size_t i = r.index;
  if (i + 1 != records_.size()) {
    std::swap(records_[i], records_.back());
    std::swap(polls_[i], polls_.back());
    records_[i]->index = i;
  }
  records_.pop_back();
  polls_.pop_back();
}

void PhysicsSystem::MarkDirty(Record& r) {
  r.dirty = true;
  Stir(r);
}

void PhysicsSystem::Stir(Record& r) {
  Poll& p = polls_[r.index];
  if (p.rest == Rest::Still) p.follow->Unwatch();
  p.rest = Rest::Busy;
  if (r.listed) return;
  r.listed = true;
  if (!visiting_) {
    busy_.push_back(&r);
  } else if (r.index > busy_[visitAt_]->index) {
    // Ahead of the visit: this pass reaches it, in its place.
    auto at =
        std::lower_bound(busy_.begin() + static_cast<std::ptrdiff_t>(visitAt_) + 1, busy_.end(),
                         r.index, [](const Record* a, std::size_t i) { return a->index < i; });
    busy_.insert(at, &r);
  } else {
    next_.push_back(&r);
  }
}

// After a full visit: can the next runs leave this record alone until something tells
// the physics? Only while nothing marks it and it stands where its body is.
void PhysicsSystem::Settle(Record& r) {
  Poll& p = polls_[r.index];
  p.rest = Rest::Busy;
  if (r.dirty || r.failed || r.carrier || !r.riders.empty()) return;
  if (!r.shown) {
    if (!r.body.IsValid()) p.rest = Rest::Hidden;
    return;
  }
  if (r.rigidbody || r.colliders.size() != 1) return;
  const Collider& c = r.colliders.front();
  p.enabled = c.box ? &c.box->enabled : &c.circle->enabled;
  p.on = *p.enabled;
  if (!r.body.IsValid()) {
    if (!p.on) p.rest = Rest::Off;
    return;
  }
  if (!p.on || !c.shape().IsValid() || r.type != BodyType::Static || r.ownBody) return;
  const Transform& t = r.object->transform();
  p.placed = r.placed;
  p.angle = r.placedAngle;
  p.scale = r.scale;
  // Not yet where its body is (a paused frame takes no step): visited again next run.
  if (!Unmoved(t.placement(), p)) return;
  p.rest = Rest::Still;
  p.follow = &t;
  t.ClearChanged();
  t.Watch(&marked_, &r);
}

bool PhysicsSystem::Unmoved(const Transform::Placement& w, const Poll& p) {
  return w.position.xy() == p.placed && w.angle == p.angle && w.scale == p.scale;
}

void PhysicsSystem::TakeMarks() {
  for (void* tag : marked_) {
    Record& r = *static_cast<Record*>(tag);
    const Poll& p = polls_[r.index];
    if (p.rest != Rest::Still || !p.follow->changed()) continue;  // stirred, or listed twice
    // A setter ran, maybe to the same place: looked at once, then watched again.
    if (Unmoved(p.follow->placement(), p)) {
      p.follow->ClearChanged();
    } else {
      Stir(r);
    }
  }
  marked_.clear();
}

void PhysicsSystem::CheckRests() const {
#ifndef NDEBUG
  for (const Poll& p : polls_) {
    if (p.rest == Rest::Off || p.rest == Rest::Still) {
      assert(*p.enabled == p.on && "a collider switched without SetEnabled");
    }
    if (p.rest == Rest::Still && !p.follow->changed()) {
      assert(Unmoved(p.follow->placement(), p) && "a transform moved without its change mark");
    }
  }
#endif
}

void PhysicsSystem::Track(Rigidbody2D& body) {
  Record& r = Get(body.gameObject());
  if (!r.rigidbody) r.rigidbody = &body;  // a second one on the same object is ignored
  body.physics_ = this;
  MarkDirty(r);
}

void PhysicsSystem::Track(BoxCollider2D& collider) {
  Record& r = Get(collider.gameObject());
  if (!collider.physics_) r.colliders.push_back({&collider, nullptr});
  collider.physics_ = this;
  MarkDirty(r);
}

void PhysicsSystem::Track(CircleCollider2D& collider) {
  Record& r = Get(collider.gameObject());
  if (!collider.physics_) r.colliders.push_back({nullptr, &collider});
  collider.physics_ = this;
  MarkDirty(r);
}

void PhysicsSystem::Changed(GameObject& object) {
  if (Record* r = Find(object)) MarkDirty(*r);
}

void PhysicsSystem::Untrack(Rigidbody2D& body) {
  body.physics_ = nullptr;
  Record* r = Find(body.gameObject());
  if (!r || r->rigidbody != &body) return;
  DropBody(*r);  // the colliders left behind follow the transform from the next run
  r->rigidbody = nullptr;
  MarkDirty(*r);
  if (Empty(*r)) Erase(*r);
}

void PhysicsSystem::Untrack(BoxCollider2D& collider) {
  Untrack(collider.gameObject(), {&collider, nullptr});
}

void PhysicsSystem::Untrack(CircleCollider2D& collider) {
  Untrack(collider.gameObject(), {nullptr, &collider});
}

void PhysicsSystem::Untrack(GameObject& object, Collider c) {
  Record* r = Find(object);
  if (c.shape().IsValid()) world_.RemoveShape(c.shape());
  Forget(c);
  if (!r) return;
  Stir(*r);
  auto& list = r->colliders;
  list.erase(
      std::remove_if(list.begin(), list.end(),
                     [&](const Collider& o) { return o.box == c.box && o.circle == c.circle; }),
      list.end());
  if (Empty(*r)) Erase(*r);
}

void PhysicsSystem::Forget(Collider c) {
  c.shape() = {};
  if (c.box) c.box->physics_ = nullptr;
  if (c.circle) c.circle->physics_ = nullptr;
}

void PhysicsSystem::OnObjectRemoved(GameObject& object) {
  Record* r = Find(object);
  if (!r) return;
  DropBody(*r);
  if (r->rigidbody) r->rigidbody->physics_ = nullptr;
  for (Collider c : r->colliders) Forget(c);
  r->rigidbody = nullptr;
  r->colliders.clear();
  Erase(*r);
}

BodyId PhysicsSystem::BodyOf(const GameObject& object) const {
  const Record* r = Find(object);
  return r ? r->body : BodyId{};
}

// --- One run ----------------------------------------------------------------------

void PhysicsSystem::Run(Scene& scene) {
  const int steps = TakeSteps(scene);
  stepsLastRun_ = steps;
  walkers_.clear();
  moving_.clear();
  riding_.clear();
  CheckRests();
  TakeMarks();
  // In index order, as a pass over every record would meet them: bodies are made and
  // moved in the same order whichever records happen to be busy.
  std::sort(busy_.begin(), busy_.end(),
            [](const Record* a, const Record* b) { return a->index < b->index; });
  visiting_ = true;
  // Index loop: a visit can list records ahead of it (Stir).
  for (visitAt_ = 0; visitAt_ < busy_.size(); ++visitAt_) {
    // Records and their objects lie all over memory: ask for the ones a few visits ahead.
    if (visitAt_ + 4 < busy_.size()) __builtin_prefetch(busy_[visitAt_ + 4]);
    if (visitAt_ + 2 < busy_.size()) __builtin_prefetch(&busy_[visitAt_ + 2]->object->transform());
    Record& r = *busy_[visitAt_];
    if (r.dirty || (r.shown && NeedsRebuild(r))) Rebuild(r);
    if (steps > 0 && r.body.IsValid()) {
      assert(world_.Ref(r.body).record == r.ref.record && "a body's record went stale");
      if (r.carrier) {
        riding_.push_back(&r);
      } else {
        Follow(r, steps);
      }
    }
    Settle(r);
  }
  visiting_ = false;
  // A carrier rebuilt after its riders were visited: they board again at once.
  for (std::size_t i = 0; i < orphans_.size(); ++i) {
    Record& r = *orphans_[i];
    if (!r.dirty) continue;
    Rebuild(r);
    if (steps > 0 && r.carrier) riding_.push_back(&r);
    Settle(r);
  }
  orphans_.clear();
  busy_.insert(busy_.end(), next_.begin(), next_.end());
  next_.clear();
  std::erase_if(busy_, [&](Record* r) {
    if (polls_[r->index].rest == Rest::Busy) return false;
    r->listed = false;
    return true;
  });
  if (steps == 0) return;

  const float dt = scene.time.fixedDeltaTime;
  for (int s = 0; s < steps; ++s) {
    // Carried shapes go where their objects are, measured from where the carrier
    // stands before this step: contacts see them exactly there.
    PlaceRiders();
    for (const Walker& w : walkers_) world_.Walk(w.body, w.perStep);
    world_.Step(dt);
  }
  for (std::size_t i = 0; i < moving_.size(); ++i) {
    if (i + 1 < moving_.size()) __builtin_prefetch(&moving_[i + 1]->object->transform());
    WriteBack(*moving_[i]);
  }
  Deliver();
}

int PhysicsSystem::TakeSteps(const Scene& scene) {
  const double dt = scene.time.fixedDeltaTime;
  const double frame = scene.time.deltaTime;
  if (!(dt > 0.0) || !std::isfinite(frame) || frame <= 0.0) return 0;
  accumulator_ += frame;
  int steps = 0;
  while (accumulator_ + kStepEpsilon >= dt && steps < kMaxStepsPerFrame) {
    accumulator_ -= dt;
    ++steps;
  }
  if (accumulator_ + kStepEpsilon >= dt) accumulator_ = 0.0;  // the rest is dropped
  return steps;
}

void PhysicsSystem::Follow(Record& r, int steps) {
  const Transform::Placement w = r.object->transform().placement();
  if (w.scale != r.scale) Reshape(r, w.scale);
  const Vec2 pos = w.position.xy();
  r.seen = pos;
  if (r.type == BodyType::Dynamic) {
    const Vec2 moved = pos - r.placed;
    if (r.rigidbody && r.rigidbody->teleportPending_) {
      r.rigidbody->teleportPending_ = false;
      world_.SetTransform(r.ref, pos, world_.AngleDeg(r.ref));
    } else if (moved != Vec2{}) {
      // One step a frame is the rule, and a / 1 is a exactly: no division to wait for.
      walkers_.push_back({r.ref, steps == 1 ? moved : moved / static_cast<float>(steps)});
    }
    r.placed = pos;
    moving_.push_back(&r);
    return;
  }
  const float angle = w.angle;
  if (pos != r.placed || angle != r.placedAngle) {
    world_.SetTransform(r.ref, pos, angle);
    r.placed = pos;
    r.placedAngle = angle;
  }
  if (r.type == BodyType::Kinematic && r.ownBody) moving_.push_back(&r);  // may have velocity
}

void PhysicsSystem::WriteBack(Record& r) {
  Transform& t = r.object->transform();
  const Vec2 p = world_.Position(r.ref);
  if (p != r.seen) t.SetPosition({p.x, p.y, t.position().z});
  r.placed = p;
  if (r.rigidbody && !r.rigidbody->fixedRotation) {
    const float angle = world_.AngleDeg(r.ref);
    if (angle != r.placedAngle) {
      Vec3 e = t.eulerAngles();
      t.SetEulerAngles({e.x, e.y, angle});
      r.placedAngle = angle;
    }
  }
}

void PhysicsSystem::Deliver() {
  world_.TakeEvents(events_);
  for (const ContactEvent& e : events_) {
    auto& self = *static_cast<GameObject*>(e.self);
    auto& other = *static_cast<GameObject*>(e.other);
    if (Gone(self) || Gone(other)) continue;
    // Components added by a callback wait for the next contact; index access because
    // adding one may move the list.
    const auto& components = self.components();
    const std::size_t n = components.size();
    for (std::size_t i = 0; i < n; ++i) {
      Component& c = *components[i];
      if (!c.enabled) continue;
      if (e.kind == ContactEvent::Kind::TriggerEnter) {
        c.OnTriggerEnter2D(other);
      } else {
        c.OnCollisionEnter2D(other);
      }
    }
  }
}

}  // namespace arena
