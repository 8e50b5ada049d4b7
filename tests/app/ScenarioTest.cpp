#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/ScenarioRunner.h"
#include "fighters/EnemyControl.h"
#include "fighters/FighterRules.h"
#include "fighters/PlayerControlOffline.h"
#include "platform/core/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"
#include "scene/GameScene.h"

namespace arena {
namespace {

// Drives the real game scene through the scenario runner, in process.
class ScenarioTest : public ::testing::Test {
 protected:
  ScenarioTest() : scene(Config()), runner(scene, out) {
    Log::SetEcho(false);
    BuildGameScene(scene);
  }
  static SceneConfig Config() {
    SceneConfig c;
    c.seed = 42;
    return c;  // settings in memory: a fresh store
  }
  /// Runs the lines and returns every answer they printed.
  std::vector<nlohmann::json> Run(const std::string& script) {
    out.str("");
    std::istringstream in(script);
    runner.RunStream(in, false);
    std::vector<nlohmann::json> answers;
    std::istringstream lines(out.str());
    for (std::string l; std::getline(lines, l);) answers.push_back(nlohmann::json::parse(l));
    return answers;
  }
  nlohmann::json Value(const std::string& query) {
    auto a = Run(query);
    EXPECT_EQ(a.size(), 1u) << query;
    return a.empty() ? nlohmann::json() : a[0]["value"];
  }

  Scene scene;
  std::ostringstream out;
  ScenarioRunner runner;
};

TEST_F(ScenarioTest, TheMenuHoldsTheArenaStill) {
  Run("frames 600");
  EXPECT_EQ(Value("count ParentEnemy"), 0);
  EXPECT_EQ(Value("count ParentFood"), 0);
  EXPECT_EQ(Value("get Time.timeScale"), 0.0);
  EXPECT_EQ(Value("get txtLevel.Text.text"), "Level 1");
  EXPECT_EQ(Value("get CanvastMenu.GameObject.active"), true);
  EXPECT_EQ(Value("get CanvastControl.GameObject.active"), false);
}

TEST_F(ScenarioTest, PlayBringsFoodAfterOneSecondAndABotAfterTwo) {
  Run("frames 10\nclick btPlayGame");
  EXPECT_EQ(Value("get Time.timeScale"), 1.0);
  EXPECT_EQ(Value("get CanvastControl.GameObject.active"), true);
  Run("frames 58");
  EXPECT_EQ(Value("count ParentFood"), 0);
  Run("frames 3");
  EXPECT_EQ(Value("count ParentFood"), 7);
  EXPECT_EQ(Value("count ParentEnemy"), 0);
  Run("frames 60");
  EXPECT_EQ(Value("count ParentEnemy"), 1);
  for (const auto& name : Value("find Food")) {
    auto p = Value("get ParentFood/" + name.get<std::string>() + ".Transform.position");
    EXPECT_GE(p[0].get<float>(), -18);
    EXPECT_LE(p[0].get<float>(), 18);
    EXPECT_GE(p[1].get<float>(), -10);
    EXPECT_LE(p[1].get<float>(), 10);
  }
}

TEST_F(ScenarioTest, TheLaunchFrameAdvancesNoGameTime) {
  Run("frames 1");
  EXPECT_EQ(Value("get Time.time"), 0) << "the menu freezes the game from its first frame";
  EXPECT_EQ(Value("get AutoAddEnemy.AutoAddEnemy.timeAddFood"), 1.0) << "no time counted";
  EXPECT_EQ(Value("get AutoAddEnemy.AutoAddEnemy.timeAddEnemy"), 2.0);
  // So a whole second of play passes before the first food: frame 60 after Play
  // at the runner's 0.016667 s, frame 61 at an exact sixtieth (a timer at exactly
  // 0 does not fire).
  Run("click btPlayGame\nframes 59");
  EXPECT_EQ(Value("count ParentFood"), 0);
}

TEST_F(ScenarioTest, AtTheTopWallTheFighterStaysClearOfTheHudsTopRow) {
  // Up and left, into the corner under the board.
  Run("frames 1\nclick btPlayGame\nframes 5\npress 290 450\nframes 1\ndrag 230 370");
  Run("frames 600");  // walks into the top-left corner and stands there
  auto* player = PlayerControlOffline::Instance;
  ASSERT_NE(player, nullptr);
  auto* camera = Camera::main;
  ASSERT_NE(camera, nullptr);
  const float viewTop = camera->transform().position().y + camera->orthographicSize;
  const float viewHeight = 2 * camera->orthographicSize;
  GameObject* wall = scene.Find("WallTop");
  ASSERT_NE(wall, nullptr);
  ASSERT_GT(player->transform().position().y, wall->transform().position().y - 2.f)
      << "the fighter reached the wall";
  ASSERT_LT(player->transform().position().x, -20.f) << "the fighter reached the corner";
  // The banner and the board cover the top 290 of 720 pixels in that corner; the
  // health bar and the middle of the name sit up to 1.1 units above the fighter.
  const float labelMiddle = player->transform().position().y + 1.1f;
  EXPECT_LT(labelMiddle, viewTop - viewHeight * 290.f / 720.f);
}

TEST_F(ScenarioTest, ASkillsCountdownShowsOnlyWhileItRecharges) {
  Run("frames 1\nclick btPlayGame\nframes 3");
  GameObject* object = scene.Find("CanvastControl/ClickSkill1/txtSkill");
  ASSERT_NE(object, nullptr);
  const Text* number = object->GetComponent<Text>();
  ASSERT_NE(number, nullptr);
  EXPECT_FALSE(number->Drawn()) << "a ready skill shows no number";
  Run("click ClickSkill1\nframes 2");
  EXPECT_TRUE(number->Drawn());
  EXPECT_EQ(Value("get CanvastControl/ClickSkill1/txtSkill.Text.text"), "2");
  Run("frames 200");
  EXPECT_FALSE(number->Drawn()) << "gone with the cover once ready again";
  EXPECT_EQ(Value("get CanvastControl/ClickSkill1/txtSkill.Text.text"), "0");
}

TEST_F(ScenarioTest, GoingHomeWhileSteeringStopsTheFighter) {
  Run("frames 1\nclick btPlayGame\nframes 5\npress 290 450\nframes 1\ndrag 370 450\nframes 10");
  const float walking = Value("get Player.Transform.position")[0].get<float>();
  Run("frames 10");
  ASSERT_GT(Value("get Player.Transform.position")[0].get<float>(), walking + 0.5f);
  Run("click btMenu");
  const float home = Value("get Player.Transform.position")[0].get<float>();
  Run("drag 400 450\nframes 30");
  EXPECT_NEAR(Value("get Player.Transform.position")[0].get<float>(), home, 1e-3f)
      << "behind the menu the fighter stands";
  EXPECT_EQ(Value("get Joystick.Joystick.xValue"), 0);
}

TEST_F(ScenarioTest, MinutesOfPlayNeverPassTheCaps) {
  Run("frames 1\nclick btPlayGame");
  int maxBots = 0, maxFood = 0;
  for (int second = 0; second < 240; ++second) {
    auto a = Run("frames 60\ncount ParentEnemy\ncount ParentFood");
    maxBots = std::max(maxBots, a[0]["value"].get<int>());
    maxFood = std::max(maxFood, a[1]["value"].get<int>());
  }
  EXPECT_LE(maxBots, 8);
  EXPECT_GE(maxBots, 6) << "the spawner keeps the arena busy";
  EXPECT_LE(maxFood, 106);
  // Bots that roam eat as they go, so the floor fills up without always reaching
  // the cap of 100 (the spawner's own tests drive it to the cap).
  EXPECT_GE(maxFood, 80);
}

TEST_F(ScenarioTest, LosingShowsTheFailPanelAndRestartResetsOnlyThePlayer) {
  Run("frames 1\nclick btPlayGame\nframes 900");
  auto* player = PlayerControlOffline::Instance;
  ASSERT_NE(player, nullptr);
  player->isShield = false;
  while (player->Health > 0) player->OneHit({1, 0, 0}, 10);
  EXPECT_EQ(Value("get PanelFail.GameObject.active"), true);
  EXPECT_EQ(Value("get Time.timeScale"), 0.0);
  int bots = Value("count ParentEnemy"), food = Value("count ParentFood");
  auto where = Value("get Player.Transform.position");
  Run("frames 120");
  EXPECT_EQ(Value("count ParentFood"), food) << "the arena stands still after a loss";

  Run("click ReStart");
  EXPECT_EQ(Value("get PanelFail.GameObject.active"), false);
  EXPECT_EQ(Value("get Time.timeScale"), 1.0);
  EXPECT_EQ(Value("get Player.PlayerControlOffline.Health"), 100);
  EXPECT_EQ(Value("get Player.PlayerControlOffline.Score"), 0);
  EXPECT_EQ(Value("get Player.Transform.localScale"), nlohmann::json({1.0, 1.0, 1.0}));
  EXPECT_EQ(Value("count ParentEnemy"), bots) << "bots carry over";
  EXPECT_EQ(Value("count ParentFood"), food) << "food carries over";
  auto now = Value("get Player.Transform.position");
  EXPECT_NEAR(now[0].get<float>(), where[0].get<float>(), 0.3f)
      << "the fighter restarts where it stood";
}

TEST_F(ScenarioTest, TheMenuPanelPausesAndContinueResumesWithNoTimeLost) {
  Run("frames 1\nclick btPlayGame\nframes 30");
  double before = Value("get Time.time");
  Run("click MainMenu");
  EXPECT_EQ(Value("get MainMenuGO.GameObject.active"), true);
  Run("frames 300");
  EXPECT_NEAR(Value("get Time.time").get<double>(), before, 1.0 / 60 + 1e-6);
  Run("click Continue");
  EXPECT_EQ(Value("get MainMenuGO.GameObject.active"), false);
  EXPECT_EQ(Value("get Time.timeScale"), 1.0);
}

TEST_F(ScenarioTest, TheBackButtonShowsTheMenuAndTheMatchGoesOn) {
  Run("frames 1\nclick btPlayGame\nframes 200\nclick btMenu");
  EXPECT_EQ(Value("get CanvastMenu.GameObject.active"), true);
  EXPECT_EQ(Value("get Time.timeScale"), 1.0);
  int food = Value("count ParentFood");
  Run("frames 120");
  EXPECT_GT(Value("count ParentFood").get<int>(), food) << "spawning goes on behind the menu";
}

TEST_F(ScenarioTest, BehindTheMenuThePlayersFighterIsNeverHurtAndNeverLoses) {
  Run("frames 1\nclick btPlayGame\nframes 300\nclick btMenu");
  auto* player = PlayerControlOffline::Instance;
  ASSERT_NE(player, nullptr);
  player->Health = player->MaxHealth = 60;
  // Every second the whole crowd stands round the fighter, unshielded, and punches at it.
  auto crowd = [&](int seconds) {
    for (int s = 0; s < seconds; ++s) {
      player->isShield = false;
      const Vec3 at = player->transform().position();
      int i = 0;
      for (Transform* t : scene.Find("ParentEnemy")->transform().children()) {
        auto* bot = t->gameObject().GetComponent<EnemyControl>();
        const float a = 0.785f * static_cast<float>(i++);
        const Vec3 off{1.1f * std::cos(a), 1.1f * std::sin(a), 0};
        t->SetPosition(at + off);
        if (!bot || !bot->Container) continue;
        bot->isShield = false;
        bot->Container->transform().SetLocalEulerAngles(
            {0, 0, fighter::FacingAngle(-off.x, -off.y)});
        bot->Attack();
      }
      Run("frames 60");
    }
  };
  crowd(180);
  EXPECT_EQ(Value("get Player.PlayerControlOffline.Health"), 60);
  EXPECT_EQ(Value("get PanelFail.GameObject.active"), false);
  EXPECT_EQ(Value("get CanvastMenu.GameObject.active"), true);
  EXPECT_EQ(Value("get Time.timeScale"), 1.0) << "the match ran on all along";
  // Without the menu the same crowd hurts: the three minutes above were a real test.
  Run("set CanvastMenu.GameObject.active false");
  crowd(10);
  EXPECT_LT(Value("get Player.PlayerControlOffline.Health").get<int>(), 60);
}

TEST_F(ScenarioTest, ErrorsNameTheirLineAndTheScriptGoesOn) {
  auto a =
      Run("frames x\nget Nobody.Transform.position\nbogus\n# a comment\n\nget Time.frameCount");
  ASSERT_EQ(a.size(), 4u);
  EXPECT_EQ(a[0]["line"], 1);
  EXPECT_EQ(a[1]["line"], 2);
  EXPECT_EQ(a[2]["line"], 3);
  EXPECT_EQ(a[3]["get"], "Time.frameCount");
  EXPECT_EQ(runner.errors(), 3);
}

TEST_F(ScenarioTest, SetWritesThroughTheFieldTablesAndRefusesWhatItCannot) {
  Run("frames 1");
  struct Case {
    const char* line;
    const char* error;  // empty: it is set
  } cases[] = {
      {"set ShotRecorder.ShotRecorder.snap true", ""},
      {"set ShotRecorder.ShotRecorder.folder Shots2", ""},
      {"set txtLevel.Text.text Level 42", ""},
      {"set txtLevel.Text.text 42", ""},
      {"set Time.timeScale 0.5", ""},
      {"set PanelVideos.GameObject.active true", ""},
      {"set ShotRecorder.ShotRecorder.timecheck 2", "ShotRecorder.timecheck is read-only"},
      {"set AutoAddEnemy.AutoAddEnemy.txtLevel x", "AutoAddEnemy.txtLevel is read-only"},
      {"set ShotRecorder.ShotRecorder.speed 2", "ShotRecorder has no field speed"},
      {"set ShotRecorder.ShotRecorder.snap maybe", "maybe is not a value for ShotRecorder.snap"},
      {"set Nobody.Text.text x", "no object named Nobody"},
      {"set Time.frameCount 3", "Time.frameCount is read-only"},
      {"set txtLevel.Text.text", "set takes PATH VALUE"},
      // A number the field's type cannot hold is refused, not wrapped or cut.
      {"set Player.PlayerControlOffline.Health 2147483647", ""},
      {"set Player.PlayerControlOffline.Health 7.0", ""},
      {"set Player.PlayerControlOffline.Health 2147483648",
       "2147483648 is not a value for PlayerControlOffline.Health"},
      {"set Player.PlayerControlOffline.Health -2147483649",
       "-2147483649 is not a value for PlayerControlOffline.Health"},
      {"set Player.PlayerControlOffline.Health 7.9",
       "7.9 is not a value for PlayerControlOffline.Health"},
      {"set Player.PlayerControlOffline.Speed 1e39",
       "1e39 is not a value for PlayerControlOffline.Speed"},
      {"set AdsManager.AdsManager.yourTypeADS 4294967296",
       "4294967296 is not a value for AdsManager.yourTypeADS"},
  };
  for (const auto& c : cases) {
    auto a = Run(c.line);
    ASSERT_EQ(a.size(), 1u) << c.line;
    if (*c.error)
      EXPECT_EQ(a[0]["error"], c.error) << c.line;
    else
      EXPECT_TRUE(a[0].contains("set")) << c.line << ": " << a[0].dump();
  }
  EXPECT_EQ(Value("get ShotRecorder.ShotRecorder.snap"), true);
  EXPECT_EQ(Value("get ShotRecorder.ShotRecorder.folder"), "Shots2");
  EXPECT_EQ(Value("get txtLevel.Text.text"), "42");
  EXPECT_EQ(Value("get Time.timeScale"), 0.5);
  EXPECT_EQ(Value("get PanelVideos.GameObject.active"), true);
  EXPECT_EQ(Value("get Player.PlayerControlOffline.Health"), 7) << "the refused values left it";
  EXPECT_EQ(Value("get Player.PlayerControlOffline.Speed"), 5.0);
  Run("set ShotRecorder.ShotRecorder.snap false");  // no pictures from a test
}

// Seven food items share one name: a script must give a path to reach one, while a name
// that only one object carries still works on its own.
TEST_F(ScenarioTest, ANameSeveralObjectsShareIsRefusedUntilAPathPicksOne) {
  Run("frames 1\nclick btPlayGame\nframes 65");
  ASSERT_EQ(Value("find Food").size(), 7u);
  const std::string shared = "more than one object is named Food; give its path";
  struct Case {
    const char* line;
    std::string error;  // empty: answered
  } cases[] = {
      {"get Food.Transform.position", shared},
      {"set Food.GameObject.active false", shared},
      {"click Food", shared},
      {"get ParentFood/Food.Transform.position", ""},
      {"get ParentFood.Transform.position", ""},
      {"click Nobody", "no object named Nobody"},
  };
  for (const auto& c : cases) {
    auto a = Run(c.line);
    ASSERT_EQ(a.size(), 1u) << c.line;
    if (!c.error.empty())
      EXPECT_EQ(a[0]["error"], c.error) << c.line;
    else
      EXPECT_FALSE(a[0].contains("error")) << c.line << ": " << a[0].dump();
  }
  EXPECT_EQ(Value("count ParentFood"), 7) << "the refused set hid nothing";
}

TEST_F(ScenarioTest, SnapshotListsObjectsWithTheirFields) {
  Run("frames 1");
  auto a = Run("snapshot");
  ASSERT_EQ(a.size(), 1u);
  bool sawSpawner = false;
  for (const auto& o : a[0]["snapshot"])
    if (o["path"] == "AutoAddEnemy") {
      sawSpawner = true;
      EXPECT_EQ(o["components"]["AutoAddEnemy"]["ListNamePlayer"].size(), 100u);
    }
  EXPECT_TRUE(sawSpawner);
}

}  // namespace
}  // namespace arena
