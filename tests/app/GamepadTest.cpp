// A gamepad as SDL reports it: a virtual game controller (SDL's virtual joystick API) is
// plugged in, walks the fighter with its left stick, punches with A, pauses with Start, and
// is pulled out mid-walk without leaving the fighter walking.
#include <gtest/gtest.h>

#include "app/WindowLoop.h"
#include "controls/DesktopKeys.h"
#include "controls/InputControlOffline.h"
#include "controls/Joystick.h"
#include "fighters/PlayerControlOffline.h"
#include "match/AutoAddEnemy.h"
#include "match/GameControlMap2.h"
#include "menu/GameOptions.h"
#include "menu/MenuControl.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFocus.h"
#include "scene/GameScene.h"

namespace arena {
namespace {

class GamepadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    BuildGameScene(scene);
    scene.Tick(kDt);
    input = std::make_unique<WindowInput>(scene);
  }
  void TearDown() override {
    if (pad) SDL_JoystickClose(pad);
    if (device >= 0) SDL_JoystickDetachVirtual(device);
    input.reset();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  void Plug() {
    device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    pad = SDL_JoystickOpen(device);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    Pump();
  }
  /// SDL's events since the last pump go to the window's input, then one frame runs.
  void Pump() {
    SDL_JoystickUpdate();
    SDL_GameControllerUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) input->Handle(e);
    scene.Tick(kDt);
  }
  /// A button pressed and let go, a frame each.
  void Tap(SDL_GameControllerButton b) {
    SDL_JoystickSetVirtualButton(pad, b, 1);
    Pump();
    SDL_JoystickSetVirtualButton(pad, b, 0);
    Pump();
  }
  void Pull(SDL_GameControllerAxis axis) {
    SDL_JoystickSetVirtualAxis(pad, axis, 32767);
    Pump();
    SDL_JoystickSetVirtualAxis(pad, axis, 0);
    Pump();
  }
  std::string Focused() {
    GameObject* o = scene.System<UiFocus>().focused();
    return o ? o->name : "none";
  }
  static constexpr float kDt = 1.f / 60;
  Scene scene;
  std::unique_ptr<WindowInput> input;
  int device = -1;
  SDL_Joystick* pad = nullptr;
};

TEST_F(GamepadTest, AVirtualPadWalksPunchesShowsItsGlyphsAndCanBePulledOut) {
  Plug();
  ASSERT_EQ(input->PadCount(), 1u) << "opened through the game controller API";
  MenuControl::Instance->ClickPlayGame();
  Pump();
  auto* player = PlayerControlOffline::Instance;
  const Vec3 start = player->transform().position();

  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  for (int i = 0; i < 30; ++i) Pump();
  EXPECT_GT(player->transform().position().x, start.x + 1.f) << "the stick walks right";
  EXPECT_NEAR(Joystick::Instance->xValue, 1.f, 1e-3f);
  EXPECT_EQ(scene.Find("CanvastControl/btAttack/txtKey")->GetComponent<Text>()->text, "A")
      << "the buttons show the pad's glyphs once it was used";

  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
  Pump();
  EXPECT_TRUE(player->isAttack) << "A punches";
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0);
  Pump();

  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 1);
  Pump();
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 0);
  Pump();
  EXPECT_EQ(scene.time.timeScale, 0.f) << "Start pauses";
  EXPECT_TRUE(GameControlMap2::Instance->MainMenuGO->activeInHierarchy());
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 1);
  Pump();
  EXPECT_EQ(scene.time.timeScale, 1.f) << "and Start again continues";

  // Pulled out with the stick still leaning: the fighter stops.
  SDL_JoystickClose(pad);
  pad = nullptr;
  SDL_JoystickDetachVirtual(device);
  device = -1;
  Pump();
  Pump();
  EXPECT_EQ(input->PadCount(), 0u);
  EXPECT_EQ(Joystick::Instance->xValue, 0.f);
}

TEST_F(GamepadTest, ButtonsNameTheirKeysOnlyOnceAKeyOrAPadWasUsed) {
  MenuControl::Instance->ClickPlayGame();
  Pump();
  auto caption = [this] {
    return scene.Find("CanvastControl/btAttack/txtKey")->GetComponent<Text>()->text;
  };
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.x = finger.tfinger.y = 0.5f;
  input->Handle(finger);
  finger.type = SDL_FINGERUP;
  input->Handle(finger);
  Pump();
  EXPECT_EQ(caption(), "") << "a touch-only phone never shows key names";

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_SPACE;
  key.key.keysym.sym = SDLK_SPACE;
  input->Handle(key);
  Pump();
  EXPECT_EQ(caption(), "Space");
  EXPECT_EQ(scene.Find("CanvastControl/ClickSkillHealth/txtKey")->GetComponent<Text>()->text, "G");
  input->Handle(finger);  // a tap later keeps them: the keyboard is still there
  Pump();
  EXPECT_EQ(caption(), "Space");

  Plug();
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 1);
  Pump();
  EXPECT_EQ(caption(), "A") << "the pad's glyphs once the pad is used";
}

TEST_F(GamepadTest, EveryMappedButtonFiresItsSkillAndAAndBWorkThePanels) {
  Plug();
  MenuControl::Instance->ClickPlayGame();
  Pump();
  auto* player = PlayerControlOffline::Instance;
  auto* hud = InputControlOffline::Instance;
  Log::TakeLines();
  Tap(SDL_CONTROLLER_BUTTON_X);
  Tap(SDL_CONTROLLER_BUTTON_Y);
  Tap(SDL_CONTROLLER_BUTTON_B);
  EXPECT_GT(hud->tempSkill1, 0.f) << "X: skill 1";
  EXPECT_GT(hud->tempSkill2, 0.f) << "Y: skill 2";
  EXPECT_GT(hud->tempSkill3, 0.f) << "B: skill 3";
  Tap(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  EXPECT_TRUE(player->isHide) << "LB: hide";
  Tap(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  EXPECT_TRUE(player->isShield) << "RB: shield";
  Pull(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
  EXPECT_EQ(player->Speed, player->defaultSpeed * 2) << "LT: double speed";
  player->Health = player->MaxHealth / 2;
  const float hurt = player->Health;
  Pull(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
  EXPECT_GT(player->Health, hurt) << "RT: heal";
  Tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
  bool xview = false;
  for (const auto& l : Log::TakeLines()) xview |= l == "Click Skill Xview";
  EXPECT_TRUE(xview) << "D-pad up: x-view";
  EXPECT_EQ(Focused(), "none") << "in a match the pad is the fighter's";

  // On the pause panel A presses the focused Continue and B is Esc.
  Tap(SDL_CONTROLLER_BUTTON_START);
  ASSERT_EQ(scene.time.timeScale, 0.f);
  EXPECT_EQ(Focused(), "Continue");
  Tap(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(scene.time.timeScale, 1.f) << "A continues";
  Tap(SDL_CONTROLLER_BUTTON_START);
  Tap(SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(scene.time.timeScale, 1.f) << "B continues";

  // The menu: the D-pad and the stick move the focus, A opens a panel, B closes it.
  AutoAddEnemy::Instance->ClickBackHome();
  Pump();
  Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(Focused(), "btPlayGame") << "the first press shows where the focus starts";
  Tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
  EXPECT_EQ(Focused(), "inputName");
  Pull(SDL_CONTROLLER_AXIS_LEFTY);  // down: SDL counts down
  EXPECT_EQ(Focused(), "btPlayGame") << "the stick leans the focus along";
  MenuControl::Instance->ClickShowPanelVIdeos();
  Pump();
  EXPECT_EQ(Focused(), "ClickShowRewardADS");
  Tap(SDL_CONTROLLER_BUTTON_B);
  EXPECT_FALSE(MenuControl::Instance->PanelVideos->activeSelf()) << "B closes the panel";
  Tap(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(scene.time.timeScale, 1.f) << "A on PLAY plays";
}

namespace rumble {
Uint16 low = 0, high = 0;
int calls = 0;
}  // namespace rumble

TEST_F(GamepadTest, AHitOnThePlayerRumblesThePadUnlessTheOptionIsOff) {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.Rumble = [](void*, Uint16 l, Uint16 h) {
    if (l || h) rumble::low = l, rumble::high = h, ++rumble::calls;
    return 0;
  };
  rumble::calls = 0;
  device = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(device, 0) << SDL_GetError();
  pad = SDL_JoystickOpen(device);
  Pump();
  ASSERT_EQ(input->PadCount(), 1u);
  MenuControl::Instance->ClickPlayGame();
  // What the window loop does after each frame: the frame's rumble goes to the pads.
  auto hitAndDeliver = [&] {
    PlayerControlOffline::Instance->OneHit({1, 0, 0}, 0);
    float strength = 0, seconds = 0;
    if (scene.System<Feedback>().TakeRumble(&strength, &seconds)) input->Rumble(strength, seconds);
  };
  hitAndDeliver();
  EXPECT_EQ(rumble::calls, 1);
  EXPECT_GT(rumble::low, 40000) << "a hit taken knocks hard";
  EXPECT_GT(rumble::low, rumble::high);
  GameOptions::Instance->ClickRumble();
  hitAndDeliver();
  EXPECT_EQ(rumble::calls, 1) << "rumble off: the pad stays still";
}

}  // namespace
}  // namespace arena
