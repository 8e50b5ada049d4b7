#pragma once
// A zero-gravity 2D physics world over Box2D 2.4 for a top-down arena.
//
// Use: create bodies, add shapes, each fixed step call Walk/AddForce/SetTransform as
// needed, then Step(1/60) and hand TakeEvents() to the scene. Bodies and shapes are
// named by handles that are never reused; calls with an unknown handle do nothing.
// Numbers are checked before they reach Box2D (whose assertions abort): a NaN, infinite
// or out-of-range value is refused with a warning in the log.
//
// Kinematic bodies that neither move nor are moved for a step fall asleep (Box2D then
// skips them); the fighters never sleep, so contacts with resting food and walls carry on.
//
// Units: world units and seconds; Box2D moves a body at most 2 units per step, so keep
// speeds below 120 units/s at 60 steps per second.
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/PhysicsTypes.h"

namespace arena {

class PhysicsWorld {
 public:
  /// Largest accepted coordinate; Box2D loses precision and asserts far beyond it.
  static constexpr float kMaxCoordinate = 1.0e5f;
  /// Largest accepted speed (units/s) for SetVelocity; Box2D's cap is 120 at 60 Hz.
  static constexpr float kMaxSpeed = 1.0e4f;
  /// Largest accepted force magnitude for AddForce.
  static constexpr float kMaxForce = 1.0e8f;
  /// Box2D's per-step iteration counts: enough for a handful of stacked contacts.
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // --- Bodies -------------------------------------------------------------------------

  /// Creates a body; returns an invalid id (and logs) if the description has bad numbers.
  BodyId CreateBody(const BodyDesc& desc);
  /// Destroys a body and its shapes, forgetting its touching pairs and undelivered events.
  /// Safe between steps (no user code runs inside Step); unknown ids are ignored.
  void DestroyBody(BodyId id);
  /// True while the body exists.
  bool HasBody(BodyId id) const;
  /// Teleports the body and wakes it. Not for walking: a teleport passes through walls.
  void SetTransform(BodyId id, Vec2 position, float angleDeg);
  /// Body origin in world units; zero for an unknown id.
  Vec2 Position(BodyId id) const;
  /// Rotation in degrees, counter-clockwise; zero for an unknown id.
  float AngleDeg(BodyId id) const;
  /// Linear velocity (units/s) including any push; zero for an unknown id.
  Vec2 Velocity(BodyId id) const;
  /// Replaces the linear velocity; a pending Walk still adds on top during the step.
  void SetVelocity(BodyId id, Vec2 velocity);
  /// Applies `force` during the next step only, i.e. an impulse of force * dt. For a
  /// dynamic body the velocity changes by force*dt/mass, then damping divides it by
  /// (1 + dt*linearDrag). Several calls before a step add up. Ignored by non-dynamic bodies.
  void AddForce(BodyId id, Vec2 force);
  /// Mass of a dynamic body (exactly BodyDesc::mass); zero for others and unknown ids.
  float Mass(BodyId id) const;
  /// The owner pointer given in BodyDesc; null for an unknown id.
  void* BodyOwner(BodyId id) const;

  /// Asks the body to travel by `displacement` during the next step, on top of the
  /// velocity physics already gave it (a push keeps acting). Done by velocity, so walls
  /// and other bodies stop it; damping is compensated so a free walk moves exactly
  /// `displacement`. After the step the walk velocity is removed again, except the part
  /// an obstacle already absorbed, so a blocked walk stands still instead of bouncing.
  /// Several calls before a step add up; the request is dropped after one step.
  /// Static bodies cannot walk.
  void Walk(BodyId id, Vec2 displacement);

  /// A body's own record, for whoever made the body and knows when it goes: the calls
  /// taking one skip the look-up by handle (the physics system moves and reads its
  /// fighters several times a step). Valid until DestroyBody of that body; a null one
  /// does nothing, like an unknown handle.
  struct BodyRef {
    void* record = nullptr;
    explicit operator bool() const { return record != nullptr; }
  };
  /// Null for an unknown id.
  BodyRef Ref(BodyId id) const;
  void SetTransform(BodyRef body, Vec2 position, float angleDeg);
  Vec2 Position(BodyRef body) const;
  float AngleDeg(BodyRef body) const;
  void Walk(BodyRef body, Vec2 displacement);

  // --- Shapes -------------------------------------------------------------------------

  /// Adds an axis-aligned box (in body space) of full `size` centred at `offset`.
  /// A trigger is a Box2D sensor: it reports contacts but never pushes. `owner` is the
  /// scene object told about its contacts (may differ from the body's owner, e.g. a fist).
  /// Returns an invalid id (and logs) for an unknown body or bad numbers.
  ShapeId AddBox(BodyId body, Vec2 offset, Vec2 size, bool isTrigger, void* owner);
  /// Adds a circle of `radius` centred at `offset` in body space; see AddBox.
  ShapeId AddCircle(BodyId body, Vec2 offset, float radius, bool isTrigger, void* owner);
  /// A trigger circle carried on another object's body (a fist on its fighter): it
  /// reports to `owner` and touches only what a kinematic body of its own would touch,
  /// the shapes of dynamic bodies other than its carrier's group. Move it with
  /// PlaceCircle.
  ShapeId AddCarriedCircle(BodyId body, Vec2 offset, float radius, void* owner);
  /// A carried trigger box turned by `angleDeg` in body space; see AddCarriedCircle.
  ShapeId AddCarriedBox(BodyId body, Vec2 offset, Vec2 size, float angleDeg, void* owner);
  /// Moves or resizes a carried circle in body space; the next step's contacts find it
  /// there. Cheap: the body's broad-phase boxes are refreshed, once for all its shapes
  /// before the step, only when the shape left its box.
  bool PlaceCircle(ShapeId id, Vec2 offset, float radius);
  /// Moves, resizes or turns a carried box; see PlaceCircle.
  bool PlaceBox(ShapeId id, Vec2 offset, Vec2 size, float angleDeg);
  /// Reshapes a circle in place (a fighter growing): touching pairs carry on, so nothing
  /// it already touches enters again. False for an unknown id, a box, or bad numbers.
  bool SetCircle(ShapeId id, Vec2 offset, float radius);
  /// Reshapes a box in place; see SetCircle.
  bool SetBox(ShapeId id, Vec2 offset, Vec2 size);
  /// Removes a shape; its touching pairs end and undelivered events of its owner on that
  /// body are dropped once the body carries no other shape of that owner.
  void RemoveShape(ShapeId id);
  /// True while the shape exists.
  bool HasShape(ShapeId id) const;

  // --- Queries ------------------------------------------------------------------------

  /// The owners of solid shapes that overlap the circle as the bodies stood after the
  /// last step, each once, appended to `owners` (not cleared). Triggers are skipped.
  /// Costs one broad-phase query; bad numbers find nothing.
  void OverlapCircle(Vec2 centre, float radius, std::vector<void*>& owners) const;
  /// The box round the body's solid shapes where it stands now (triggers left out);
  /// false when it has none. A look at one body, where a query walks the whole tree.
  bool SolidBox(BodyRef body, Vec2& lo, Vec2& hi) const;

  // --- Stepping and events ------------------------------------------------------------

  /// Advances one fixed step of `dt` seconds (the caller accumulates frame time and calls
  /// this at 1/60 s). A non-finite or non-positive dt, or one above 0.25 s, is refused.
  void Step(float dt);
  /// Contacts that began since the last call, in the order they began, each told to both
  /// objects. An object pair enters once until all its touching shape pairs have ended.
  /// Events naming a destroyed body, or a shape owner removed from its body, are dropped.
  std::vector<ContactEvent> TakeEvents();
  /// The same into `out` (cleared first): the scene reuses one vector every frame.
  void TakeEvents(std::vector<ContactEvent>& out);

  /// Number of bodies alive, for tests and diagnostics.
  std::size_t BodyCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace arena
