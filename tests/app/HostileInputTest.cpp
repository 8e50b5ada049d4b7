// Legal but hostile input through the scenario runner: the longest frame time, a
// finger dragged to the edge of the number range, a line of megabytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <streambuf>

#include "app/ScenarioRunner.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "scene/GameScene.h"

namespace arena {
namespace {

/// The walls' inner faces.
constexpr float kInsideX = ArenaSize::kHalfWidth + ArenaSize::kWallGap;
constexpr float kInsideY = ArenaSize::kHalfHeight + ArenaSize::kWallGap;

class HostileInputTest : public ::testing::Test {
 protected:
  HostileInputTest() : scene(Config()), runner(scene, out) {
    Log::SetEcho(false);
    BuildGameScene(scene);
  }
  static SceneConfig Config() {
    SceneConfig c;
    c.seed = 7;
    return c;
  }
  std::vector<nlohmann::json> Run(const std::string& script) {
    out.str("");
    std::istringstream in(script);
    runner.RunStream(in, false);
    return Answers();
  }
  std::vector<nlohmann::json> Answers() {
    std::vector<nlohmann::json> answers;
    std::istringstream lines(out.str());
    for (std::string l; std::getline(lines, l);) answers.push_back(nlohmann::json::parse(l));
    return answers;
  }
  nlohmann::json Value(const std::string& query) {
    auto a = Run(query);
    return a.size() == 1 ? a[0]["value"] : nlohmann::json();
  }
  /// Every fighter stands inside the walls (its body radius allowed for).
  void ExpectEveryFighterInside(const std::string& when) {
    std::vector<std::string> names{"Player"};
    for (const auto& n : Value("find Enemy"))
      names.push_back("ParentEnemy/" + n.get<std::string>());
    for (const auto& name : names) {
      auto p = Value("get " + name + ".Transform.position");
      ASSERT_TRUE(p.is_array()) << name;
      const float x = p[0].get<float>(), y = p[1].get<float>();
      ASSERT_TRUE(std::isfinite(x) && std::isfinite(y)) << name << " " << when;
      ASSERT_LE(std::fabs(x), kInsideX) << name << " " << when;
      ASSERT_LE(std::fabs(y), kInsideY) << name << " " << when;
    }
  }

  Scene scene;
  std::ostringstream out;
  ScenarioRunner runner;
};

TEST_F(HostileInputTest, TheLongestFrameKeepsEveryFighterInsideTheWalls) {
  Run("frames 1\nclick btPlayGame\nframes 240");  // a few bots have arrived
  ASSERT_GT(Value("count ParentEnemy").get<int>(), 0);
  // Walk into each wall and corner for many one-second frames, at both speeds.
  float reachX = 0, reachY = 0;
  const char* drags[] = {"drag 390 450", "drag 290 350", "drag 190 450",
                         "drag 290 550", "drag 370 370", "drag 210 530"};
  for (const char* speed : {"", "click ClickDoubleSpeed\n"}) {
    for (const char* drag : drags) {
      Run(std::string(speed) + "dt 1\npress 290 450\nframes 1\n" + drag);
      for (int i = 0; i < 12; ++i) {
        Run("frames 1");
        ExpectEveryFighterInside(std::string(drag) + " frame " + std::to_string(i));
        auto p = Value("get Player.Transform.position");
        reachX = std::max(reachX, std::fabs(p[0].get<float>()));
        reachY = std::max(reachY, std::fabs(p[1].get<float>()));
      }
      Run("release\ndt 0.016666668\nframes 2");
    }
  }
  EXPECT_GT(reachX, kInsideX - 1.5f) << "the player walked up to the side walls";
  EXPECT_GT(reachY, kInsideY - 1.5f) << "and to the top and bottom";
}

TEST_F(HostileInputTest, AHugeDragReadsAsAFullPushNotNaN) {
  Run("frames 1\nclick btPlayGame\nframes 5\npress 290 450\nframes 1");
  Log::Clear();
  for (const char* drag : {"drag 3e38 450", "drag -3e38 -3e38", "drag 290 1e30", "drag 1e9 1e9"}) {
    Run(drag);
    Run("frames 3");
    const auto x = Value("get Joystick.Joystick.xValue"), y = Value("get Joystick.Joystick.yValue");
    ASSERT_TRUE(x.is_number() && y.is_number()) << drag << ": " << x << " " << y;
    const float fx = x.get<float>(), fy = y.get<float>();
    EXPECT_TRUE(std::isfinite(fx) && std::isfinite(fy)) << drag;
    EXPECT_NEAR(std::hypot(fx, fy), 1.f, 1e-3f) << drag << ": pushed to the rim";
    ExpectEveryFighterInside(drag);
  }
  for (const auto& line : Log::Lines()) {
    EXPECT_EQ(line.find("nan"), std::string::npos) << line;
    EXPECT_EQ(line.find("refused"), std::string::npos) << line;
  }
}

/// A stream of `size` bytes of 'x' and then one short line, made as it is read.
class LongLine : public std::streambuf {
 public:
  LongLine(size_t size, std::string after) : left_(size), after_("\n" + std::move(after)) {
    std::fill(chunk_, chunk_ + sizeof chunk_, 'x');
  }

 protected:
  int_type underflow() override {
    if (left_ > 0) {
      const size_t n = std::min(left_, sizeof chunk_);
      left_ -= n;
      setg(chunk_, chunk_, chunk_ + n);
      return 'x';
    }
    if (!afterDone_) {
      afterDone_ = true;
      setg(after_.data(), after_.data(), after_.data() + after_.size());
      return traits_type::to_int_type(after_[0]);
    }
    return traits_type::eof();
  }

 private:
  size_t left_;
  std::string after_;
  bool afterDone_ = false;
  char chunk_[65536];
};

TEST_F(HostileInputTest, AHugeLineIsRefusedWithAShortEchoAndTheScriptGoesOn) {
  LongLine source(100u << 20, "get Time.frameCount\n");  // 100 MB on one line
  std::istream in(&source);
  out.str("");
  runner.RunStream(in, false);
  auto answers = Answers();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0]["line"], 1);
  const std::string why = answers[0]["error"];
  EXPECT_NE(why.find("longer than"), std::string::npos) << why;
  EXPECT_LT(out.str().find('\n'), 400u) << "the error quotes only the start of the line";
  EXPECT_EQ(answers[1]["get"], "Time.frameCount") << "the next line runs";
  EXPECT_EQ(runner.errors(), 1);

  // A long line under the cap still gets a short error.
  auto a = Run(std::string(60000, 'y') + "\n" + "click " + std::string(30000, 'z'));
  ASSERT_EQ(a.size(), 2u);
  for (const auto& e : a) EXPECT_LT(e.dump().size(), 400u);
}

}  // namespace
}  // namespace arena
