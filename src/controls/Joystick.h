#pragma once
// The floating stick of the match screen. It sits on the touch-area object: the
// ring jumps to where a finger lands, the knob follows the finger relative to that
// point, held within `restriction`, and (xValue, yValue) is the deflection in the
// unit disc that the player's fighter walks by. The pointer handlers only record
// the finger; Update does all placement, so the ring moves on the frame after a press.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace arena {

class RectTransform;
class Transform;
struct PointerEvent;

class Joystick : public Component {
  ARENA_COMPONENT(Joystick)
 public:
  /// The one joystick; the player's fighter copies it when it first runs.
  static inline Joystick* Instance = nullptr;

  /// Farthest the knob goes from the ring's centre, in touch-area units; also the
  /// divisor that scales the outputs to -1..1. Must be positive.
  float restriction = 100.f;
  /// On release: the ring goes home to the touch area's origin and the outputs drop to 0.
  bool snapsBack = true;
  /// Where fingers count; every finger position is taken in its local coordinates.
  RectTransform* touchArea = nullptr;
  /// The knob: a child of BGButton, placed as an offset from the ring's centre.
  Transform* stick = nullptr;
  /// The ring: a direct child of the touch area, placed in touch-area coordinates.
  Transform* BGButton = nullptr;

 private:
  bool isFirtTouch = false;
  /// Hidden while a finger was down: that finger is let go for good, and only a
  /// new press steers again (otherwise the fighter walks on behind the menu).
  bool fingerDropped_ = false;
  Vec3 TouchPos;
  Vec3 finalPos;

 public:
  float xValue = 0.f;
  float yValue = 0.f;
  /// Length of the deflection, 0..1.
  float progress = 0.f;
  bool isHolding = false;

 private:
  Vec2 inputPos;

 public:
  Joystick() = default;
  ~Joystick() override;

  void Awake() override;
  void Start() override;
  void Update() override;
  /// Hidden (the match canvas goes away for the menu): lets go of the finger and
  /// reads zero at once, so the fighter stops.
  void OnDisable() override;

  /// The finger's screen position in touch-area coordinates, kept in inputPos.
  void Control(const PointerEvent& eventData);
  void OnPointerDown(const PointerEvent& eventData);
  void OnDrag(const PointerEvent& eventData);
  void OnPointerUp(const PointerEvent& eventData);
  /// Shows the knob while a finger is down.
  void ControlColorStick();

 private:
  void Release();
};

}  // namespace arena
