#include "controls/Joystick.h"

#include "platform/core/FieldTableBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSpace.h"

namespace arena {

const FieldTable& Joystick::Fields() const {
  static const FieldTable t =
      FieldTable::Of<Joystick>()
          .Getter("Instance", [](const Joystick&) { return fields::ToJson(Instance); })
          .Field("restriction", &Joystick::restriction)
          .Field("snapsBack", &Joystick::snapsBack)
          .Field("touchArea", &Joystick::touchArea)
          .Field("stick", &Joystick::stick)
          .Field("BGButton", &Joystick::BGButton)
          .Getter("isFirtTouch", [](const Joystick& j) { return nlohmann::json(j.isFirtTouch); })
          .Getter("TouchPos", [](const Joystick& j) { return fields::ToJson(j.TouchPos); })
          .Getter("finalPos", [](const Joystick& j) { return fields::ToJson(j.finalPos); })
          .Field("xValue", &Joystick::xValue)
          .Field("yValue", &Joystick::yValue)
          .Field("progress", &Joystick::progress)
          .Field("isHolding", &Joystick::isHolding)
          .Getter("inputPos", [](const Joystick& j) { return fields::ToJson(j.inputPos); });
  return t;
}

Joystick::~Joystick() {
  if (Instance == this) Instance = nullptr;
}

void Joystick::Awake() {
  Instance = this;
  // Fingers reach the stick through the touch-area object's pointer target.
  auto* target = GetComponent<PointerTarget>();
  if (!target) target = &gameObject().AddComponent<PointerTarget>();
  target->onPointerDown = [this](const PointerEvent& e) { OnPointerDown(e); };
  target->onDrag = [this](const PointerEvent& e) { OnDrag(e); };
  target->onPointerUp = [this](const PointerEvent& e) { OnPointerUp(e); };
}

void Joystick::Start() {
  if (!stick || !BGButton || !touchArea || !(restriction > 0.f)) {
    Log::Error("Joystick: touchArea, stick and BGButton must be set and restriction positive");
    enabled = false;
    return;
  }
  stick->SetLocalPosition({0, 0, 0});
}

void Joystick::Control(const PointerEvent& eventData) {
  // Success is not looked at: a point off the area's plane counts as whatever comes out.
  if (touchArea)
    ScreenPointToLocalPointInRectangle(*touchArea, eventData.position, &inputPos,
                                       eventData.pressEventCamera);
}

void Joystick::OnPointerDown(const PointerEvent& eventData) {
  if (!enabled) return;  // a switched-off stick takes no finger
  fingerDropped_ = false;
  Control(eventData);
  isHolding = true;
  isFirtTouch = true;
}

void Joystick::OnDrag(const PointerEvent& eventData) {
  if (!enabled || fingerDropped_) return;
  Control(eventData);
  isHolding = true;
}

void Joystick::OnPointerUp(const PointerEvent&) {
  isHolding = false;
  isFirtTouch = false;
}

void Joystick::OnDisable() {
  if (isHolding) fingerDropped_ = true;
  Release();
}

void Joystick::Release() {
  isHolding = false;
  isFirtTouch = false;
  finalPos = {0, 0, 0};
  TouchPos = {0, 0, 0};
  xValue = yValue = progress = 0.f;
  if (stick) {
    stick->SetLocalPosition({0, 0, 0});
    stick->gameObject().SetActive(false);
  }
  if (BGButton && snapsBack) BGButton->SetLocalPosition({0, 0, 0});
}

void Joystick::ControlColorStick() { stick->gameObject().SetActive(isHolding); }

void Joystick::Update() {
  ControlColorStick();
  if (isHolding) {
    if (isFirtTouch) {
      // The ring lands under the finger once per press; drags never move it.
      BGButton->SetLocalPosition({inputPos.x, inputPos.y, 0});
      stick->SetLocalPosition({0, 0, 0});
      TouchPos = {inputPos.x, inputPos.y, 0};
      isFirtTouch = false;
    }
    finalPos = {inputPos.x - TouchPos.x, inputPos.y - TouchPos.y, 0};
  } else if (snapsBack) {
    finalPos = {0, 0, 0};
    BGButton->SetLocalPosition({0, 0, 0});
  }
  if (finalPos.SqrLength() > restriction * restriction)
    finalPos = finalPos.Normalized() * restriction;
  stick->SetLocalPosition(finalPos);
  xValue = stick->localPosition.x / restriction;
  yValue = stick->localPosition.y / restriction;
  progress = finalPos.Length() / restriction;
}

}  // namespace arena
