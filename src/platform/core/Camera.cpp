#include "platform/core/Camera.h"

#include "platform/core/FieldTableBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace arena {

const FieldTable& Camera::Fields() const {
  static const FieldTable t = FieldTable::Of<Camera>()
                                  .Field("orthographicSize", &Camera::orthographicSize)
                                  .Field("background", &Camera::background);
  return t;
}

float Camera::aspect() const {
  const auto& c = scene().config();
  return c.screenHeight > 0 ? c.screenWidth / c.screenHeight : 16.f / 9.f;
}

Vec3 Camera::ViewCentre() const {
  const Vec3 p = transform().position();
  return {p.x + viewOffset.x, p.y + viewOffset.y, p.z};
}

float Camera::UnitsPerPixel() const {
  float h = scene().config().screenHeight;
  return h > 0 ? 2.f * orthographicSize / h : 0.f;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const auto& c = scene().config();
  float upp = UnitsPerPixel();
  Vec3 p = ViewCentre();
  return {p.x + (screen.x - c.screenWidth / 2) * upp, p.y + (screen.y - c.screenHeight / 2) * upp,
          screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const auto& c = scene().config();
  float upp = UnitsPerPixel();
  Vec3 p = ViewCentre();
  if (upp <= 0) return {};
  return {(world.x - p.x) / upp + c.screenWidth / 2, (world.y - p.y) / upp + c.screenHeight / 2,
          world.z - p.z};
}

}  // namespace arena
