// What a match feels like around its rules: the shake that respects the camera's limits,
// the options that turn shake and rumble off, the struck fighter's flash, the shield
// after RESTART and a loss that counts once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/MatchLab.h"
#include "fighters/EnemyControl.h"
#include "fighters/HitFlash.h"
#include "fighters/PlayerControlOffline.h"
#include "match/AutoAddEnemy.h"
#include "match/CameraControl.h"
#include "match/GameControlMap2.h"
#include "menu/GameOptions.h"
#include "menu/MenuControl.h"
#include "platform/core/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Feedback.h"
#include "scene/GameScene.h"

namespace arena {
namespace {

constexpr float kDt = 1.f / 60;

class MatchFeelTest : public ::testing::Test {
 protected:
  MatchFeelTest() {
    Log::SetEcho(false);
    BuildGameScene(scene);
    scene.Tick(kDt);
    MenuControl::Instance->ClickPlayGame();
    player = PlayerControlOffline::Instance;
    camera = CameraControl::Instance;
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) scene.Tick(kDt);
  }
  int Reports(const std::string& name) const {
    int n = 0;
    for (const auto& l : Log::Lines()) n += l == "------点击按钮: " + name + "------";
    return n;
  }
  Vec3 View() const { return camera->GetComponent<Camera>()->ViewCentre(); }

  Scene scene;
  PlayerControlOffline* player = nullptr;
  CameraControl* camera = nullptr;
};

TEST_F(MatchFeelTest, TheShakeNeverShowsPastTheCameraLimits) {
  const Vec3 lo = camera->MinPoin->position(), hi = camera->MaxPoin->position();
  // At each corner, on an edge and in the open: every shaken frame stays inside.
  const Vec3 spots[] = {{-40, -40, 0}, {40, 40, 0}, {-40, 0, 0}, {0, 40, 0}, {0, 0, 0}};
  for (Vec3 at : spots) {
    SCOPED_TRACE(testing::Message() << "player at " << at.x << "," << at.y);
    player->transform().SetPosition(at);
    Run(2.f);  // the camera settles where the limits let it
    float widest = 0;
    for (int hit = 0; hit < 4; ++hit) {
      camera->Shake(1.f);
      for (int f = 0; f < 20; ++f) {
        scene.Tick(kDt);
        const Vec3 v = View();
        EXPECT_GE(v.x, lo.x + camera->MaxX - 1e-4f);
        EXPECT_LE(v.x, hi.x + camera->MinX + 1e-4f);
        EXPECT_GE(v.y, lo.y + camera->MaxY - 1e-4f);
        EXPECT_LE(v.y, hi.y + camera->MinY + 1e-4f);
        const Vec2 off = camera->GetComponent<Camera>()->viewOffset;
        widest = std::max(widest, std::max(std::abs(off.x), std::abs(off.y)));
      }
    }
    EXPECT_GT(widest, 0.02f) << "even in a corner the view swings inwards";
    EXPECT_LE(widest, camera->shakeAmplitude + 1e-5f);
  }
  Run(0.5f);
  EXPECT_EQ(camera->GetComponent<Camera>()->viewOffset.x, 0) << "the shake dies away";
  EXPECT_NEAR(camera->transform().position().x, View().x, 1e-6f);
}

TEST_F(MatchFeelTest, AHitOnThePlayerFlashesShakesAndRumblesAsTheOptionsAllow) {
  auto& feel = scene.System<Feedback>();
  float strength = 0, seconds = 0;
  feel.TakeRumble(&strength, &seconds);
  player->OneHit({1, 0, 0}, 0);
  auto* flash = player->GetComponent<HitFlash>();
  ASSERT_NE(flash, nullptr);
  EXPECT_TRUE(flash->flashing());
  EXPECT_EQ(player->imBody->flash, 1.f);
  EXPECT_TRUE(feel.TakeRumble(&strength, &seconds));
  EXPECT_GT(strength, 0.f);
  scene.Tick(kDt);
  EXPECT_NE(camera->GetComponent<Camera>()->viewOffset.x, 0.f);
  // The flash counts real time: it ends on a frozen fail screen too.
  scene.time.timeScale = 0;
  Run(0.1f);
  EXPECT_FALSE(flash->flashing());
  EXPECT_EQ(player->imBody->flash, 0.f);
  EXPECT_EQ(player->imPunchLeft->flash, 0.f);
  scene.time.timeScale = 1;

  GameOptions::Instance->ClickShake();
  GameOptions::Instance->ClickRumble();
  EXPECT_EQ(scene.settings.GetInt(GameOptions::kKeyShake, -1), 0);
  EXPECT_EQ(scene.settings.GetInt(GameOptions::kKeyRumble, -1), 0);
  Run(0.5f);
  player->OneHit({1, 0, 0}, 0);
  EXPECT_FALSE(feel.TakeRumble(&strength, &seconds)) << "rumble off asks the pads for nothing";
  for (int f = 0; f < 10; ++f) {
    scene.Tick(kDt);
    EXPECT_EQ(camera->GetComponent<Camera>()->viewOffset.x, 0.f) << "shake off holds the view";
  }
  EXPECT_TRUE(flash->flashing() || player->imBody->flash == 0.f) << "the flash is no option";
}

TEST_F(MatchFeelTest, RestartShieldsThePlayerForTheSpawnShieldsTime) {
  Run(3.f);
  ASSERT_FALSE(player->isShield) << "the first spawn's shield is down by now";
  player->Health = 5;
  player->OneHit({1, 0, 0}, 10);
  ASSERT_TRUE(GameControlMap2::Instance->PanelFail->activeSelf());
  const Vec3 where = player->transform().position();
  GameControlMap2::Instance->ReStart();
  EXPECT_TRUE(player->isShield);
  EXPECT_EQ(player->transform().position(), where) << "the fighter restarts where it fell";
  bool effect = false;
  for (Transform* child : player->transform().children())
    effect |= child->gameObject().name == "EFSkillShield" && !child->gameObject().destroyed();
  EXPECT_TRUE(effect) << "the shield shows, as at the first spawn";
  const int health = player->Health;
  Run(2.4f);
  player->OneHit({1, 0, 0}, 10);
  EXPECT_EQ(player->Health, health) << "shielded 2.4 s after RESTART";
  Run(0.2f);
  player->OneHit({1, 0, 0}, 10);
  EXPECT_EQ(player->Health, health - 10) << "down after 2.5 s";
}

TEST_F(MatchFeelTest, TwoHitsInTheLosingFrameLoseTheMatchOnce) {
  Run(3.f);  // past the spawn shield
  Log::Clear();
  player->Health = 5;
  player->OneHit({1, 0, 0}, 10);
  player->OneHit({-1, 0, 0}, 10);  // the other fist of the same physics step
  EXPECT_EQ(Reports("YouLost"), 1);
  EXPECT_EQ(player->Health, -15) << "both hits still count on the health, as ever";
  GameControlMap2::Instance->ReStart();
  player->Health = 5;
  Run(3.f);
  player->OneHit({1, 0, 0}, 10);
  EXPECT_EQ(Reports("YouLost"), 2) << "the next match can be lost again";
}

TEST(BotNames, NoTwoLiveBotsShareANameInATenMinuteMatch) {
  // A puncher that walks at the nearest bot: bots die and are replaced all match long.
  test::MatchLab lab(42, test::MatchLab::Player::Puncher);
  Transform* bots = AutoAddEnemy::Instance->ParentEnemy;
  int spawned = 0;
  std::vector<std::string> names, last;
  for (int f = 0; f < 10 * 60 * test::MatchLab::kFps; ++f) {
    lab.Play(1.f / test::MatchLab::kFps);
    names.clear();
    for (Transform* t : bots->children())
      if (!t->gameObject().destroyed()) names.push_back(t->gameObject().name);
    std::sort(names.begin(), names.end());
    ASSERT_EQ(std::adjacent_find(names.begin(), names.end()), names.end())
        << "two live bots named alike at frame " << f;
    for (const std::string& n : names) spawned += !std::binary_search(last.begin(), last.end(), n);
    last = names;
  }
  EXPECT_GT(spawned, 40) << "bots died and were replaced many times";
}

}  // namespace
}  // namespace arena
