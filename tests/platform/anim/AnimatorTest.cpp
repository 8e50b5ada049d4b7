#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace arena {
namespace {

namespace fs = std::filesystem;

/// A binary-exact frame, so clip times below land on frames without rounding.
constexpr float kDt = 1.f / 64.f;

/// A rig "Rig" with a fist, and a hand one level deeper to check name paths.
constexpr const char* kController = R"({
  "parameter": "StatusAnim",
  "defaultState": "Rest",
  "states": [
    {"name": "Rest", "value": 0},
    {"name": "Jab", "value": 1},
    {"name": "Cast", "value": 2, "clip": "Jab"}
  ],
  "clips": {
    "Rest": {
      "length": 1, "loop": true,
      "tracks": {"Fist": {"position": [[0, 0, 0], [0.5, 1, 0], [1, 0, 0]]}},
      "events": [{"time": 0.5, "name": "Half"}, {"time": 0, "name": "Begin"}]
    },
    "Jab": {
      "length": 0.5,
      "tracks": {
        "Fist": {"position": [[0, 0, 0], [0.25, 1, -2], [0.5, 0, -1]]},
        "Arm/Hand": {"rotation": [[0, 0], [0.5, 90]], "scale": [[0, 1, 1], [0.5, 3, 1]]}
      },
      "events": [{"time": 0.5, "name": "Done"}]
    }
  }
})";

/// Records the events its object receives; may act on them like a fighter's relay.
struct EventLog : Component {
  std::string_view TypeName() const override { return "EventLog"; }
  void OnAnimationEvent(std::string_view name) override {
    names.emplace_back(name);
    if (onEvent) onEvent(name);
  }
  int Count(std::string_view name) const {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
  }
  std::vector<std::string> names;
  std::function<void(std::string_view)> onEvent;
};

struct TempAssets {
  fs::path root;
  TempAssets() {
    root = fs::temp_directory_path() / ("arena_anim_" + std::to_string(std::random_device{}()));
    fs::create_directories(root / "Anim");
  }
  ~TempAssets() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(root / "Anim" / (name + ".json"), std::ios::binary) << text;
  }
};

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::Clear();
    assets.Write("Test", kController);
  }

  SceneConfig Config() const {
    SceneConfig c;
    c.assetsDir = assets.root;
    return c;
  }
  Animator& Build(const std::string& path = "Anim/Test") {
    if (!scene) scene = std::make_unique<Scene>(Config());
    GameObject& rig = scene->CreateObject("Rig");
    fist = &scene->CreateObject("Fist", &rig.transform()).transform();
    fist->SetLocalPosition({0, 0, -0.5f});
    Transform& arm = scene->CreateObject("Arm", &rig.transform()).transform();
    hand = &scene->CreateObject("Hand", &arm).transform();
    hand->SetLocalScale({2, 2, 1});
    log = &rig.AddComponent<EventLog>();
    Animator& a = rig.AddComponent<Animator>();
    a.controllerPath = path;
    scene->AwakePending();
    return a;
  }
  void Advance(float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kDt)); i < n; ++i) scene->Tick(kDt);
  }

  TempAssets assets;
  std::unique_ptr<Scene> scene;
  Transform* fist = nullptr;
  Transform* hand = nullptr;
  EventLog* log = nullptr;
};

TEST_F(AnimatorTest, NewValueSwitchesAtOnceAndRestartsButTheSameStateNeverRestarts) {
  Animator& a = Build();
  EXPECT_EQ(a.currentState(), "Rest");
  Advance(0.25f);
  a.SetInteger("StatusAnim", 1);
  EXPECT_EQ(a.currentState(), "Jab");
  EXPECT_EQ(a.stateTime(), 0.f);

  Advance(0.125f);
  a.SetInteger("StatusAnim", 1);  // a second punch press mid-punch
  Advance(0.125f);
  EXPECT_FLOAT_EQ(a.stateTime(), 0.25f);

  a.SetInteger("StatusAnim", 9);  // names no state: stays
  EXPECT_EQ(a.currentState(), "Jab");
  EXPECT_EQ(a.GetInteger("StatusAnim"), 9);
  a.SetInteger("Other", 2);  // not the controller's parameter
  EXPECT_EQ(a.currentState(), "Jab");
  a.SetInteger("StatusAnim", 1);  // back to the value of the state already playing
  EXPECT_FLOAT_EQ(a.stateTime(), 0.25f);

  a.SetInteger("StatusAnim", 2);  // another state on the same clip still restarts
  EXPECT_EQ(a.currentState(), "Cast");
  EXPECT_EQ(a.stateTime(), 0.f);
  a.SetInteger("StatusAnim", 0);
  a.SetInteger("StatusAnim", 2);
  EXPECT_EQ(a.currentState(), "Cast");
  EXPECT_EQ(a.stateTime(), 0.f);
}

TEST_F(AnimatorTest, ValueWrittenBeforeWakingPicksTheFirstState) {
  scene = std::make_unique<Scene>(Config());
  GameObject& rig = scene->CreateObject("Rig");
  Animator& a = rig.AddComponent<Animator>();
  a.controllerPath = "Anim/Test";
  a.SetInteger("StatusAnim", 1);
  scene->AwakePending();
  EXPECT_EQ(a.currentState(), "Jab");
}

TEST_F(AnimatorTest, KeysInterpolateChildLocalPoseAndOneShotClipsHoldTheLastPose) {
  Animator& a = Build();
  a.SetInteger("StatusAnim", 1);
  struct Case {
    float runFor;  // seconds since the previous row
    Vec3 fist;
    float handDegrees, handScaleX;
  };
  const Case cases[] = {
      {0.125f, {0.5f, -1.f, -0.5f}, 22.5f, 3.f},  // z is not keyed: kept
      {0.125f, {1.f, -2.f, -0.5f}, 45.f, 4.f},    // scale keys multiply the authored 2
      {0.125f, {0.5f, -1.5f, -0.5f}, 67.5f, 5.f}, {0.125f, {0.f, -1.f, -0.5f}, 90.f, 6.f},
      {1.0f, {0.f, -1.f, -0.5f}, 90.f, 6.f},  // held
  };
  float t = 0;
  for (const Case& c : cases) {
    Advance(c.runFor);
    t += c.runFor;
    SCOPED_TRACE("at " + std::to_string(t) + " s");
    EXPECT_NEAR(fist->localPosition.x, c.fist.x, 1e-5f);
    EXPECT_NEAR(fist->localPosition.y, c.fist.y, 1e-5f);
    EXPECT_EQ(fist->localPosition.z, c.fist.z);
    EXPECT_NEAR(hand->localEulerAngles.z, c.handDegrees, 1e-4f);
    EXPECT_NEAR(hand->localScale.x, c.handScaleX, 1e-5f);
    EXPECT_NEAR(hand->localScale.y, 2.f, 1e-5f);
  }

  a.SetInteger("StatusAnim", 0);  // a looping clip wraps: 1.25 s plays like 0.25 s
  Advance(1.25f);
  EXPECT_NEAR(fist->localPosition.x, 0.5f, 1e-5f);
}

TEST_F(AnimatorTest, EventsFireOncePerPassOnEveryComponentAndNotWhilePaused) {
  Animator& a = Build();
  EventLog& second = a.gameObject().AddComponent<EventLog>();
  scene->AwakePending();

  Advance(2.5f);  // three passes of the looping rest clip have begun
  EXPECT_EQ(log->Count("Begin"), 3);
  EXPECT_EQ(log->Count("Half"), 3);
  EXPECT_EQ(second.Count("Half"), 3);

  log->names.clear();
  a.SetInteger("StatusAnim", 1);
  Advance(0.5f - kDt);
  EXPECT_EQ(log->Count("Done"), 0);
  Advance(kDt);  // the frame the clip reaches its end
  EXPECT_EQ(log->Count("Done"), 1);
  Advance(2.f);  // held at the end: never again
  EXPECT_EQ(log->Count("Done"), 1);

  // Paused, nothing moves or fires, even across a state change.
  a.SetInteger("StatusAnim", 0);
  Advance(0.25f);
  const Vec3 before = fist->localPosition;
  const size_t eventsBefore = log->names.size();
  scene->time.timeScale = 0;
  a.SetInteger("StatusAnim", 1);
  Advance(3.f);
  EXPECT_EQ(fist->localPosition, before);
  EXPECT_EQ(log->names.size(), eventsBefore);
  EXPECT_EQ(a.stateTime(), 0.f);
  scene->time.timeScale = 1;
  Advance(0.5f);
  EXPECT_EQ(log->Count("Done"), 2);
}

TEST_F(AnimatorTest, EndEventThatSwitchesStateHandsOverCleanly) {
  // The fighter's relay answers "Done" by going back to rest, as AttackDone does.
  Animator& a = Build();
  log->onEvent = [&a](std::string_view name) {
    if (name == "Done") a.SetInteger("StatusAnim", 0);
  };
  a.SetInteger("StatusAnim", 1);
  Advance(0.5f);
  EXPECT_EQ(log->Count("Done"), 1);
  EXPECT_EQ(a.currentState(), "Rest");
  EXPECT_EQ(fist->localPosition.x, 0.f);  // the rest clip's first pose
  Advance(kDt);
  EXPECT_EQ(log->Count("Begin"), 1);  // the rest clip starts its first pass
  a.SetInteger("StatusAnim", 1);
  Advance(0.5f);
  EXPECT_EQ(log->Count("Done"), 2);
}

TEST_F(AnimatorTest, RemovedChildStopsBeingPosedWhileTheRestPlaysOn) {
  Animator& a = Build();
  a.SetInteger("StatusAnim", 1);
  Advance(0.125f);
  scene->Destroy(fist->gameObject());
  fist = nullptr;
  Advance(0.25f);  // would write through a freed transform if the binding were kept
  EXPECT_NEAR(hand->localEulerAngles.z, 67.5f, 1e-4f);
}

TEST_F(AnimatorTest, MissingOrBadFileLogsOnceAndTheRigStandsStill) {
  const struct {
    const char* name;
    const char* text;  // null: no file at all
  } cases[] = {
      {"Missing", nullptr},
      {"NotJson", "{ states: "},
      {"NoStates", R"({"parameter": "StatusAnim", "defaultState": "A",
                      "clips": {"A": {"length": 1}}})"},
      {"ZeroLength",
       R"({"parameter": "P", "defaultState": "A", "states": [{"name": "A", "value": 0}],
                        "clips": {"A": {"length": 0}}})"},
      {"KeysBackwards",
       R"({"parameter": "P", "defaultState": "A", "states": [{"name": "A", "value": 0}],
          "clips": {"A": {"length": 1, "tracks": {"Fist": {"position": [[0.5, 1, 1], [0.2, 0, 0]]}}}}})"},
      {"KeyTooShort",
       R"({"parameter": "P", "defaultState": "A", "states": [{"name": "A", "value": 0}],
          "clips": {"A": {"length": 1, "tracks": {"Fist": {"position": [[0.5, 1]]}}}}})"},
      {"UnknownClip",
       R"({"parameter": "P", "defaultState": "A", "states": [{"name": "A", "value": 0, "clip": "B"}],
                         "clips": {"A": {"length": 1}}})"},
      {"EventPastEnd",
       R"({"parameter": "P", "defaultState": "A", "states": [{"name": "A", "value": 0}],
                          "clips": {"A": {"length": 1, "events": [{"time": 2, "name": "X"}]}}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.text) assets.Write(c.name, c.text);
    scene.reset();
    Log::Clear();
    Animator& a = Build(std::string("Anim/") + c.name);
    Animator& b = Build(std::string("Anim/") + c.name);  // a second rig: no second read or line
    int lines = 0;
    for (const auto& l : Log::Lines()) lines += l.find(c.name) != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(a.currentState(), "");
    a.SetInteger("StatusAnim", 1);
    b.SetInteger("P", 1);
    EXPECT_EQ(a.GetInteger("StatusAnim"), 1);
    Advance(0.5f);
    EXPECT_EQ(fist->localPosition, (Vec3{0, 0, -0.5f}));
  }
}

}  // namespace
}  // namespace arena
