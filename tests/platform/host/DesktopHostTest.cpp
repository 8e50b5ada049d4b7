// The desktop host: answers a few frames after the call, the stand-in reward video, and
// one log line per call.
#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/FieldTableBuilder.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/HostSystem.h"
#include "platform/ui/StandInAd.h"

namespace arena {
namespace {

class Inbox : public Component {
  ARENA_COMPONENT(Inbox)
 public:
  std::vector<std::pair<std::string, std::string>> got;
  std::vector<int64_t> frames;
  void Awake() override {
    scene().System<HostSystem>().Listen(*this, [this](const std::string& m, const std::string& a) {
      got.emplace_back(m, a);
      frames.push_back(scene().time.frameCount);
    });
  }
};
const FieldTable& Inbox::Fields() const {
  static const FieldTable t = FieldTable::Of<Inbox>();
  return t;
}

struct DesktopHostTest : ::testing::Test {
  DesktopHostTest() {
    Log::SetEcho(false);
    Log::Clear();
    DesktopHostOptions o;
    o.channel = "vivo";
    o.privacyUrl = "https://example.org/pa";
    o.ageText = "16+";
    o.rewardSeconds = 1.f;
    auto h = std::make_unique<DesktopHost>(scene, o);
    host = h.get();
    scene.System<HostSystem>().SetHost(std::move(h));
    inbox = &scene.CreateObject("Bridge").AddComponent<Inbox>();
    scene.AwakePending();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Tick(1.f / 60);
  }
  Scene scene;
  DesktopHost* host = nullptr;
  Inbox* inbox = nullptr;
};

TEST_F(DesktopHostTest, AnswersComeAFewFramesLaterToTheNamedObject) {
  auto& hs = scene.System<HostSystem>();
  hs.Call("GetName", "Bridge");
  hs.Call("ChangePlatform");
  hs.Call("ChangePA");
  hs.Call("BtnClick", "ChangeAgeText");
  hs.Call("BtnClick", "Play");
  EXPECT_TRUE(inbox->got.empty()) << "never inside the call";
  Frames(2);
  EXPECT_TRUE(inbox->got.empty());
  Frames(1);
  using P = std::pair<std::string, std::string>;
  EXPECT_EQ(inbox->got, (std::vector<P>{{"PlatformChangeCallBack", "vivo"},
                                        {"PAChangeCallBack", "https://example.org/pa"},
                                        {"AgeTextCallBack", "16+"}}));
  EXPECT_EQ(Log::Lines(),
            (std::vector<std::string>{"host call GetName Bridge", "host call ChangePlatform",
                                      "host call ChangePA", "host call BtnClick ChangeAgeText",
                                      "host call BtnClick Play"}));
  EXPECT_FALSE(hs.Call("NoSuchMethod")) << "a method the host lacks is a failed call";
  EXPECT_FALSE(hs.Call("ChangePlatform", "x")) << "nor one with the wrong arguments";
}

TEST_F(DesktopHostTest, TheRewardVideoPlaysInRealTimeWhilePausedThenCallsBack) {
  auto& hs = scene.System<HostSystem>();
  hs.Call("GetName", "Bridge");
  scene.time.timeScale = 0;  // the menu holds the arena still
  hs.Call("ShowReward", "7,GetRandomSprite,MenuControl");
  hs.Call("ShowReward", "8,GetRandomSprite,MenuControl");
  Frames(2);
  ASSERT_NE(scene.Find(DesktopHost::kVideoName), nullptr);
  Frames(70);
  ASSERT_EQ(inbox->got.size(), 1u) << "one second at 60 frames, and three to answer";
  EXPECT_EQ(inbox->got[0], (std::pair<std::string, std::string>{"RewardCallBack",
                                                                "7,GetRandomSprite,MenuControl"}));
  EXPECT_EQ(host->PendingRewards(), 1u) << "the second video plays after the first";
  // Closed early: no reward.
  auto* video = scene.Find(DesktopHost::kVideoName)->GetComponent<StandInAd>();
  ASSERT_NE(video, nullptr);
  video->Close();
  Frames(80);
  EXPECT_EQ(inbox->got.size(), 1u);
  EXPECT_EQ(host->PendingRewards(), 0u);
}

TEST_F(DesktopHostTest, WithoutANameAnswersAreDropped) {
  scene.System<HostSystem>().Call("ChangePlatform");
  Frames(5);
  EXPECT_TRUE(inbox->got.empty());
}

}  // namespace
}  // namespace arena
