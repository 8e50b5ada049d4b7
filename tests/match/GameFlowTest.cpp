#include <gtest/gtest.h>

#include "fighters/PlayerControlOffline.h"
#include "match/GameControlMap2.h"
#include "match/SoundManager.h"
#include "menu/MenuControl.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "scene/GameScene.h"

namespace arena {
namespace {

constexpr float kDt = 1.f / 60;

// The real scene, whose channel bridge logs every click report.
class GameFlowTest : public ::testing::Test {
 protected:
  GameFlowTest() {
    Log::SetEcho(false);
    BuildGameScene(scene);
    scene.Tick(kDt);
    flow = GameControlMap2::Instance;
    Log::Clear();
  }
  std::vector<std::string> Reports() {
    std::vector<std::string> out;
    const std::string head = "------点击按钮: ", tail = "------";
    for (const auto& l : Log::Lines())
      if (l.rfind(head, 0) == 0 && l.size() >= head.size() + tail.size())
        out.push_back(l.substr(head.size(), l.size() - head.size() - tail.size()));
    return out;
  }
  int Clicks() const { return SoundManager::Instance->AudioControl->oneShotsPlayed; }

  Scene scene;
  GameControlMap2* flow = nullptr;
};

TEST_F(GameFlowTest, FlowStepsReportFirstThenSetTheTimeScale) {
  ASSERT_NE(flow, nullptr);
  EXPECT_EQ(scene.time.timeScale, 0) << "the menu freezes the arena at launch";
  int clicks = Clicks();
  MenuControl::Instance->ClickPlayGame();
  EXPECT_EQ(Clicks(), clicks + 1) << "Play sounds one click";
  EXPECT_EQ(scene.time.timeScale, 1);
  flow->Pause();
  EXPECT_EQ(scene.time.timeScale, 0);
  flow->Continue();
  EXPECT_EQ(scene.time.timeScale, 1);
  flow->YouLost();
  EXPECT_TRUE(flow->PanelFail->activeSelf());
  EXPECT_EQ(scene.time.timeScale, 0);
  flow->ReStart();
  EXPECT_FALSE(flow->PanelFail->activeSelf());
  EXPECT_EQ(scene.time.timeScale, 1);
  flow->MainMenu();
  EXPECT_TRUE(flow->MainMenuGO->activeSelf());
  EXPECT_EQ(scene.time.timeScale, 0);
  EXPECT_EQ(Reports(), (std::vector<std::string>{"Play", "Pause", "Continue", "YouLost", "ReStart",
                                                 "Play", "MainMenu"}));
}

TEST_F(GameFlowTest, TheEffectsFactoryPlacesEachKindAsAsked) {
  GameObject& fighter = PlayerControlOffline::Instance->gameObject();
  fighter.transform().SetPosition({3, 2, 0});
  GameObject* shield = flow->AddEfect(TypeEF::EFSkillShield, {3, 2, 0}, &fighter.transform());
  GameObject* hit = flow->AddEfect(TypeEF::EFHit, {3, 2, 0}, nullptr);
  ASSERT_TRUE(shield && hit);
  fighter.transform().SetPosition({5, 2, 0});
  EXPECT_FLOAT_EQ(shield->transform().position().x, 5) << "an attached effect follows its fighter";
  EXPECT_FLOAT_EQ(hit->transform().position().x, 3) << "a loose one stays where it was made";
  EXPECT_EQ(flow->AddEfect(static_cast<TypeEF>(8), {0, 0, 0}, nullptr), nullptr);
  EXPECT_EQ(flow->AddEfect(static_cast<TypeEF>(-1), {0, 0, 0}, nullptr), nullptr);
  GameObject* die = flow->AddGameOB(flow->EFDie);
  ASSERT_NE(die, nullptr);
  EXPECT_EQ(die->transform().position(), (Vec3{0, 0, 0})) << "its caller moves it";
  scene.time.timeScale = 1;  // effects wait on scaled time, frozen behind the menu
  for (int i = 0; i < 60 * 5; ++i) scene.Tick(kDt);
  EXPECT_EQ(scene.Find("EFHit"), nullptr) << "effects remove themselves";
  EXPECT_EQ(scene.Find("EFDie"), nullptr);
}

}  // namespace
}  // namespace arena
