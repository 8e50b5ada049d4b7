#pragma once
// The arithmetic of walking by velocity, kept apart from Box2D so it can be read alone.
//
// Box2D 2.4 integrates a dynamic body per step as
//   v += h * F / m;   v *= 1 / (1 + h * damping);   (contact solver);   x += h * v.
// To walk a displacement d in one step on top of the body's own velocity v, the walk
// velocity d/h is added before the step, pre-multiplied by (1 + h * damping) so damping
// leaves exactly d/h of it. After the step the walk velocity is taken off again, but a
// contact may already have absorbed some of it (a wall stopping the walk); taking it off
// twice would throw the body back, so the absorbed part is credited back.
#include <cmath>

#include "platform/core/Math.h"

namespace arena::walk {

/// Dot product; Math.h has no free function for it.
constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

/// Velocity to give the body before the step so it keeps `velocity` and travels
/// `displacement` in `dt` seconds after damping by (1 + dt * damping).
inline Vec2 VelocityBeforeStep(Vec2 velocity, Vec2 displacement, float dt, float damping) {
  return velocity + displacement / dt * (1.f + dt * damping);
}

/// The velocity the step would end with if nothing touched the body: what was set before
/// the step plus the force's share, divided by the damping factor.
inline Vec2 ExpectedAfterStep(Vec2 velocityBefore, Vec2 force, float invMass, float dt,
                              float damping) {
  return (velocityBefore + force * (dt * invMass)) / (1.f + dt * damping);
}

/// The body's velocity with the walk removed. `expected` is the unobstructed result of the
/// step, `actual` what Box2D produced, `walkVelocity` the displacement / dt that was added.
/// Contacts took away (expected - actual); the part of that along its own direction that
/// the walk pushed into the obstacle is given back, so a fully blocked walk leaves the
/// body at rest while a push the body carried survives.
inline Vec2 RemoveWalk(Vec2 expected, Vec2 actual, Vec2 walkVelocity) {
  const Vec2 absorbed = expected - actual;
  const float amount = absorbed.Length();
  Vec2 credit{};
  if (amount > 1e-6f) {
    const Vec2 dir = absorbed / amount;
    const float walkInto = Dot(walkVelocity, dir);
    if (walkInto > 0.f) credit = dir * std::fmin(amount, walkInto);
  }
  return actual - walkVelocity + credit;
}

}  // namespace arena::walk
