#pragma once
#include "platform/core/Component.h"

namespace arena {

/// The orthographic view of the arena, looking along +z from its object. It lives in core
/// because both the painter (render) and the widgets' screen mapping (ui) read it.
class Camera : public Component {
  ARENA_COMPONENT(Camera)
 public:
  /// Half the view's height in world units.
  float orthographicSize = 6.f;
  Color background{0.1f, 0.12f, 0.2f, 1};
  /// World units the view is moved off the camera's object for this frame (a shake); the
  /// object itself stays put, so whatever follows it never sees the shake.
  Vec2 viewOffset;

  static inline Camera* main = nullptr;
  void Awake() override {
    if (!main) main = this;
  }
  ~Camera() override {
    if (main == this) main = nullptr;
  }

  float aspect() const;
  /// The world point at the centre of the view: the object's position plus the offset.
  Vec3 ViewCentre() const;
  /// Screen pixels (origin bottom-left, y up) to a world point at depth z.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  /// World point to screen pixels (origin bottom-left, y up).
  Vec3 WorldToScreenPoint(Vec3 world) const;
  /// World units per screen pixel.
  float UnitsPerPixel() const;
};

}  // namespace arena
