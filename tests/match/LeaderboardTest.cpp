#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "fighters/EnemyControl.h"
#include "fighters/PlayerControlOffline.h"
#include "match/AutoAddEnemy.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"
#include "profile/KeySave.h"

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

/// Runs a script of score changes inside a frame, as hits and food do.
class ScoreScript : public Component {
 public:
  static constexpr std::string_view kTypeName = "ScoreScript";
  std::string_view TypeName() const override { return kTypeName; }
  std::function<void()> run;
  void Update() override {
    if (run) run();
    run = nullptr;
  }
};

// Within a frame the board moves only the fighter whose score changed; after every
// change, with ties, falls, the player and a bot joining mid-frame, the rows must be
// those of ranking every fighter (a stable ascending sort, last three first).
TEST_F(LeaderboardTest, ScoreChangesDuringAFrameShowTheRowsOfAFullRanking) {
  std::vector<EnemyControl*> bots;
  for (int i = 0; i < 6; ++i) bots.push_back(&Bot("B" + std::to_string(i), 10 * (i % 3)));
  player->Score = 15;
  player->enabled = false;
  for (EnemyControl* b : bots) b->enabled = false;
  auto ranked = [&] {
    std::vector<std::pair<std::string, int>> all{{"Player", player->Score}};
    for (Transform* t : board->ParentEnemy->children())
      if (auto* b = t->gameObject().GetComponent<EnemyControl>())
        all.emplace_back(t->gameObject().name, b->Score);
    std::stable_sort(all.begin(), all.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    std::vector<std::string> rows;
    for (size_t k = 0; k < 3; ++k)
      rows.push_back(all[all.size() - 1 - k].first + " " +
                     std::to_string(all[all.size() - 1 - k].second));
    return rows;
  };
  // (bot index, or -1 for the player; score change); 99 adds a bot instead.
  const std::vector<std::pair<int, int>> changes = {
      {0, 20}, {5, 1}, {-1, 10}, {3, 5},   {1, 50}, {1, -40}, {-1, 0},  {4, 12},
      {99, 0}, {2, 3}, {6, 40},  {-1, 30}, {0, 0},  {2, -30}, {5, 100}, {3, 1}};
  std::vector<std::vector<std::string>> got, want;
  auto& script = scene.CreateObject("script").AddComponent<ScoreScript>();
  scene.Tick(1.f / 60);  // the board learns where frames end
  script.run = [&] {
    for (auto [who, delta] : changes) {
      if (who == 99) {
        bots.push_back(&Bot("B6", 0));
        bots.back()->enabled = false;
        continue;
      }
      if (who < 0)
        player->ChangeScore(delta);
      else
        bots[static_cast<size_t>(who)]->ChangeScore(delta);
      got.push_back(Rows());
      want.push_back(ranked());
    }
  };
  scene.Tick(1.f / 60);
  ASSERT_EQ(got.size(), changes.size() - 1);
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], want[i]) << "after change " << i;
}

}  // namespace
}  // namespace arena
