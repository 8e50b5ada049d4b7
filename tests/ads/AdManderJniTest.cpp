// The real game scene with the phone's host: the channel bridge's calls reach a
// Java activity over JNI, and the activity's answers come back into the game.
#include <gtest/gtest.h>

#include "platform/jni/JvmFixture.h"

#if ARENA_HAVE_JVM
#include <algorithm>
#include <sstream>

#include "ads/AdMander.h"
#include "app/ScenarioRunner.h"
#include "menu/MenuControl.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/host/HostSystem.h"
#include "platform/jni/JniHost.h"
#include "profile/KeySave.h"
#include "scene/GameScene.h"

namespace arena {
namespace {

class AdManderJniTest : public testjvm::JvmTest {
 protected:
  void SetUp() override {
    JvmTest::SetUp();
    scene = std::make_unique<Scene>();
    // Installed before the scene is built, as on the phone, so "GetName" reaches Java.
    scene->System<HostSystem>().SetHost(
        std::make_unique<JniHost>(testjvm::Vm(), testjvm::BridgeClass(), &CurrentActivity));
    BuildGameScene(*scene);
    runner = std::make_unique<ScenarioRunner>(*scene, out);
  }
  void TearDown() override {
    runner.reset();
    scene.reset();
    JvmTest::TearDown();
  }
  void Run(const std::string& script) {
    std::istringstream in(script);
    runner->RunStream(in, false);
    ASSERT_EQ(runner->errors(), 0) << out.str();
  }
  static int LinesWith(const std::string& fragment) {
    const auto lines = Log::Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find(fragment) != std::string::npos;
    }));
  }
  static bool Has(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }

  std::unique_ptr<Scene> scene;
  std::ostringstream out;
  std::unique_ptr<ScenarioRunner> runner;
};

TEST_F(AdManderJniTest, TheBridgeNamesItselfAndClickReportsArriveInJava) {
  Run("frames 1\nclick btPlayGame\nframes 1");
  std::vector<std::string> calls = testjvm::TakeCalls(activity);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), "GetName(AdMander)");
  EXPECT_TRUE(Has(calls, "BtnClick(Play)"));
  // The channel buttons' first run asks for the channel, the address and the age text.
  EXPECT_TRUE(Has(calls, "ChangePlatform()"));
  EXPECT_TRUE(Has(calls, "ChangePA()"));
  EXPECT_TRUE(Has(calls, "BtnClick(ChangeAgeText)"));
}

TEST_F(AdManderJniTest, ARewardAnsweredFromAJavaThreadRunsOnceOnTheNextFrame) {
  Run("frames 1");
  testjvm::TakeCalls(activity);
  testjvm::SetField(activity, "answerMode", "other");
  ASSERT_FALSE(scene->settings.HasKey(KeySave::idSpriteFace));

  Run("click btRandomSprite");
  std::vector<std::string> calls = testjvm::TakeCalls(activity);
  ASSERT_EQ(calls.size(), 1u);
  const int64_t menuId = AdMander::InstanceId(MenuControl::Instance->gameObject());
  EXPECT_EQ(calls[0], "ShowReward(" + std::to_string(menuId) + ",GetRandomSprite,MenuControl)");
  ASSERT_TRUE(testjvm::AwaitAnswers(activity)) << "the SDK's thread has answered";
  EXPECT_EQ(LinesWith("----视频奖励回调"), 0) << "not before the next frame";
  EXPECT_EQ(AdMander::Instance->objects.size(), 1u);

  Run("frames 1");
  EXPECT_EQ(LinesWith("----视频奖励回调GetRandomSprite----"), 1);
  EXPECT_TRUE(scene->settings.HasKey(KeySave::idSpriteFace)) << "the skin was given";
  EXPECT_TRUE(AdMander::Instance->objects.empty());
  Run("frames 30");
  EXPECT_EQ(LinesWith("----视频奖励回调"), 1) << "once";
}

TEST_F(AdManderJniTest, ChannelAnswersFromJavaReachTheBridge) {
  testjvm::SetField(activity, "answerMode", "other");
  testjvm::SetField(activity, "platform", "vivo");
  AdMander::Instance->ChangePlatform();
  AdMander::Instance->ChangePA();
  ASSERT_TRUE(testjvm::AwaitAnswers(activity));
  Run("frames 1");
  EXPECT_EQ(AdMander::platformString, "vivo");
  EXPECT_EQ(AdMander::PAURL, "https://example.org/privacy");
  EXPECT_EQ(LinesWith("----切换平台至：vivo----"), 1);
}

}  // namespace
}  // namespace arena
#endif
