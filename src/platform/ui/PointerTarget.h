#pragma once
// Raw finger events for a game component that wants more than a click (the
// joystick). The component fills in the callbacks, usually in its Awake, on a
// PointerTarget on its own object; game components stay plain Components.
#include <cstdint>
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace arena {

class Camera;

struct PointerEvent {
  /// One id per finger for as long as it touches; the mouse is one finger.
  int64_t fingerId = 0;
  /// Screen pixels, top-left origin (see UiSpace.h).
  Vec2 position;
  /// Where this finger went down.
  Vec2 pressPosition;
  /// Movement since this finger's previous event, in screen pixels.
  Vec2 delta;
  /// The camera that saw the press: null for a screen canvas, the main camera for a
  /// world canvas. Pass it on to ScreenPointToLocalPointInRectangle.
  const Camera* pressEventCamera = nullptr;
};

/// Makes its object's rectangle take fingers, and hands the press, every move of
/// that finger (inside or not) and its release to the callbacks.
class PointerTarget : public Component {
  ARENA_COMPONENT(PointerTarget)
 public:
  std::function<void(const PointerEvent&)> onPointerDown;
  std::function<void(const PointerEvent&)> onDrag;
  std::function<void(const PointerEvent&)> onPointerUp;
};

}  // namespace arena
