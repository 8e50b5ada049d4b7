// The window's side of input: SDL events as a player makes them (mouse in window points,
// fingers normalised, typing) reach the scene's widgets; and no display means one line.
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/WindowLoop.h"
#include "match/GameControlMap2.h"
#include "menu/MenuControl.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Keys.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiTestScene.h"
#include "scene/GameScene.h"

namespace arena {
namespace {

using test::UiScene;

SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event KeyDown(SDL_Keycode key, bool repeat = false, SDL_Scancode code = SDL_SCANCODE_UNKNOWN,
                  Uint32 type = SDL_KEYDOWN) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event Typed(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
  return e;
}

SDL_Event WindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

TEST(WindowLoopInput, MouseClicksInWindowPointsOnAHighDensityScreen) {
  UiScene s;  // the scene counts 1280 x 720 output pixels
  int left = 0, right = 0;
  s.NewButton("Left", *s.canvas, {-300, 0}, {100, 100}).AddListener([&] { ++left; });
  s.NewButton("Right", *s.canvas, {300, 0}, {100, 100}).AddListener([&] { ++right; });
  s.scene.AwakePending();
  WindowInput input(s.scene);
  input.SetWindowPoints(640, 360);  // a 2x screen: half as many points as pixels

  input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 470, 180));  // pixel (940, 360): Right
  s.Frame();
  input.Handle(MouseButton(SDL_MOUSEBUTTONUP, 472, 181));
  s.Frame();
  EXPECT_EQ(right, 1);
  EXPECT_EQ(left, 0);

  // Dragged off the button before lifting: no click.
  input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 170, 180));
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 20;
  move.motion.y = 20;
  input.Handle(move);
  input.Handle(MouseButton(SDL_MOUSEBUTTONUP, 20, 20));
  s.Frame();
  EXPECT_EQ(left, 0);
  EXPECT_EQ(s.ui().HeldFingers(), 0u);
}

TEST(WindowLoopInput, FingersAreHeldApartAndTouchCopiesOfTheMouseAreDropped) {
  UiScene s;
  std::vector<int64_t> downs, ups;
  for (float x : {-320.f, 320.f}) {
    auto& t = s.Box("Pad", *s.canvas, {x, 0}, {300, 300}).AddComponent<PointerTarget>();
    t.onPointerDown = [&](const PointerEvent& e) { downs.push_back(e.fingerId); };
    t.onPointerUp = [&](const PointerEvent& e) { ups.push_back(e.fingerId); };
  }
  s.scene.AwakePending();
  WindowInput input(s.scene);
  input.SetWindowPoints(1280, 720);

  input.Handle(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
  input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 320, 360, SDL_TOUCH_MOUSEID));  // SDL's copy
  input.Handle(Finger(SDL_FINGERDOWN, 9, 0.75f, 0.5f));
  input.Handle(Finger(SDL_FINGERDOWN, 3, 0.75f, 0.5f, SDL_MOUSE_TOUCHID));  // the mouse's copy
  s.Frame();
  EXPECT_EQ(downs, (std::vector<int64_t>{7, 9}));
  EXPECT_EQ(s.ui().HeldFingers(), 2u);

  input.Handle(Finger(SDL_FINGERUP, 7, 0.3f, 0.5f));
  s.Frame();
  EXPECT_EQ(ups, (std::vector<int64_t>{7}));

  // Losing focus mid-drag lifts whatever is still down, so nothing stays held.
  input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 320, 360));
  input.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  s.Frame();
  EXPECT_EQ(s.ui().HeldFingers(), 0u);
  EXPECT_EQ(ups.size(), 3u);
}

TEST(WindowLoopInput, TypingReachesTheFieldBeingEdited) {
  UiScene s;
  GameObject& box = s.Box("inputName", *s.canvas, {0, 0}, {400, 60});
  box.AddComponent<Image>();
  InputField& field = box.AddComponent<InputField>();
  std::vector<std::string> ended;
  field.onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
  s.scene.AwakePending();
  WindowInput input(s.scene);
  input.SetWindowPoints(1280, 720);

  input.Handle(Typed("x"));  // nobody is editing yet
  input.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 640, 360));
  input.Handle(MouseButton(SDL_MOUSEBUTTONUP, 640, 360));
  s.Frame();
  ASSERT_TRUE(field.isFocused());
  for (const char* t : {"李", "雷", "a"}) input.Handle(Typed(t));
  input.Handle(KeyDown(SDLK_BACKSPACE));
  s.Frame();
  EXPECT_EQ(field.text, "李雷");
  input.Handle(KeyDown(SDLK_RETURN));
  s.Frame();
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"李雷"}));
}

TEST(WindowLoopInput, DesktopKeysReachTheFighterExceptWhileTyping) {
  UiScene s;
  GameObject& box = s.Box("inputName", *s.canvas, {0, 0}, {400, 60});
  box.AddComponent<Image>();
  InputField& field = box.AddComponent<InputField>();
  s.scene.AwakePending();
  WindowInput input(s.scene);
  const KeyState& keys = s.scene.System<Keys>().state;

  input.Handle(KeyDown(SDLK_w, false, SDL_SCANCODE_W));
  input.Handle(KeyDown(SDLK_SPACE, false, SDL_SCANCODE_SPACE));
  EXPECT_TRUE(keys.Held(Key::W));
  EXPECT_TRUE(keys.Pressed(Key::Space));
  input.Handle(KeyDown(SDLK_SPACE, false, SDL_SCANCODE_SPACE, SDL_KEYUP));
  EXPECT_FALSE(keys.Held(Key::Space));
  EXPECT_TRUE(keys.Pressed(Key::Space)) << "a tap shorter than a frame still counts";

  field.ActivateInputField();
  input.Handle(KeyDown(SDLK_d, false, SDL_SCANCODE_D));
  EXPECT_FALSE(keys.Held(Key::D)) << "typing a name";
  input.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_FALSE(keys.Held(Key::W));
}

TEST(WindowLoopInput, AShiftTabThatArrivesWholeBetweenTwoFramesStillGoesBack) {
  UiScene s;
  for (int i = 0; i < 3; ++i)
    s.NewButton("b" + std::to_string(i), *s.canvas, {-300.f + 300.f * i, 0}, {200, 80});
  s.scene.AwakePending();
  WindowInput input(s.scene);
  auto focused = [&s] {
    GameObject* f = s.scene.System<UiFocus>().focused();
    return f ? f->name : std::string("none");
  };
  auto key = [&input](SDL_Keycode k, SDL_Scancode c, Uint32 type) {
    input.Handle(KeyDown(k, false, c, type));
  };
  auto tab = [&key] {
    key(SDLK_TAB, SDL_SCANCODE_TAB, SDL_KEYDOWN);
    key(SDLK_TAB, SDL_SCANCODE_TAB, SDL_KEYUP);
  };
  s.Frame();
  tab();
  s.Frame();
  ASSERT_EQ(focused(), "b0") << "the first key shows the focus where it starts";

  // Shift down, Tab down and up, Shift up: all before the next frame runs.
  key(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, SDL_KEYDOWN);
  tab();
  key(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, SDL_KEYUP);
  s.Frame();
  EXPECT_EQ(focused(), "b2") << "Shift+Tab goes back";
  tab();
  s.Frame();
  EXPECT_EQ(focused(), "b0") << "Shift was let go: Tab alone goes on";
  EXPECT_FALSE(s.scene.System<Keys>().state.Held(Key::Shift));

  // Held over frames, Shift still goes up when it is let go.
  key(SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, SDL_KEYDOWN);
  s.Frame();
  key(SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, SDL_KEYUP);
  EXPECT_FALSE(s.scene.System<Keys>().state.Held(Key::Shift));
}

TEST(WindowLoopInput, TellsTheLoopWhatOnlyTheLoopCanDo) {
  UiScene s;
  WindowInput input(s.scene);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  using A = WindowInput::Action;
  const std::pair<SDL_Event, A> cases[] = {
      {quit, A::Quit},
      {KeyDown(SDLK_F12), A::Screenshot},
      {KeyDown(SDLK_F12, /*repeat=*/true), A::None},
      {WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), A::Resized},
      {KeyDown(SDLK_a), A::None},
      {KeyDown(SDLK_F11), A::ToggleFullscreen},
      {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), A::LeftForeground},
      {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), A::LeftForeground},
      {WindowEvent(SDL_WINDOWEVENT_HIDDEN), A::Hidden},
      {WindowEvent(SDL_WINDOWEVENT_SHOWN), A::Shown},
      {[] {
         SDL_Event e{};
         e.type = SDL_APP_WILLENTERBACKGROUND;  // a phone's home button
         return e;
       }(),
       A::LeftForeground},
  };
  for (const auto& [event, action] : cases) EXPECT_EQ(input.Handle(event), action);
}

/// Sets or clears an environment variable for one test and puts it back afterwards.
struct EnvOverride {
  std::string name;
  std::optional<std::string> old;
  explicit EnvOverride(std::string n) : name(std::move(n)) {
    if (const char* v = std::getenv(name.c_str())) old = v;
    unsetenv(name.c_str());
  }
  ~EnvOverride() {
    if (old) setenv(name.c_str(), old->c_str(), 1);
  }
};

TEST(WindowLoop, AHiddenWindowPausesTheMatchAndHoldsItsSoundUntilShownAgain) {
  Log::SetEcho(false);
  SceneConfig config;
  config.dataDir =
      std::filesystem::temp_directory_path() / ("arena-hidden-" + std::to_string(::getpid()));
  std::filesystem::remove_all(config.dataDir);
  Scene scene(config);
  BuildGameScene(scene);
  std::string why;
  auto loop = WindowLoop::Open(scene, {}, &why);  // SDL's dummy video and audio drivers
  ASSERT_TRUE(loop) << why;
  loop->Frame();
  // The sound device opens in the background; the game goes on silently until it is there.
  for (int i = 0; i < 400 && loop->SoundOpening(); ++i) {
    SDL_Delay(5);
    loop->Frame();
  }
  MenuControl::Instance->ClickPlayGame();
  for (int i = 0; i < 3; ++i) loop->Frame();
  ASSERT_EQ(scene.time.timeScale, 1.f);
  ASSERT_EQ(Mix_PlayingMusic(), 1) << "the match's tune plays";

  // Stale events say nothing: a window hidden and shown again before the frame stays as it is.
  for (Uint8 what : {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}) {
    SDL_Event e = WindowEvent(what);
    SDL_PushEvent(&e);
  }
  loop->Frame();
  EXPECT_FALSE(loop->hidden());
  EXPECT_EQ(scene.time.timeScale, 1.f);

  SDL_HideWindow(loop->Window());
  loop->Frame();
  EXPECT_TRUE(loop->hidden());
  EXPECT_EQ(scene.time.timeScale, 0.f) << "out of sight pauses as focus loss does";
  EXPECT_TRUE(GameControlMap2::Instance->MainMenuGO->activeInHierarchy());
  EXPECT_EQ(Mix_PausedMusic(), 1) << "and nothing is heard";
  EXPECT_TRUE(std::filesystem::exists(config.dataDir / "settings.json")) << "saved first";

  SDL_ShowWindow(loop->Window());
  loop->Frame();
  EXPECT_FALSE(loop->hidden());
  EXPECT_EQ(Mix_PausedMusic(), 0) << "the sound comes back";
  EXPECT_EQ(scene.time.timeScale, 0.f) << "the match waits for Continue";
  loop.reset();
  std::filesystem::remove_all(config.dataDir);
}

TEST(WindowLoop, WithoutADisplaySaysSoInOneLineAndFails) {
  EnvOverride display("DISPLAY"), wayland("WAYLAND_DISPLAY"), driver("SDL_VIDEODRIVER");
  Scene scene;
  testing::internal::CaptureStderr();
  int code = RunWindow(scene, {});
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(code, 0);
  ASSERT_FALSE(err.empty());
  EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
  EXPECT_NE(err.find("no display"), std::string::npos) << err;
  EXPECT_NE(err.find("run with --headless"), std::string::npos) << err;
}

TEST(WindowLoop, ADisplayThatCannotBeOpenedIsNamed) {
  EnvOverride display("DISPLAY"), wayland("WAYLAND_DISPLAY"), driver("SDL_VIDEODRIVER");
  setenv("DISPLAY", ":77", 1);  // no server there
  Scene scene;
  testing::internal::CaptureStderr();
  int code = RunWindow(scene, {});
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(code, 0);
  EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
  EXPECT_NE(err.find("cannot open display :77; run with --headless to play without a window"),
            std::string::npos)
      << err;
}

}  // namespace
}  // namespace arena
