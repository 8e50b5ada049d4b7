// Shapes of the physics world: boxes and circles on bodies, reshaped in place or removed.
#include <algorithm>
#include <vector>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace arena {

using namespace b2glue;

ShapeId PhysicsWorld::AddBox(BodyId body, Vec2 offset, Vec2 size, bool isTrigger, void* owner) {
  if (!Within(offset, kMaxCoordinate) || !ValidSize(size.x) || !ValidSize(size.y)) {
    Refuse("AddBox", body);
    return {};
  }
  b2PolygonShape box;
  box.SetAsBox(size.x * 0.5f, size.y * 0.5f, ToB2(offset), 0.f);
  return impl_->Attach(body, box, isTrigger, owner);
}

ShapeId PhysicsWorld::AddCircle(BodyId body, Vec2 offset, float radius, bool isTrigger,
                                void* owner) {
  if (!Within(offset, kMaxCoordinate) || !ValidSize(radius)) {
    Refuse("AddCircle", body);
    return {};
  }
  b2CircleShape circle;
  circle.m_p = ToB2(offset);
  circle.m_radius = radius;
  return impl_->Attach(body, circle, isTrigger, owner);
}

ShapeId PhysicsWorld::AddCarriedCircle(BodyId body, Vec2 offset, float radius, void* owner) {
  if (!Within(offset, kMaxCoordinate) || !ValidSize(radius)) {
    Refuse("AddCarriedCircle", body);
    return {};
  }
  b2CircleShape circle;
  circle.m_p = ToB2(offset);
  circle.m_radius = radius;
  return impl_->Attach(body, circle, true, owner, true);
}

ShapeId PhysicsWorld::AddCarriedBox(BodyId body, Vec2 offset, Vec2 size, float angleDeg,
                                    void* owner) {
  if (!Within(offset, kMaxCoordinate) || !ValidSize(size.x) || !ValidSize(size.y) ||
      !ValidAngle(angleDeg)) {
    Refuse("AddCarriedBox", body);
    return {};
  }
  b2PolygonShape box;
  box.SetAsBox(size.x * 0.5f, size.y * 0.5f, ToB2(offset), angleDeg * kDegToRad);
  return impl_->Attach(body, box, true, owner, true);
}

bool PhysicsWorld::PlaceCircle(ShapeId id, Vec2 offset, float radius) {
  Impl::Shape* rec = impl_->FindShape(id.value);
  if (!rec) return false;
  if (!Within(offset, kMaxCoordinate) || !ValidSize(radius)) {
    Refuse("PlaceCircle", rec->body);
    return false;
  }
  b2Shape* shape = rec->fixture->GetShape();
  if (shape->GetType() != b2Shape::e_circle) return false;
  auto* circle = static_cast<b2CircleShape*>(shape);
  circle->m_p = ToB2(offset);
  circle->m_radius = radius;
  impl_->Placed(rec->fixture->GetBody(), rec->fixture);
  return true;
}

bool PhysicsWorld::PlaceBox(ShapeId id, Vec2 offset, Vec2 size, float angleDeg) {
  Impl::Shape* rec = impl_->FindShape(id.value);
  if (!rec) return false;
  if (!Within(offset, kMaxCoordinate) || !ValidSize(size.x) || !ValidSize(size.y) ||
      !ValidAngle(angleDeg)) {
    Refuse("PlaceBox", rec->body);
    return false;
  }
  b2Shape* shape = rec->fixture->GetShape();
  if (shape->GetType() != b2Shape::e_polygon) return false;
  static_cast<b2PolygonShape*>(shape)->SetAsBox(size.x * 0.5f, size.y * 0.5f, ToB2(offset),
                                                angleDeg * kDegToRad);
  impl_->Placed(rec->fixture->GetBody(), rec->fixture);
  return true;
}

bool PhysicsWorld::SetCircle(ShapeId id, Vec2 offset, float radius) {
  Impl::Shape* rec = impl_->FindShape(id.value);
  if (!rec) return false;
  const BodyId body = rec->body;
  if (!Within(offset, kMaxCoordinate) || !ValidSize(radius)) {
    Refuse("SetCircle", body);
    return false;
  }
  b2Shape* shape = rec->fixture->GetShape();
  if (shape->GetType() != b2Shape::e_circle) return false;
  auto* circle = static_cast<b2CircleShape*>(shape);
  circle->m_p = ToB2(offset);
  circle->m_radius = radius;
  impl_->Reshaped(*impl_->FindBody(body));
  return true;
}

bool PhysicsWorld::SetBox(ShapeId id, Vec2 offset, Vec2 size) {
  Impl::Shape* rec = impl_->FindShape(id.value);
  if (!rec) return false;
  const BodyId body = rec->body;
  if (!Within(offset, kMaxCoordinate) || !ValidSize(size.x) || !ValidSize(size.y)) {
    Refuse("SetBox", body);
    return false;
  }
  b2Shape* shape = rec->fixture->GetShape();
  if (shape->GetType() != b2Shape::e_polygon) return false;
  // Box2D allows editing a fixture's shape as long as the vertex count stays: four.
  static_cast<b2PolygonShape*>(shape)->SetAsBox(size.x * 0.5f, size.y * 0.5f, ToB2(offset), 0.f);
  impl_->Reshaped(*impl_->FindBody(body));
  return true;
}

void PhysicsWorld::RemoveShape(ShapeId id) {
  const Impl::Shape* found = impl_->FindShape(id.value);
  if (!found) return;
  const Impl::Shape shape = *found;
  Impl::Body* b = impl_->FindBody(shape.body);
  b->body->DestroyFixture(shape.fixture);  // ends touching contacts via the listener
  if (!impl_->CarriesOwner(*b, shape.owner, id)) impl_->contacts.Forget(shape.owner, shape.body);
  impl_->shapes.Erase(id.value);
  std::erase(b->shapes, id);
  impl_->ApplyMass(*b);
}

bool PhysicsWorld::HasShape(ShapeId id) const { return impl_->FindShape(id.value) != nullptr; }

void PhysicsWorld::OverlapCircle(Vec2 centre, float radius, std::vector<void*>& owners) const {
  if (!Within(centre, kMaxCoordinate) || !ValidSize(radius)) return;
  // Box2D reports the solid fixtures whose boxes meet the query box; keep those whose
  // shapes really overlap the circle, each owner once.
  struct CircleQuery final : b2QueryCallback {
    b2CircleShape circle;
    b2Transform at;
    const Impl* world = nullptr;
    std::vector<void*>* owners = nullptr;
    std::size_t first = 0;  // owners already in the list belong to the caller

    bool ReportFixture(b2Fixture* fixture) override {
      if (fixture->IsSensor()) return true;
      const Impl::Shape* shape = world->FindShape(fixture);
      if (!shape || !shape->owner) return true;
      void* owner = shape->owner;
      const auto from = owners->begin() + static_cast<std::ptrdiff_t>(first);
      if (std::find(from, owners->end(), owner) != owners->end()) return true;
      if (b2TestOverlap(&circle, 0, fixture->GetShape(), 0, at, fixture->GetBody()->GetTransform()))
        owners->push_back(owner);
      return true;
    }
  };
  CircleQuery q;
  q.circle.m_radius = radius;
  q.at.SetIdentity();
  q.at.p = ToB2(centre);
  q.world = impl_.get();
  q.owners = &owners;
  q.first = owners.size();
  b2AABB box;
  box.lowerBound = {centre.x - radius, centre.y - radius};
  box.upperBound = {centre.x + radius, centre.y + radius};
  impl_->world->QueryAABB(&q, box);
}

bool PhysicsWorld::SolidBox(BodyRef body, Vec2& lo, Vec2& hi) const {
  const auto* b = static_cast<const Impl::Body*>(body.record);
  if (!b) return false;
  bool any = false;
  const b2Transform& at = b->body->GetTransform();
  for (const b2Fixture* f = b->body->GetFixtureList(); f; f = f->GetNext()) {
    if (f->IsSensor()) continue;
    b2AABB box;
    f->GetShape()->ComputeAABB(&box, at, 0);
    lo = any ? Vec2{std::min(lo.x, box.lowerBound.x), std::min(lo.y, box.lowerBound.y)}
             : Vec2{box.lowerBound.x, box.lowerBound.y};
    hi = any ? Vec2{std::max(hi.x, box.upperBound.x), std::max(hi.y, box.upperBound.y)}
             : Vec2{box.upperBound.x, box.upperBound.y};
    any = true;
  }
  return any;
}

}  // namespace arena
