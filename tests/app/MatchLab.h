#pragma once
// The real game scene, seeded and headless, with a player driven from code: idle
// in the middle, or walking straight at the nearest bot and punching (no skills).
// It watches what a player would notice over minutes of play: bots that stand
// still, bots killed, the player beaten.
#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScenarioRunner.h"
#include "controls/Joystick.h"
#include "fighters/EnemyControl.h"
#include "fighters/PlayerControlOffline.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "scene/GameScene.h"

namespace arena::test {

class MatchLab {
 public:
  enum class Player { Idle, Puncher };
  static constexpr int kFps = 60;

  explicit MatchLab(uint64_t seed, Player mode = Player::Idle)
      : scene(Config(seed)), runner(scene, out), mode_(mode) {
    Log::SetEcho(false);
    BuildGameScene(scene);
    Ask("frames 1");
    Ask("click btPlayGame");
    player = PlayerControlOffline::Instance;
  }
  static SceneConfig Config(uint64_t seed) {
    SceneConfig c;
    c.seed = seed;
    return c;
  }
  void Ask(const std::string& line) { runner.RunLine(line, ++line_); }

  std::vector<EnemyControl*> Bots() const {
    std::vector<EnemyControl*> list;
    if (GameObject* parent = scene.Find("ParentEnemy"))
      for (Transform* t : parent->transform().children())
        if (!t->gameObject().destroyed())
          if (auto* bot = t->gameObject().GetComponent<EnemyControl>()) list.push_back(bot);
    return list;
  }

  /// Plays `seconds` of match time; a lost match is restarted at once.
  void Play(float seconds) {
    const int frames = static_cast<int>(seconds * kFps + 0.5f);
    for (int i = 0; i < frames; ++i) {
      if (mode_ == Player::Puncher && frame_++ % kDecisionFrames == 0) Steer();
      scene.Tick(1.f / kFps);
      Watch();
      if (GameObject* fail = scene.Find("PanelFail"); fail && fail->activeSelf()) {
        if (firstLoss < 0) firstLoss = seconds_;
        ++losses;
        Ask("click ReStart");
      }
    }
  }

  /// Bots that died so far, by any hand.
  int Deaths() const { return deaths_; }
  /// Bots that died in a frame in which the player's fists scored: the player's kills.
  int Kills() const { return kills_; }
  /// The longest a bot stood still (moved less than 0.1 in a second), in seconds;
  /// its first second (arrival) does not count.
  float LongestStill() const {
    float longest = 0;
    for (const auto& [id, t] : seen_) longest = std::max(longest, t.longestStill);
    return longest;
  }
  /// Quarters of the arena (by sign of x and y) bots stood in since the last call.
  int QuartersVisited() {
    int n = 0;
    for (bool q : quarters_) n += q;
    std::fill(std::begin(quarters_), std::end(quarters_), false);
    return n;
  }
  float seconds() const { return seconds_; }

  Scene scene;
  std::ostringstream out;
  ScenarioRunner runner;
  PlayerControlOffline* player = nullptr;
  float firstLoss = -1;  // match seconds of the first loss
  int losses = 0;

 private:
  struct Track {
    Vec3 mark;            // position at the start of the current second
    float sinceMark = 0;  // seconds since the mark
    float still = 0;      // seconds standing still in a row
    float longestStill = 0;
    float age = 0;
  };

  void Watch() {
    const float dt = scene.time.deltaTime;
    const int score = player ? player->Score : 0;
    const bool playerHit = score >= lastScore_ + 50;
    lastScore_ = score;
    int alive = 0;
    for (EnemyControl* b : Bots()) alive += seen_.count(b->gameObject().id()) ? 1 : 0;
    const int gone = static_cast<int>(seen_.size()) - alive - deaths_;
    deaths_ += gone;
    if (playerHit) kills_ += gone;
    if (dt <= 0) return;
    seconds_ += dt;
    for (EnemyControl* b : Bots()) {
      const Vec3 p = b->transform().position();
      auto [it, fresh] = seen_.try_emplace(b->gameObject().id());
      Track& t = it->second;
      if (fresh) t.mark = p;
      t.age += dt;
      t.sinceMark += dt;
      quarters_[(p.x > 0 ? 1 : 0) + (p.y > 0 ? 2 : 0)] = true;
      if (t.sinceMark < 1.f) continue;
      const bool moved = Vec3::Distance(p, t.mark) >= 0.1f;
      t.still = moved || t.age <= 2.f ? 0.f : t.still + t.sinceMark;
      t.longestStill = std::max(t.longestStill, t.still);
      t.mark = p;
      t.sinceMark = 0;
    }
  }

  // Straight at the nearest bot; punch whenever one is within reach.
  void Steer() {
    Joystick* joy = Joystick::Instance;
    if (!joy || !player) return;
    const Vec3 me = player->transform().position();
    float best = 1e9f;
    Vec3 to;
    for (EnemyControl* b : Bots()) {
      const Vec3 d = b->transform().position() - me;
      const float len = std::sqrt(d.x * d.x + d.y * d.y);
      if (len < best) best = len, to = d;
    }
    // The stick's outputs, as a held finger would leave them; its own update is off.
    joy->enabled = false;
    joy->xValue = joy->yValue = 0;
    if (best > 1e8f || best < 1e-3f) return;
    joy->xValue = to.x / best;
    joy->yValue = to.y / best;
    if (best < kReach * player->transform().localScale.x) player->Attack();
  }

  /// A player looks and acts about six times a second, not every frame.
  static constexpr int kDecisionFrames = 10;
  /// Punch when the nearest bot's centre is this near (times the fighter's scale).
  static constexpr float kReach = 2.2f;
  int frame_ = 0;
  std::map<uint64_t, Track> seen_;
  bool quarters_[4] = {false, false, false, false};
  float seconds_ = 0;
  int deaths_ = 0, kills_ = 0, lastScore_ = 0;
  int line_ = 0;
  Player mode_;
};

}  // namespace arena::test
