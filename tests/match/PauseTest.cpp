// Pause that holds: keys reach only what is on top, Esc toggles, focus loss and the
// background pause a running match (after saving) and it stays paused until Continue.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "controls/InputControlOffline.h"
#include "controls/Joystick.h"
#include "fighters/PlayerControlOffline.h"
#include "match/AutoAddEnemy.h"
#include "match/GameControlMap2.h"
#include "match/GamePause.h"
#include "match/SoundManager.h"
#include "menu/MenuControl.h"
#include "platform/core/AppEvents.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keys.h"
#include "platform/ui/UiInput.h"
#include "scene/GameScene.h"

namespace arena {
namespace {

constexpr float kDt = 1.f / 60;

SceneConfig WithFolder(const std::filesystem::path& folder) {
  SceneConfig c;
  c.dataDir = folder;
  return c;
}

class PauseTest : public ::testing::Test {
 protected:
  PauseTest()
      : folder_(std::string("pause-") +
                ::testing::UnitTest::GetInstance()->current_test_info()->name()),
        scene(WithFolder(folder_.path)) {
    Log::SetEcho(false);
    BuildGameScene(scene);
    scene.Tick(kDt);
    flow = GameControlMap2::Instance;
    pause = GamePause::Instance;
    hud = InputControlOffline::Instance;
  }
  void Play() {
    MenuControl::Instance->ClickPlayGame();
    Frames(5);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Tick(kDt);
  }
  /// A key tapped for one frame, as the window hands it over.
  void Tap(Key k) {
    keys().Press(k);
    scene.Tick(kDt);
    keys().Release(k);
    scene.Tick(kDt);
  }
  KeyState& keys() { return scene.System<Keys>().state; }
  int Clicks() const { return SoundManager::Instance->AudioControl->oneShotsPlayed; }
  /// The click reports the channel bridge logged since the last call.
  std::vector<std::string> Reports() {
    const std::string kHead = "------点击按钮: ", kTail = "------";
    std::vector<std::string> out;
    for (const auto& l : Log::TakeLines())
      if (l.rfind(kHead, 0) == 0 && l.size() >= kHead.size() + kTail.size())
        out.push_back(l.substr(kHead.size(), l.size() - kHead.size() - kTail.size()));
    return out;
  }

  TempFolder folder_;  // before the scene: it goes after the scene is done writing
  Scene scene;
  GameControlMap2* flow = nullptr;
  GamePause* pause = nullptr;
  InputControlOffline* hud = nullptr;
};

TEST_F(PauseTest, EscPausesAndWhilePausedKeysFireNothingBehindThePanel) {
  ASSERT_TRUE(pause && flow && hud);
  Play();
  Log::TakeLines();
  Tap(Key::Escape);
  EXPECT_EQ(Reports(), std::vector<std::string>{"Pause"});
  EXPECT_EQ(scene.time.timeScale, 0.f);
  EXPECT_TRUE(flow->MainMenuGO->activeInHierarchy()) << "the pause panel shows";

  const int clicks = Clicks();
  // (Space, Enter and the pad's A press the panel's focused button instead: FocusTest.)
  for (Key k : {Key::Num1, Key::Num2, Key::Num3, Key::Q, Key::E, Key::PadX, Key::PadLB}) Tap(k);
  EXPECT_LE(hud->tempSkill1, 0.f) << "no cooldown starts behind the panel";
  EXPECT_LE(hud->tempSkill2, 0.f);
  EXPECT_FALSE(PlayerControlOffline::Instance->isAttack) << "no punch";
  EXPECT_EQ(Clicks(), clicks) << "no click sound either";

  Tap(Key::Escape);
  EXPECT_EQ(Reports(), std::vector<std::string>{"Continue"});
  EXPECT_EQ(scene.time.timeScale, 1.f);
  EXPECT_FALSE(flow->MainMenuGO->activeInHierarchy());
  Tap(Key::Num1);
  EXPECT_GT(hud->tempSkill1, 0.f) << "back in play the key fires again";
}

TEST_F(PauseTest, APanelOverTheHudTakesTheKeysEvenWhileTimeRuns) {
  Play();
  // Any panel over the buttons (here the fail panel, shown without the flow) stops the keys.
  flow->PanelFail->SetActive(true);
  Tap(Key::Num1);
  EXPECT_LE(hud->tempSkill1, 0.f);
  keys().Press(Key::D);
  Frames(10);
  keys().Release(Key::D);
  EXPECT_EQ(Joystick::Instance ? Joystick::Instance->xValue : 0.f, 0.f)
      << "steering keys stay off the stick too";
  flow->PanelFail->SetActive(false);
  Tap(Key::Num1);
  EXPECT_GT(hud->tempSkill1, 0.f);
}

TEST_F(PauseTest, LeavingTheForegroundSavesThenPausesUntilContinue) {
  Play();
  scene.settings.SetString("PlayerName", "Kim");  // something not yet on disk
  Log::TakeLines();
  scene.System<AppEvents>().Raise(AppEvent::FocusLost);
  EXPECT_EQ(Reports(), std::vector<std::string>{"Pause"});
  EXPECT_EQ(scene.time.timeScale, 0.f);
  EXPECT_TRUE(flow->MainMenuGO->activeInHierarchy());
  std::ifstream saved(folder_.path / "settings.json");
  std::string text((std::istreambuf_iterator<char>(saved)), {});
  EXPECT_NE(text.find("Kim"), std::string::npos) << "the store is saved first";

  // Coming back (and losing focus again) keeps the pause; only Continue ends it.
  scene.System<AppEvents>().Raise(AppEvent::Foreground);
  scene.System<AppEvents>().Raise(AppEvent::Background);
  Frames(30);
  EXPECT_EQ(scene.time.timeScale, 0.f);
  EXPECT_EQ(pause->backgroundPauses, 1);
  EXPECT_TRUE(scene.System<UiInput>().ClickAt(pause->btContinue->gameObject()));
  Frames(1);
  EXPECT_EQ(scene.time.timeScale, 1.f);
  EXPECT_FALSE(flow->MainMenuGO->activeInHierarchy());
}

TEST_F(PauseTest, FocusLossOutsideAMatchChangesNothing) {
  // At the menu, and after a loss, there is no running match to pause.
  scene.System<AppEvents>().Raise(AppEvent::FocusLost);
  EXPECT_FALSE(flow->MainMenuGO->activeInHierarchy());
  EXPECT_TRUE(AutoAddEnemy::Instance->CanvastMenu->activeInHierarchy());
  Play();
  flow->YouLost();
  Frames(1);
  scene.System<AppEvents>().Raise(AppEvent::Minimised);
  EXPECT_FALSE(flow->MainMenuGO->activeInHierarchy());
  EXPECT_TRUE(flow->PanelFail->activeInHierarchy());
  EXPECT_EQ(pause->backgroundPauses, 0);
}

TEST_F(PauseTest, HomeOnThePausePanelGoesBackToTheMenu) {
  Play();
  Tap(Key::Escape);
  ASSERT_TRUE(pause->btHome);
  EXPECT_TRUE(scene.System<UiInput>().ClickAt(pause->btHome->gameObject()));
  Frames(1);
  EXPECT_FALSE(flow->MainMenuGO->activeInHierarchy());
  EXPECT_TRUE(AutoAddEnemy::Instance->CanvastMenu->activeInHierarchy());
  EXPECT_FALSE(AutoAddEnemy::Instance->CanvastControl->activeInHierarchy());
  Tap(Key::Escape);
  EXPECT_FALSE(flow->MainMenuGO->activeInHierarchy()) << "Esc does nothing at the menu";
  MenuControl::Instance->ClickPlayGame();
  EXPECT_EQ(scene.time.timeScale, 1.f);
}

}  // namespace
}  // namespace arena
