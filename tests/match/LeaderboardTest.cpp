#include <gtest/gtest.h>

#include "fighters/EnemyControl.h"
#include "fighters/PlayerControlOffline.h"
#include "match/AutoAddEnemy.h"
#include "menu/KeySave.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

namespace arena {
namespace {

// The board's widgets, the player's fighter and bots with scores; no frames run.
class LeaderboardTest : public ::testing::Test {
 protected:
  LeaderboardTest() {
    Log::SetEcho(false);
    board = &scene.CreateObject("AutoAddEnemy").AddComponent<AutoAddEnemy>();
    board->ParentEnemy = &scene.CreateObject("ParentEnemy").transform();
    Text** rows[6] = {&board->txtname1,  &board->txtname2,  &board->txtname3,
                      &board->txtScore1, &board->txtScore2, &board->txtScore3};
    for (Text** t : rows) {
      *t = &scene.CreateObject("row").AddComponent<Text>();
      (*t)->text = "scene";
    }
    player = &scene.CreateObject("Player").AddComponent<PlayerControlOffline>();
    scene.AwakePending();
  }
  EnemyControl& Bot(const std::string& name, int score) {
    GameObject& o = scene.CreateObject(name, board->ParentEnemy);
    auto& bot = o.AddComponent<EnemyControl>();
    bot.Score = score;
    return bot;
  }
  std::vector<std::string> Rows() const {
    return {board->txtname1->text + " " + board->txtScore1->text,
            board->txtname2->text + " " + board->txtScore2->text,
            board->txtname3->text + " " + board->txtScore3->text};
  }

  Scene scene;
  AutoAddEnemy* board;
  PlayerControlOffline* player;
};

TEST_F(LeaderboardTest, EqualScoresRankTheLaterSpawnedFirstAndThePlayerLast) {
  Bot("B1", 0);
  Bot("B2", 0);
  Bot("B3", 0);
  board->CheckTop1();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"B3 0", "B2 0", "B1 0"}));
}

TEST_F(LeaderboardTest, ABotWinsATieWithThePlayer) {
  player->Score = 40;
  Bot("B40", 40);
  Bot("B10", 10);
  Bot("B5", 5);
  board->CheckTop1();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"B40 40", "Player 40", "B10 10"}));
  EXPECT_EQ(board->ParentEnemy->GetChild(0)->gameObject().GetComponent<EnemyControl>()->name,
            "B40");
}

TEST_F(LeaderboardTest, TheLeadingPlayerShowsUnderTheSavedName) {
  scene.settings.SetString(KeySave::PlayerName, "小明");
  player->Score = 99;
  Bot("B1", 1);
  Bot("B2", 2);
  Bot("B3", 3);
  board->CheckTop1();
  EXPECT_EQ(Rows()[0], "小明 99");
}

TEST_F(LeaderboardTest, FewerThanThreeBotsKeepTheLastBoard) {
  Bot("B1", 5);
  EnemyControl& b2 = Bot("B2", 7);
  board->CheckTop1();
  EXPECT_EQ(Rows()[0], "scene scene") << "the scene's own texts stay";
  Bot("B3", 1);
  board->CheckTop1();
  EXPECT_EQ(Rows()[0], "B2 7");
  scene.Destroy(b2.gameObject());
  scene.Tick(0);
  board->CheckTop1();
  EXPECT_EQ(Rows()[0], "B2 7") << "even naming a bot that has since died";
}

}  // namespace
}  // namespace arena
