// The window's input: SDL events as the player makes them, handed to the scene's pointer
// routing, the field being edited, and the fighter's desktop keys.
#include <algorithm>

#include "app/WindowLoop.h"
#include "platform/core/Scene.h"
#include "platform/ui/Keys.h"
#include "platform/ui/UiInput.h"

namespace arena {
namespace {

/// The fighter's desktop keys, by physical position, so WASD sits the same on any layout.
bool GameKey(SDL_Scancode code, Key* key) {
  switch (code) {
    case SDL_SCANCODE_W:
      *key = Key::W;
      return true;
    case SDL_SCANCODE_A:
      *key = Key::A;
      return true;
    case SDL_SCANCODE_S:
      *key = Key::S;
      return true;
    case SDL_SCANCODE_D:
      *key = Key::D;
      return true;
    case SDL_SCANCODE_UP:
      *key = Key::Up;
      return true;
    case SDL_SCANCODE_DOWN:
      *key = Key::Down;
      return true;
    case SDL_SCANCODE_LEFT:
      *key = Key::Left;
      return true;
    case SDL_SCANCODE_RIGHT:
      *key = Key::Right;
      return true;
    case SDL_SCANCODE_SPACE:
      *key = Key::Space;
      return true;
    case SDL_SCANCODE_1:
    case SDL_SCANCODE_KP_1:
      *key = Key::Num1;
      return true;
    case SDL_SCANCODE_2:
    case SDL_SCANCODE_KP_2:
      *key = Key::Num2;
      return true;
    case SDL_SCANCODE_3:
    case SDL_SCANCODE_KP_3:
      *key = Key::Num3;
      return true;
    case SDL_SCANCODE_Q:
      *key = Key::Q;
      return true;
    case SDL_SCANCODE_E:
      *key = Key::E;
      return true;
    case SDL_SCANCODE_R:
      *key = Key::R;
      return true;
    case SDL_SCANCODE_F:
      *key = Key::F;
      return true;
    case SDL_SCANCODE_G:
      *key = Key::G;
      return true;
    case SDL_SCANCODE_ESCAPE:
      *key = Key::Escape;
      return true;
    case SDL_SCANCODE_TAB:
      *key = Key::Tab;
      return true;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
      *key = Key::Shift;
      return true;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      *key = Key::Enter;
      return true;
    default:
      return false;
  }
}

}  // namespace

void WindowInput::SetWindowPoints(int w, int h) {
  pointsW_ = static_cast<float>(w);
  pointsH_ = static_cast<float>(h);
}

void WindowInput::Press(int64_t finger, float x, float y) {
  scene_.System<UiInput>().Press(finger, {x, y});
}

void WindowInput::Lift(int64_t finger) { scene_.System<UiInput>().Release(finger); }

void WindowInput::ReleaseAll() {
  scene_.System<Keys>().state.ReleaseAll();
  shiftLetGoLate_ = false;
  if (mouseDown_) Lift(kMouseFinger);
  mouseDown_ = false;
  for (int64_t f : touches_) Lift(f);
  touches_.clear();
  padRawX_ = padRawY_ = 0;
  leftTrigger_ = rightTrigger_ = false;
}

WindowInput::Action WindowInput::Handle(const SDL_Event& e) {
  const auto& cfg = scene_.config();
  // Mouse events count in window points; the scene counts output pixels.
  const float mx = pointsW_ > 0 ? cfg.screenWidth / pointsW_ : 1.f;
  const float my = pointsH_ > 0 ? cfg.screenHeight / pointsH_ : 1.f;
  UiInput& ui = scene_.System<UiInput>();
  if (shiftLetGoLate_ && !scene_.System<Keys>().state.Pressed(Key::Tab)) {
    scene_.System<Keys>().state.Release(Key::Shift);
    shiftLetGoLate_ = false;
  }
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      return Action::Quit;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) return Action::Resized;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
          e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        ReleaseAll();
        return Action::LeftForeground;
      }
      // Out of sight: another desktop, or a browser tab in the background.
      if (e.window.event == SDL_WINDOWEVENT_HIDDEN) {
        ReleaseAll();
        return Action::Hidden;
      }
      if (e.window.event == SDL_WINDOWEVENT_SHOWN) return Action::Shown;
      return Action::None;
    // A phone sends the app to the background (a call, the home button).
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      ReleaseAll();
      return Action::LeftForeground;

    case SDL_CONTROLLERDEVICEADDED:
      OpenPad(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      ClosePad(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      PadButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      PadAxis(e.caxis.axis, e.caxis.value);
      break;

    // A touch screen also reports each finger as a mouse (and some platforms each mouse as a
    // finger); those copies are dropped so one finger never presses twice.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      scene_.System<Keys>().state.padLastUsed = false;
      mouseDown_ = true;
      Press(kMouseFinger, e.button.x * mx, e.button.y * my);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      ui.Drag(kMouseFinger, {e.motion.x * mx, e.motion.y * my});
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (!mouseDown_) break;
      mouseDown_ = false;
      ui.Drag(kMouseFinger, {e.button.x * mx, e.button.y * my});
      Lift(kMouseFinger);
      break;

    // Fingers come normalised to 0..1 of the window.
    case SDL_FINGERDOWN:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      scene_.System<Keys>().state.padLastUsed = false;
      if (std::find(touches_.begin(), touches_.end(), e.tfinger.fingerId) == touches_.end())
        touches_.push_back(e.tfinger.fingerId);
      Press(e.tfinger.fingerId, e.tfinger.x * cfg.screenWidth, e.tfinger.y * cfg.screenHeight);
      break;
    case SDL_FINGERMOTION:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      ui.Drag(e.tfinger.fingerId, {e.tfinger.x * cfg.screenWidth, e.tfinger.y * cfg.screenHeight});
      break;
    case SDL_FINGERUP:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      touches_.erase(std::remove(touches_.begin(), touches_.end(), e.tfinger.fingerId),
                     touches_.end());
      ui.Drag(e.tfinger.fingerId, {e.tfinger.x * cfg.screenWidth, e.tfinger.y * cfg.screenHeight});
      Lift(e.tfinger.fingerId);
      break;

    // Committed text only: an IME's composition stays in its own window until chosen.
    case SDL_TEXTINPUT:
      ui.TextInput(e.text.text);
      break;
    case SDL_KEYUP:
      if (Key k; GameKey(e.key.keysym.scancode, &k)) {
        KeyState& keys = scene_.System<Keys>().state;
        // A quick Shift+Tab can reach us whole between two frames (a slow frame, a remote
        // desktop's burst): Shift counts as held for its Tab and is let go after that frame.
        if (k == Key::Shift && keys.Held(Key::Shift) && keys.Pressed(Key::Tab))
          shiftLetGoLate_ = true;
        else
          keys.Release(k);
      }
      break;
    case SDL_KEYDOWN:
      // Typing a name must not walk the fighter.
      if (Key k; !ui.WantsTextInput() && GameKey(e.key.keysym.scancode, &k)) {
        if (k == Key::Shift) shiftLetGoLate_ = false;
        scene_.System<Keys>().state.Press(k);
        scene_.System<Keys>().state.padLastUsed = false;
      }
      switch (e.key.keysym.sym) {
        case SDLK_BACKSPACE:
          ui.Key(UiKey::Backspace);
          break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          if (!e.key.repeat) ui.Key(UiKey::Enter);
          break;
        case SDLK_F12:
          if (!e.key.repeat) return Action::Screenshot;
          break;
        case SDLK_F11:
          if (!e.key.repeat) return Action::ToggleFullscreen;
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
  return Action::None;
}

}  // namespace arena
