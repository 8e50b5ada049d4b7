// Progression that pays, on the real game over a settings folder of its own: gold for the
// player's kills and at a loss, the fail panel's results, the best score across a restart,
// heroes that fight with their cards' numbers, NEW SKIN within what is owned, and the test
// grant only for the developer.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "GameOnFolder.h"
#include "app/ScenarioRunner.h"
#include "fighters/EnemyControl.h"
#include "fighters/PlayerControlOffline.h"
#include "fighters/PunchEnemy.h"
#include "fighters/PunchPlayerOffline.h"
#include "match/AutoAddEnemy.h"
#include "menu/MenuControl.h"
#include "profile/HeroStats.h"
#include "profile/KeySave.h"

namespace arena {
namespace {

class ProgressionTest : public GameOnFolder {
 protected:
  ProgressionTest() : GameOnFolder("arena-progress-", 3, "frames 1") {}
  int Gold() { return scene->settings.GetInt(KeySave::Gold, 0); }
  PlayerControlOffline& Player() { return *PlayerControlOffline::Instance; }
  /// Play, with a fighter too tough for the bots to end the match on their own.
  void PlayTough(const std::string& start = "click btPlayGame") {
    Run(start);
    Player().Health = 1000000;
  }
  std::vector<EnemyControl*> Bots() {
    std::vector<EnemyControl*> out;
    for (Transform* t : AutoAddEnemy::Instance->ParentEnemy->children())
      if (!t->gameObject().destroyed()) out.push_back(t->gameObject().GetComponent<EnemyControl>());
    return out;
  }
  static void ReadyToDie(EnemyControl& bot) {
    bot.isShield = false;
    bot.Health = 1;
  }
  void PlayerKills(EnemyControl& bot) {
    ReadyToDie(bot);
    Player().Attack();
    Player().punchRight->isColider = true;
    Player().punchRight->OnTriggerEnter2D(bot.gameObject());
    ASSERT_TRUE(bot.gameObject().destroyed());
  }
  void LoseWith(int score) {
    Player().Score = score;
    Player().isShield = false;
    Player().OneHit({1, 0, 0}, Player().Health);
    ASSERT_EQ(Value("PanelFail.GameObject.active"), true);
  }
  std::string Text(const std::string& name) { return Value(name + ".Text.text"); }
};

TEST_F(ProgressionTest, KillsAndTheLossPayAndTheFailPanelReadsTheMatch) {
  Launch([](Settings& s) { s.SetInt(KeySave::Gold, 5); });
  PlayTough();
  Run("frames 600");
  auto bots = Bots();
  ASSERT_GE(bots.size(), 4u);

  // A bot's kill pays nothing; each of the player's pays 10 at once.
  ReadyToDie(*bots[0]);
  bots[1]->Attack();
  bots[1]->punchRight->isColider = true;
  bots[1]->punchRight->OnTriggerEnter2D(bots[0]->gameObject());
  ASSERT_TRUE(bots[0]->gameObject().destroyed());
  EXPECT_EQ(Gold(), 5);
  PlayerKills(*bots[2]);
  EXPECT_EQ(Gold(), 15);
  EXPECT_EQ(Value("CanvastMenu/GoldGemControl/txtGold.Text.text"), "15");
  Run("frames 1");
  PlayerKills(*bots[3]);
  EXPECT_EQ(Gold(), 25);

  // 61 s survived in all, then a loss at 1234: 12 more gold.
  Run("frames 3060");
  LoseWith(1234);
  EXPECT_EQ(Gold(), 37);
  EXPECT_EQ(Text("txtScoreFinal"), "1234");
  EXPECT_EQ(Text("txtKills"), "2");
  EXPECT_EQ(Text("txtTimeAlive"), "1:01");
  EXPECT_EQ(Text("txtBestScore"), "1234");
  EXPECT_EQ(Value("NewBest.GameObject.active"), true);
  EXPECT_EQ(Text("txtGoldEarned"), "32");
  Player().OneHit({1, 0, 0}, 10);  // a second blow at the loss pays nothing more
  EXPECT_EQ(Gold(), 37);

  // RESTART counts afresh; a higher score is the new best.
  PlayTough("click ReStart");
  Run("frames 30");
  LoseWith(2050);
  EXPECT_EQ(Text("txtKills"), "0");
  EXPECT_EQ(Text("txtTimeAlive"), "0:00");
  EXPECT_EQ(Text("txtBestScore"), "2050");
  EXPECT_EQ(Text("txtGoldEarned"), "20");
  EXPECT_EQ(Gold(), 57);

  // HOME leaves the panel for the menu.
  Run("click btHomeFail");
  EXPECT_EQ(Value("PanelFail.GameObject.active"), false);
  EXPECT_EQ(Value("CanvastMenu.GameObject.active"), true);
  EXPECT_EQ(Value("CanvastControl.GameObject.active"), false);

  // The best score survives a restart of the game; a lower one is no new best.
  Launch();
  PlayTough();
  LoseWith(99);
  EXPECT_EQ(Text("txtBestScore"), "2050");
  EXPECT_EQ(Value("NewBest.GameObject.active"), false);
  EXPECT_EQ(Text("txtGoldEarned"), "0");
  EXPECT_EQ(scene->settings.GetInt(KeySave::BestScore, 0), 2050);
}

TEST_F(ProgressionTest, GoldSaturatesAtTheTopOfAnInt) {
  Launch([](Settings& s) { s.SetInt(KeySave::Gold, 2147483640); });
  PlayTough();
  Run("frames 200");
  PlayerKills(*Bots().at(0));
  EXPECT_EQ(Gold(), 2147483647);
  LoseWith(5000);
  EXPECT_EQ(Gold(), 2147483647);
}

TEST_F(ProgressionTest, TheFighterTakesTheWornHerosLevelledStatsAtPlayAndRestart) {
  struct Case {
    const char* owned;
    const char* levels;
    int face;
    int health, damage;
    float speed;
  } cases[] = {
      {"[]", "{}", 0, 100, 10, 5.f},  // a fresh install's BatMan
      {R"(["DeadPool"])", R"({"DeadPool":3})", 1, 144, 14, 5.f},
      {R"(["Flash"])", R"({"Flash":2,"BatMan":9})", 2, 99, 11, 7.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.levels);
    Launch([&](Settings& s) {
      s.SetString(KeySave::OwnedHeroes, c.owned);
      s.SetString(KeySave::HeroLevels, c.levels);
      s.SetInt(KeySave::idSpriteFace, c.face);
    });
    Run("click btPlayGame\nframes 2");
    EXPECT_EQ(Value("Player.PlayerControlOffline.MaxHealth"), c.health);
    EXPECT_EQ(Value("Player.PlayerControlOffline.Health"), c.health);
    EXPECT_EQ(Value("Player.PlayerControlOffline.Damage"), c.damage);
    EXPECT_EQ(Value("Player.PlayerControlOffline.Speed"), c.speed);
    EXPECT_EQ(Value("Player.PlayerControlOffline.defaultSpeed"), c.speed);
  }
  // A level bought since counts from the next RESTART: DeadPool at 4 is 156 and 16.
  Launch([](Settings& s) {
    s.SetString(KeySave::OwnedHeroes, R"(["DeadPool"])");
    s.SetInt(KeySave::idSpriteFace, 1);
  });
  Run("click btPlayGame\nframes 2");
  LoseWith(0);
  scene->settings.SetString(KeySave::HeroLevels, R"({"DeadPool":4})");
  Run("click ReStart\nframes 2");
  EXPECT_EQ(Value("Player.PlayerControlOffline.MaxHealth"), 156);
  EXPECT_EQ(Value("Player.PlayerControlOffline.Damage"), 16);
}

TEST(HeroStats, TenPercentALevelRoundedAndNeverWrapping) {
  struct Case {
    int base, level, want;
  } cases[] = {{100, 1, 100},
               {120, 3, 144},
               {12, 3, 14},
               {12, 4, 16},
               {10, 6, 15},
               {10, 0, 10},
               {0, 9, 0},
               {-5, 3, -5},
               {15, 2, 17},  // 16.5 up
               {2147483647, 2, 2147483647},
               {1000, 2147483647, 2147483647}};
  for (const Case& c : cases)
    EXPECT_EQ(Levelled(c.base, c.level), c.want) << c.base << " at level " << c.level;
}

TEST_F(ProgressionTest, NewSkinWearsOnlyOwnedHeroesAndTheirCardSaysInUse) {
  // Over 20 seeds, with BatMan (always owned), Hulk and IronMan.
  std::set<int> worn, knives;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    SceneConfig c;
    c.seed = seed;
    Scene s(c);
    s.settings.SetString(KeySave::OwnedHeroes, R"(["Hulk","IronMan"])");
    BuildGameScene(s);
    s.Tick(1.f / 60);
    MenuControl::Instance->GetRandomSprite();
    const int face = s.settings.GetInt(KeySave::idSpriteFace, -1);
    EXPECT_TRUE(face == 0 || face == 3 || face == 4) << "seed " << seed << " wears " << face;
    worn.insert(face);
    knives.insert(s.settings.GetInt(KeySave::idSpriteKnife, -1));
  }
  EXPECT_EQ(worn.size(), 3u) << "every owned hero comes up";
  EXPECT_GT(knives.size(), 2u) << "knives come from them all";

  // One hero owned: only the knife changes.
  Launch();
  for (int i = 0; i < 10; ++i) {
    MenuControl::Instance->GetRandomSprite();
    EXPECT_EQ(scene->settings.GetInt(KeySave::idSpriteFace, -1), 0);
  }

  Launch([](Settings& s) { s.SetString(KeySave::OwnedHeroes, R"(["Hulk"])"); });
  do MenuControl::Instance->GetRandomSprite();
  while (scene->settings.GetInt(KeySave::idSpriteFace, 0) != 3);
  Run("click btShop\nframes 1");
  const std::string cards = "CanvastMenu/PanelShop/Frame/Content/Item";
  EXPECT_EQ(Value(cards + "Hulk/btEquipped.GameObject.activeSelf"), true);
  EXPECT_EQ(Value(cards + "BatMan/btEquip.GameObject.activeSelf"), true);
}

TEST(DevTools, TheTestGrantExistsOnlyWithDevTools) {
  Log::SetEcho(false);
  {
    Scene s;
    BuildGameScene(s);
    EXPECT_EQ(s.Find("AddGoldGemTesst"), nullptr);
  }
  Scene s;
  GameSceneOptions o;
  o.devTools = true;
  BuildGameScene(s, o);
  std::ostringstream out;
  ScenarioRunner runner(s, out);
  std::istringstream in(
      "frames 1\nclick btShop\nclick AddGoldGemTesst\nget "
      "CanvastMenu/PanelShop/Frame/txtGold.Text.text");
  runner.RunStream(in, false);
  EXPECT_EQ(runner.errors(), 0) << out.str();
  EXPECT_EQ(s.settings.GetInt(KeySave::Gold, 0), 10000);
  EXPECT_EQ(s.settings.GetInt(KeySave::Gem, 0), 5000);
  EXPECT_NE(out.str().find("\"10000\""), std::string::npos) << out.str();
}

}  // namespace
}  // namespace arena
