#pragma once
// A horizontal bar with a value between minValue and maxValue (the character
// card's health and damage bars). A finger pressed on it, and then dragged
// anywhere, sets the value from its position along the bar.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiEvent.h"

namespace arena {

class Camera;
class RectTransform;

class Slider : public Component {
  ARENA_COMPONENT(Slider)
 public:
  float minValue = 0.f;
  float maxValue = 1.f;
  /// Written directly by game code too; the bar shows it from the next frame.
  float value = 0.f;
  bool wholeNumbers = false;
  bool interactable = true;
  /// Stretched from the bar's left edge to the value (its Image draws the fill).
  RectTransform* fillRect = nullptr;
  /// Moved along the bar to the value.
  RectTransform* handleRect = nullptr;

  /// Runs when a finger or SetValue changes the value.
  UiEvent<float> onValueChanged;

  /// 0 at minValue, 1 at maxValue.
  float normalizedValue() const;
  /// Clamps (and rounds for wholeNumbers), moves the bar, tells the listeners.
  void SetValue(float v);
  /// A finger at this screen point, delivered by UiInput.
  void SetValueFromScreen(Vec2 screenPx, const Camera* camera);

  void Start() override { Refresh(); }
  void Update() override { Refresh(); }

 private:
  float Clamped(float v) const;
  void Refresh();
};

}  // namespace arena
