// The quest panel and the wallet on the real menu, driven through the script runner.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "GameOnFolder.h"
#include "match/AutoAddEnemy.h"
#include "menu/MenuControl.h"
#include "menu/QuestControl.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/InforQuest.h"
#include "profile/KeySave.h"
#include "scene/GameScene.h"

namespace arena {
namespace {

/// The game over a settings folder of its own, so a test can start the app again on it.
class QuestPanelTest : public GameOnFolder {
 protected:
  QuestPanelTest() : GameOnFolder("arena-quest-", 11, "frames 1") {}
  // Reads the settings, not the panel. A missing or unreadable record comes back as a default
  // quest, which is why the tests check that its text is not empty.
  InforQuest Stored() { return InforQuest::Load(scene->settings).value_or(InforQuest{}); }
};

TEST_F(QuestPanelTest, AFreshStoreDrawsAQuestAndShowsIt) {
  Launch();
  InforQuest q = Stored();
  EXPECT_FALSE(q.Infor.empty());
  EXPECT_EQ(q.Progress, 0);
  EXPECT_GE(q.Mision, 1);
  EXPECT_EQ(Value("txtInforQuest.Text.text"), q.Infor);
  EXPECT_EQ(Value("CanvastMenu/QuestControl/txtGem.Text.text"), "5");
  // The count needed depends on the quest that was drawn, so the expected text is built from the
  // stored record.
  EXPECT_EQ(Value("txtProgess.Text.text"), "0/" + std::to_string(q.Mision));
  EXPECT_EQ(Value("btGetCoin.GameObject.active"), false);
  EXPECT_EQ(Value("CanvastMenu/GoldGemControl/txtGem.Text.text"), "0");
  EXPECT_EQ(Value("txtLevel.Text.text"), "Level 1");
}

// Each case stores a complete quest, claims it, and expects the gems, the store and the panel to
// agree. In the last case the balance is 2 below the top of an int, so adding 5 has to stop at the
// maximum instead of wrapping.
TEST_F(QuestPanelTest, AClaimPaysFiveGemsOnceAndDrawsTheNextQuest) {
  struct Case {
    int progress, mision, gemsBefore, gemsAfter;
  } cases[] = {
      {3, 3, -1, 5},   // no gems stored yet
      {4, 3, 10, 15},  // counted past the quest (an old store) is complete too
      {3, 3, std::numeric_limits<int>::max() - 2, std::numeric_limits<int>::max()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gemsBefore);
    Launch([&](Settings& s) {
      // The folder outlives each launch, so without this the gems and the quest of the case before
      // would still be there.
      s.DeleteAll();
      // The record takes the count needed before the progress, the reverse of the order in Case:
      // {4, 3} there is 4 done out of 3 here.
      InforQuest{"Beat 3 Hulks", c.mision, c.progress, 5, typeEnemy::Hulk}.Store(s);
      // A negative gemsBefore leaves the key unset, which must count as a balance of 0.
      if (c.gemsBefore >= 0) s.SetInt(KeySave::Gem, c.gemsBefore);
    });
    EXPECT_EQ(Value("btGetCoin.GameObject.active"), true);
    Run("click btGetCoin");
    EXPECT_EQ(scene->settings.GetInt(KeySave::Gem, 0), c.gemsAfter);
    // The claim has already stored the next quest. Which one it is does not matter here, only that
    // it starts from 0.
    EXPECT_EQ(Stored().Progress, 0);
    EXPECT_EQ(Value("btGetCoin.GameObject.active"), false);
    EXPECT_EQ(Value("CanvastMenu/GoldGemControl/txtGem.Text.text"), std::to_string(c.gemsAfter));
    EXPECT_EQ(Value("txtProgess.Text.text"), "0/" + std::to_string(Stored().Mision));
  }
}

TEST_F(QuestPanelTest, AClaimJudgesTheStoredQuestNotTheOneOnShow) {
  // The panel loads this complete quest, 1 of 1, at launch and keeps it as its own copy while the
  // store changes below.
  Launch([](Settings& s) { InforQuest{"Beat 1", 1, 1, 5, typeEnemy::Flash}.Store(s); });
  auto* panel = scene->Find("QuestControl")->GetComponent<QuestControl>();
  // Paid elsewhere meanwhile (or never complete): the panel's copy says done, the store not.
  InforQuest{"Beat 2", 2, 0, 5, typeEnemy::Flash}.Store(scene->settings);
  // The claim must read the store again: going by the copy, 1 of 1, would pay 5 gems for a quest
  // that stands at 0 of 2.
  panel->ClickGetCoin();
  EXPECT_EQ(scene->settings.GetInt(KeySave::Gem, 0), 0);
  EXPECT_EQ(Stored().Infor, "Beat 2");
  EXPECT_EQ(Value("txtProgess.Text.text"), "0/2") << "the panel shows the stored quest again";
  EXPECT_EQ(Value("btGetCoin.GameObject.active"), false);
}

TEST_F(QuestPanelTest, KillsOfAMatchShowOnTheMenuAndAfterARestart) {
  Launch([](Settings& s) { InforQuest{"Beat 3 Hulks", 3, 0, 5, typeEnemy::Hulk}.Store(s); });
  Run("click btPlayGame\nframes 10");
  // Reports one kill the way a match does, without a fight. It moves the quest from 0 to 1 of 3
  // and the level from 1 to 2.
  AutoAddEnemy::Instance->ChangeInforQuest(typeEnemy::Hulk);
  Run("click btMenu");
  EXPECT_EQ(Value("txtProgess.Text.text"), "1/3");
  EXPECT_EQ(Value("txtLevel.Text.text"), "Level 2");
  // Launched with no setup, so what shows now can only come from the folder.
  Launch();
  EXPECT_EQ(Value("txtProgess.Text.text"), "1/3");
  EXPECT_EQ(Value("txtLevel.Text.text"), "Level 2");
  EXPECT_EQ(Stored().Progress, 1);
}

TEST_F(QuestPanelTest, AStoredQuestThatIsNotARecordIsReplacedByANewOne) {
  // This is not valid JSON, so the record cannot be loaded. Had the game left it there, Stored()
  // would return the default quest and its empty text would fail the check.
  Launch([](Settings& s) { s.SetString(KeySave::InforQuest, "{broken"); });
  EXPECT_FALSE(Stored().Infor.empty());
  EXPECT_EQ(Stored().Progress, 0);
}

TEST_F(QuestPanelTest, TheWalletFollowsTheTestGrant) {
  Launch();
  // Replaces the panel's own quest with one that is 1 of 1 complete. No frame is run in this
  // script, yet the claim button is expected to show right after it.
  Run("set QuestControl.QuestControl.inforQuest "
      R"({"Infor":"x","Mision":1,"Progress":1,"GemBonues":5,"Enemy":0})");
  EXPECT_EQ(Value("btGetCoin.GameObject.active"), true);
  auto* menu = scene->Find("CanvastMenu")->GetComponent<MenuControl>();
  ASSERT_NE(menu, nullptr);
  menu->AddGoldGemTesst();
  EXPECT_EQ(Value("CanvastMenu/GoldGemControl/txtGold.Text.text"), "10000");
  EXPECT_EQ(Value("CanvastMenu/GoldGemControl/txtGem.Text.text"), "5000");
}

// A pool with no definitions: no quest, no claim button, one line, however often it shows.
TEST(QuestPanelEmptyPool, ShowsNoQuestAndSaysSoOnce) {
  Log::SetEcho(false);
  // The log is shared by the whole test program, so lines from earlier tests must go before this
  // one counts its own.
  Log::Clear();
  const auto empty = TestFolderPath("arena-no-quests-");
  std::filesystem::create_directories(empty);
  SceneConfig c;
  // Quest definitions come from the assets folder, so an empty one gives an empty pool.
  c.assetsDir = empty;
  Scene scene(c);
  GameObject& o = scene.CreateObject("QuestControl");
  auto& panel = o.AddComponent<QuestControl>();
  // The panel is built by hand instead of with the whole game scene. Its widgets are wired before
  // AwakePending, so they are in place when it wakes.
  panel.txtInforQuest = &scene.CreateObject("txtInforQuest", &o.transform()).AddComponent<Text>();
  panel.txtProgess = &scene.CreateObject("txtProgess", &o.transform()).AddComponent<Text>();
  panel.btGetCoin = &scene.CreateObject("btGetCoin", &o.transform()).AddComponent<Button>();
  scene.AwakePending();
  scene.Tick(1.f / 60);
  // Each round shows the panel again, asks for a new quest and tries a claim, so a message not
  // held to one time would appear more than once.
  for (int i = 0; i < 3; ++i) {
    o.SetActive(false);
    o.SetActive(true);
    panel.RandomQuest();
    panel.ClickGetCoin();
  }
  EXPECT_FALSE(panel.btGetCoin->gameObject().activeSelf());
  EXPECT_EQ(panel.txtProgess->text, "");
  // With nothing to draw, no record may be written either; an empty one would look like a stored
  // quest at the next start.
  EXPECT_FALSE(scene.settings.HasKey(KeySave::InforQuest));
  // (The bare assets folder has no string tables either; the panel's own say is one line.)
  const auto lines = Log::Lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("QuestControl") != l.npos; }),
            1);
  std::filesystem::remove_all(empty);
}

}  // namespace
}  // namespace arena
