// Gamepads through SDL's game controller API: any pad SDL knows is mapped onto the same
// buttons, so A is always the bottom face button. Its buttons press the Pad keys (the HUD binds
// them beside the desktop keys, panels move their focus with them) and its left stick steers
// like the arrows; the HUD then shows the pad's glyphs.
#include <algorithm>
#include <cmath>

#include "app/WindowLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Keys.h"

namespace arena {
namespace {

/// How far the stick must lean before it steers: worn sticks rest off centre.
constexpr float kStickDeadZone = 0.2f;
/// How far a trigger must go down to count as pressed, and up again to count as let go.
constexpr Sint16 kTriggerDown = 16000, kTriggerUp = 8000;

/// How far the stick must lean to move the focus on a panel, and to come back to let it move
/// again (so one lean is one step).
constexpr float kStickStepOn = 0.5f, kStickStepOff = 0.3f;

bool PadKey(Uint8 button, Key* key) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      *key = Key::PadA;
      return true;
    case SDL_CONTROLLER_BUTTON_B:
      *key = Key::PadB;
      return true;
    case SDL_CONTROLLER_BUTTON_X:
      *key = Key::PadX;
      return true;
    case SDL_CONTROLLER_BUTTON_Y:
      *key = Key::PadY;
      return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      *key = Key::PadLB;
      return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      *key = Key::PadRB;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      *key = Key::PadUp;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      *key = Key::PadDown;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      *key = Key::PadLeft;
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      *key = Key::PadRight;
      return true;
    case SDL_CONTROLLER_BUTTON_START:
      *key = Key::PadStart;
      return true;
    default:
      return false;
  }
}

/// One direction of the stick as a key: pressed when it leans past kStickStepOn.
void StickStep(KeyState& keys, Key k, float lean) {
  if (lean > kStickStepOn)
    keys.Press(k);
  else if (lean < kStickStepOff)
    keys.Release(k);
}

}  // namespace

WindowInput::~WindowInput() {
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
}

void WindowInput::OpenPad(int deviceIndex) {
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    Log::Warn(std::string("Gamepad: cannot open it: ") + SDL_GetError());
    return;
  }
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  for (SDL_GameController* p : pads_)
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) == id) {
      SDL_GameControllerClose(pad);  // SDL counts opens: keep one
      return;
    }
  pads_.push_back(pad);
  const char* name = SDL_GameControllerName(pad);
  Log::Info(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
}

void WindowInput::Rumble(float strength, float seconds) {
  const auto motor = static_cast<Uint16>(std::clamp(strength, 0.f, 1.f) * 65535.f);
  const auto ms = static_cast<Uint32>(std::max(seconds, 0.f) * 1000.f + 0.5f);
  // The heavy motor knocks, the light one rattles a little less.
  for (SDL_GameController* pad : pads_)
    SDL_GameControllerRumble(pad, motor, static_cast<Uint16>(motor / 2), ms);
}

void WindowInput::ClosePad(SDL_JoystickID id) {
  for (auto it = pads_.begin(); it != pads_.end(); ++it) {
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) != id) continue;
    SDL_GameControllerClose(*it);
    pads_.erase(it);
    Log::Info("Gamepad disconnected");
    // Whatever it held is let go: a pulled cable must not leave the fighter walking.
    KeyState& keys = scene_.System<Keys>().state;
    for (Uint8 b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
      if (Key k; PadKey(b, &k)) keys.Release(k);
    if (leftTrigger_) keys.Release(Key::PadLT);
    if (rightTrigger_) keys.Release(Key::PadRT);
    leftTrigger_ = rightTrigger_ = false;
    padRawX_ = padRawY_ = 0;
    UpdatePadStick();
    return;
  }
}

void WindowInput::PadButton(Uint8 button, bool down) {
  KeyState& keys = scene_.System<Keys>().state;
  keys.padLastUsed = true;
  Key k;
  if (!PadKey(button, &k)) return;
  if (down)
    keys.Press(k);
  else
    keys.Release(k);
}

void WindowInput::PadAxis(Uint8 axis, Sint16 value) {
  KeyState& keys = scene_.System<Keys>().state;
  const float v = static_cast<float>(value) / 32767.f;
  auto trigger = [&](bool& held, Key key) {
    if (!held && value > kTriggerDown) {
      held = true;
      keys.padLastUsed = true;
      keys.Press(key);
    } else if (held && value < kTriggerUp) {
      held = false;
      keys.Release(key);
    }
  };
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      padRawX_ = v;
      break;
    case SDL_CONTROLLER_AXIS_LEFTY:
      padRawY_ = v;
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return trigger(leftTrigger_, Key::PadLT);
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return trigger(rightTrigger_, Key::PadRT);
    default:
      return;
  }
  UpdatePadStick();
}

void WindowInput::UpdatePadStick() {
  KeyState& keys = scene_.System<Keys>().state;
  const float len = std::sqrt(padRawX_ * padRawX_ + padRawY_ * padRawY_);
  StickStep(keys, Key::StickRight, padRawX_);
  StickStep(keys, Key::StickLeft, -padRawX_);
  StickStep(keys, Key::StickDown, padRawY_);  // SDL counts down
  StickStep(keys, Key::StickUp, -padRawY_);
  if (len < kStickDeadZone) {
    keys.padX = keys.padY = 0;
    return;
  }
  keys.padLastUsed = true;
  // From the edge of the dead zone the lean grows from 0, so slow walking stays possible.
  const float scaled = std::fmin(1.f, (len - kStickDeadZone) / (1.f - kStickDeadZone));
  keys.padX = padRawX_ / len * scaled;
  keys.padY = -padRawY_ / len * scaled;  // SDL counts down; the arena counts up
}

}  // namespace arena
