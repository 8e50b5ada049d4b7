/*
 * Plays four minutes of an offline match by itself and checks that bots fall, that their number
 * stays within the cap and that the score reaches the board. Each Step reads the state, turns it
 * into stick and button commands and then lets some frames pass; the test repeats this and
 * compares the totals at the end. Commands go through Ask, which shares one output stream with the
 * runner and empties it before each line, so what it parses is that line's answer alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/ScenarioRunner.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "scene/GameScene.h"

namespace arena {
namespace {

// A player driven only through scenario commands, as an outside program would:
// read the state, steer the joystick towards the nearest bot, punch when close,
// fire skill 1 when it is ready, heal when low. It plays minutes of a match.
class Autoplay {
 public:
  Autoplay() : scene(Config()), runner(scene, out) {
    Log::SetEcho(false);
    BuildGameScene(scene);
  }
  static SceneConfig Config() {
    SceneConfig c;
    // A fixed seed keeps the scene's random draws the same from run to run.
    c.seed = 42;
    return c;
  }
  nlohmann::json Ask(const std::string& line) {
    out.str("");
    runner.RunLine(line, ++lineNumber);
    std::string text = out.str();
    // A command that prints nothing gives a null value, since parsing an empty text would throw.
    return text.empty() ? nlohmann::json() : nlohmann::json::parse(text);
  }
  nlohmann::json Value(const std::string& line) { return Ask(line)["value"]; }

  /// One decision, then `frames` frames of play.
  void Step(int frames) {
    auto me = Value("get Player.Transform.position");
    // The huge start distance stands for "no bot"; the checks below 1e8 rely on it to leave the
    // stick alone when the list is empty.
    float bestD = 1e9f, dx = 0, dy = 0;
    for (const auto& bot :
         Value("count ParentEnemy").get<int>() > 0 ? BotPositions() : nlohmann::json::array()) {
      float bx = bot[0].get<float>() - me[0].get<float>(),
            by = bot[1].get<float>() - me[1].get<float>();
      float d = std::sqrt(bx * bx + by * by);
      if (d < bestD) bestD = d, dx = bx, dy = by;
    }
    // The stick's ring sits where the finger lands; drag 80 px towards the target.
    const float cx = 290, cy = 450;
    // The finger goes down once and stays down; later steps only drag it.
    if (!holding) Ask("press " + std::to_string(cx) + " " + std::to_string(cy)), holding = true;
    if (bestD < 1e8f && bestD > 0.01f) {
      // Scales the direction to a drag of 80 px, or 20 px when close. A bot 3 right and 4 up is 5
      // away, so k is 16 and the finger goes to (338, 386). Y is subtracted because the screen
      // counts downwards. The 0.01 limit above avoids dividing by almost nothing.
      float k = (bestD < 1.4f ? 20.f : 80.f) / bestD;
      Ask("drag " + std::to_string(cx + dx * k) + " " + std::to_string(cy - dy * k));
    }
    if (bestD < 2.2f) Ask("click btAttack");
    if (bestD < 2.5f && Value("get InputControlOffline.InputControlOffline.tempSkill1") <= 0)
      Ask("click ClickSkill1");
    if (Value("get Player.PlayerControlOffline.Health") < 40) Ask("click ClickSkillHealth");
    if (Value("get PanelFail.GameObject.active") == true) ++losses, Ask("click ReStart");
    Ask("frames " + std::to_string(frames));
  }
  nlohmann::json BotPositions() {
    nlohmann::json list = nlohmann::json::array();
    auto* parent = scene.Find("ParentEnemy");
    for (Transform* t : parent->transform().children()) {
      // Noting the ids here is what the test's count of killed bots rests on.
      ids.insert(t->gameObject().id());
      Vec3 p = t->position();
      list.push_back({p.x, p.y});
    }
    return list;
  }

  // The runner is built from the scene and the stream, so it must be declared after both.
  Scene scene;
  std::ostringstream out;
  ScenarioRunner runner;
  int lineNumber = 0;
  bool holding = false;
  int losses = 0;
  std::set<uint64_t> ids;  // every bot seen
};

TEST(Autoplay, MinutesOfAMatchKillBotsFillTheBoardAndKeepTheCap) {
  Autoplay play;
  play.Ask("frames 1");
  play.Ask("click btPlayGame");
  int maxBots = 0;
  // 1440 decisions of 10 frames are 14400 frames, or 240 seconds at 60 a second.
  for (int i = 0; i < 4 * 60 * 6; ++i) {  // four minutes, a decision every 10 frames
    play.Step(10);
    maxBots = std::max(maxBots, play.Value("count ParentEnemy").get<int>());
  }
  int alive = play.Value("count ParentEnemy").get<int>();
  // Bots ever seen less those still there. One that arrived after the last look is among the
  // living but not among the ids, which can only lower the count.
  int killed = static_cast<int>(play.ids.size()) - alive;
  int score = play.Value("get Player.PlayerControlOffline.Score").get<int>();
  std::cout << "[autoplay] bots killed " << killed << ", player score " << score << ", losses "
            << play.losses << ", board: " << play.Value("get txtname1.Text.text") << " "
            << play.Value("get txtScore1.Text.text") << " / "
            << play.Value("get txtname2.Text.text") << " " << play.Value("get txtScore2.Text.text")
            << "\n";
  EXPECT_LE(maxBots, 8);
  EXPECT_GE(killed, 5) << "the player's fists and skills take bots down";
  EXPECT_GT(score, 500);
  EXPECT_EQ(play.Value("get txtnamePlayer.Text.text"), "Tamberlo");
  EXPECT_EQ(play.Value("get txtScorePlayer.Text.text"), std::to_string(score));
  EXPECT_NE(play.Value("get txtname1.Text.text"), "") << "the board is filled";
  EXPECT_EQ(play.runner.errors(), 0);
}

}  // namespace
}  // namespace arena
