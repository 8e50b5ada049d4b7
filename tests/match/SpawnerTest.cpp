#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "match/AutoAddEnemy.h"
#include "match/DesignMapControl.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "profile/KeySave.h"

namespace arena {
namespace {

constexpr float kDt = 1.f / 60;

// The spawner with its corners, parents and stand-in templates: enough to watch
// the timers, the caps and the saved level and quest without any fighters.
class SpawnerTest : public ::testing::Test {
 protected:
  void Build(Settings preset = {}) {
    Log::SetEcho(false);
    scene.settings = std::move(preset);
    GameObject& corners = scene.CreateObject("DesignMapControl");
    auto& map = corners.AddComponent<DesignMapControl>();
    map.MaxPos = &scene.CreateObject("MaxPos").transform();
    map.MaxPos->SetLocalPosition({20, 12, 0});
    map.MinPos = &scene.CreateObject("MinPos").transform();
    map.MinPos->SetLocalPosition({-20, -12, 0});

    spawner = &scene.CreateObject("AutoAddEnemy").AddComponent<AutoAddEnemy>();
    static Sprite apple{"apple", {}, {50, 50}}, face{"face", {}, {120, 120}},
        face2{"face2", {}, {120, 120}}, knife{"knife", {}, {70, 40}};
    spawner->ListSpriteFood = {&apple};
    spawner->ListSpritePlayer = {&face, &face2};
    spawner->ListSpriteKnife = {&knife};
    spawner->EnemyTemplate = &scene.AddPrefab("Enemy", [](Scene& s) -> GameObject& {
      GameObject& o = s.CreateObject("Enemy");
      o.tag = "Enemy";
      return o;
    });
    spawner->FoodTemplate = &scene.AddPrefab("Food", [](Scene& s) -> GameObject& {
      GameObject& o = s.CreateObject("Food");
      o.tag = "Food";
      o.AddComponent<SpriteRenderer>();
      return o;
    });
    spawner->ParentEnemy = &scene.CreateObject("ParentEnemy").transform();
    spawner->ParentFood = &scene.CreateObject("ParentFood").transform();
    spawner->txtLevel = &scene.CreateObject("txtLevel").AddComponent<Text>();
    menu = &scene.CreateObject("CanvastMenu");
    controls = &scene.CreateObject("CanvastControl");
    spawner->CanvastMenu = menu;
    spawner->CanvastControl = controls;
    scene.AwakePending();
  }
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i) scene.Tick(kDt);
  }
  int Bots() const { return spawner->ParentEnemy->childCount(); }
  int Food() const { return spawner->ParentFood->childCount(); }

  Scene scene;
  AutoAddEnemy* spawner = nullptr;
  GameObject* menu = nullptr;
  GameObject* controls = nullptr;
};

TEST_F(SpawnerTest, FirstRunShowsTheMenuTheLevelAndAHundredNames) {
  Build();
  scene.Tick(kDt);
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_FALSE(controls->activeSelf());
  EXPECT_EQ(spawner->txtLevel->text, "Level 1");
  ASSERT_EQ(spawner->ListNamePlayer.size(), 100u);
  EXPECT_EQ(spawner->ListNamePlayer.front(), "电脑1");
  EXPECT_EQ(spawner->ListNamePlayer[41], "电脑42");
  EXPECT_EQ(spawner->ListNamePlayer.back(), "电脑100");
}

TEST_F(SpawnerTest, NothingSpawnsWhileTheTimeScaleIsZero) {
  Build();
  scene.time.timeScale = 0;
  Run(10);
  EXPECT_EQ(Bots() + Food(), 0);
}

TEST_F(SpawnerTest, FoodAfterOneSecondAndABotAfterTwoInsideTheInsetBounds) {
  Build();
  Run(0.99f);
  EXPECT_EQ(Food(), 0);
  Run(0.05f);
  EXPECT_EQ(Food(), 7);
  EXPECT_EQ(Bots(), 0);
  Run(1.0f);
  EXPECT_EQ(Bots(), 1);
  EXPECT_EQ(spawner->MaxX, 18);
  EXPECT_EQ(spawner->MinY, -10);
  for (Transform* t : spawner->ParentFood->children()) {
    Vec3 p = t->position();
    EXPECT_GE(p.x, -18);
    EXPECT_LE(p.x, 18);
    EXPECT_GE(p.y, -10);
    EXPECT_LE(p.y, 10);
    EXPECT_EQ(p.z, -1);
  }
  GameObject& bot = spawner->ParentEnemy->GetChild(0)->gameObject();
  EXPECT_EQ(bot.name.rfind("电脑", 0), 0u) << "a bot is named after its drawn name";
}

TEST_F(SpawnerTest, CapsHoldAtEightBotsAndAHundredAndSixFood) {
  Build();
  size_t maxBots = 0, maxFood = 0;
  for (int i = 0; i < 60 * 180; ++i) {
    scene.Tick(kDt);
    maxBots = std::max<size_t>(maxBots, Bots());
    maxFood = std::max<size_t>(maxFood, Food());
  }
  EXPECT_EQ(maxBots, 8u);
  EXPECT_LE(maxFood, 106u);
  EXPECT_GE(maxFood, 100u);
  // One eaten item below 100 brings a whole batch on the very next frame.
  while (Food() >= 100)
    scene.Destroy(spawner->ParentFood->GetChild(0)->gameObject()), scene.Tick(0);
  ASSERT_EQ(Food(), 99);
  scene.Tick(kDt);
  EXPECT_EQ(Food(), 106);
}

TEST_F(SpawnerTest, ABotTickThatFindsEightRestartsAtTwoSeconds) {
  Build();
  Run(17);
  ASSERT_EQ(Bots(), 8);
  spawner->timeAddEnemy = 0.001f;
  scene.Tick(kDt);
  EXPECT_FLOAT_EQ(spawner->timeAddEnemy, 2.0f);
  EXPECT_EQ(Bots(), 8);
}

TEST_F(SpawnerTest, ATimerAtExactlyZeroWaitsForTheNextFrame) {
  Build();
  scene.Tick(kDt);  // first run
  spawner->timeAddFood = kDt;
  scene.Tick(kDt);
  EXPECT_EQ(Food(), 0) << "reaching 0 is not below 0";
  scene.Tick(kDt);
  EXPECT_EQ(Food(), 7);
}

TEST_F(SpawnerTest, IndexedLookupsFallBackToTheFirstEntry) {
  Build();
  EXPECT_EQ(spawner->RandomSpriteHeroes(1)->name, "face2");
  EXPECT_EQ(spawner->RandomSpriteHeroes(2)->name, "face") << "the list's length gives the first";
  EXPECT_EQ(spawner->RandomSpriteHeroes(-1)->name, "face") << "so does a negative id";
  EXPECT_EQ(spawner->RandomSpriteKnife(9)->name, "knife");
}

TEST_F(SpawnerTest, SavedLevelAndQuestAreReadAtFirstRun) {
  Settings preset;
  preset.SetInt(KeySave::LevelPlay, 7);
  preset.SetString(KeySave::InforQuest,
                   R"({"Infor":"Beat 3","Mision":3,"Progress":1,"GemBonues":5,"Enemy":3})");
  Build(std::move(preset));
  scene.Tick(kDt);
  EXPECT_EQ(spawner->txtLevel->text, "Level 7");
  EXPECT_EQ(spawner->inforQuest.Infor, "Beat 3");
  EXPECT_EQ(spawner->inforQuest.Enemy, typeEnemy::Hulk);
}

TEST_F(SpawnerTest, ASavedQuestThatIsNotJsonKeepsAFreshRecord) {
  Settings preset;
  preset.SetString(KeySave::InforQuest, "{broken");
  Build(std::move(preset));
  Log::Clear();
  scene.Tick(kDt);
  EXPECT_EQ(spawner->inforQuest, InforQuest{});
  EXPECT_FALSE(Log::Lines().empty());
}

TEST_F(SpawnerTest, KillsAdvanceOnlyTheQuestsHeroAndAlwaysRaiseTheLevel) {
  Build();
  scene.Tick(kDt);
  InforQuest{"Beat 2 Hulks", 2, 0, 5, typeEnemy::Hulk}.Store(scene.settings);
  spawner->ChangeInforQuest(typeEnemy::Flash);
  EXPECT_EQ(spawner->inforQuest.Progress, 0);
  EXPECT_EQ(scene.settings.GetInt(KeySave::LevelPlay, 1), 2);
  EXPECT_EQ(InforQuest::FromJson(scene.settings.GetString(KeySave::InforQuest, "null"))->Infor,
            "Beat 2 Hulks");
  spawner->ChangeInforQuest(typeEnemy::Hulk);
  spawner->ChangeInforQuest(typeEnemy::Hulk);
  spawner->ChangeInforQuest(typeEnemy::Hulk);
  EXPECT_EQ(spawner->inforQuest.Progress, 2) << "progress stops at the quest's count";
  EXPECT_EQ(spawner->LevelPlay, 5);
  EXPECT_EQ(InforQuest::Load(scene.settings)->Progress, 2);
}

TEST_F(SpawnerTest, AKillCountsOnTheStoredQuestAndWritesNoQuestWhereNoneIsStored) {
  Build();
  scene.Tick(kDt);
  // No quest stored: the kill raises the level and writes no empty record in its place.
  spawner->ChangeInforQuest(typeEnemy::Hulk);
  EXPECT_FALSE(scene.settings.HasKey(KeySave::InforQuest));
  EXPECT_EQ(scene.settings.GetInt(KeySave::LevelPlay, 1), 2);
  // A quest stored after the spawner read its copy (a claim drew it) is the one counted.
  spawner->inforQuest = {"Old, already paid", 1, 1, 5, typeEnemy::Hulk};
  InforQuest{"Beat 3 Hulks", 3, 0, 5, typeEnemy::Hulk}.Store(scene.settings);
  spawner->ChangeInforQuest(typeEnemy::Hulk);
  EXPECT_EQ(*InforQuest::Load(scene.settings),
            (InforQuest{"Beat 3 Hulks", 3, 1, 5, typeEnemy::Hulk}));
  // A wiped store counts the level from 1 again, whatever the spawner read at launch.
  scene.settings.DeleteAll();
  spawner->ChangeInforQuest(typeEnemy::Hulk);
  EXPECT_EQ(scene.settings.GetInt(KeySave::LevelPlay, 1), 2);
  // A damaged level reads as the nearest one the label shows, and counts on from there.
  scene.settings.SetInt(KeySave::LevelPlay, std::numeric_limits<int>::max());
  spawner->CheckWin();
  EXPECT_EQ(scene.settings.GetInt(KeySave::LevelPlay, 1), 9999);
  for (auto [stored, shown] : {std::pair{-1, "Level 1"},
                               {0, "Level 1"},
                               {9999, "Level 9999"},
                               {std::numeric_limits<int>::max(), "Level 9999"}}) {
    scene.settings.SetInt(KeySave::LevelPlay, stored);
    spawner->ShowLevel();
    EXPECT_EQ(spawner->txtLevel->text, shown);
  }
}

TEST_F(SpawnerTest, PlayShowsTheControlsAndTheBackButtonTheMenu) {
  Build();
  scene.Tick(kDt);
  spawner->ClickPlay();
  EXPECT_FALSE(menu->activeSelf());
  EXPECT_TRUE(controls->activeSelf());
  EXPECT_EQ(spawner->transform().localScale, (Vec3{1.5f, 1.5f, 1.5f}));
  scene.time.timeScale = 1;
  spawner->ClickBackHome();
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_FALSE(controls->activeSelf());
  EXPECT_EQ(scene.time.timeScale, 1) << "the match goes on behind the menu";
}

}  // namespace
}  // namespace arena
