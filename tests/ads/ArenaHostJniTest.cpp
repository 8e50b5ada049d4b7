// The app's own Java host (android/app/src/main/java: ArenaHost over a ChannelSdk, the
// class the activity passes every call to) driven by the real game scene over JNI: the
// calls come from the game's thread, run on the UI thread, and the answers come back.
#include <gtest/gtest.h>

#include "platform/jni/JvmFixture.h"

#if ARENA_HAVE_JVM
#include <algorithm>
#include <sstream>

#include "ads/AdMander.h"
#include "app/ScenarioRunner.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/host/HostSystem.h"
#include "platform/jni/JniHost.h"
#include "profile/KeySave.h"
#include "scene/GameScene.h"

namespace arena {
namespace {

constexpr const char* kChannel = "org/arena/brawl/testhost/ChannelUnderTest";
constexpr const char* kHostSig = "()Lorg/arena/brawl/ArenaHost;";

jclass ChannelClass(JNIEnv* env) {
  static jclass cls = [env] {
    jclass local = env->FindClass(kChannel);
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
  }();
  return cls;
}

class ArenaHostJniTest : public testjvm::JvmTest {
 protected:
  void SetUp() override {
    JvmTest::SetUp();
    ASSERT_NE(ChannelClass(env), nullptr);
    env->DeleteLocalRef(env->CallStaticObjectMethod(
        ChannelClass(env), env->GetStaticMethodID(ChannelClass(env), "start", kHostSig)));
    ASSERT_FALSE(env->ExceptionCheck());
    scene = std::make_unique<Scene>();
    // The "activity" the game calls is the ArenaHost itself: the activity's five methods
    // only pass their calls on to it.
    scene->System<HostSystem>().SetHost(
        std::make_unique<JniHost>(testjvm::Vm(), testjvm::BridgeClass(), [](JNIEnv* e) {
          return e->CallStaticObjectMethod(
              ChannelClass(e), e->GetStaticMethodID(ChannelClass(e), "current", kHostSig));
        }));
    BuildGameScene(*scene);
    runner = std::make_unique<ScenarioRunner>(*scene, out);
  }
  void TearDown() override {
    runner.reset();
    scene.reset();
    env->CallStaticVoidMethod(ChannelClass(env),
                              env->GetStaticMethodID(ChannelClass(env), "stop", "()V"));
    EXPECT_FALSE(env->ExceptionCheck());
    JvmTest::TearDown();
  }
  void Run(const std::string& script) {
    std::istringstream in(script);
    runner->RunStream(in, false);
    ASSERT_EQ(runner->errors(), 0) << out.str();
  }
  /// The UI thread has run what it was handed; its answers wait in the inbox.
  void Settle() {
    env->CallStaticBooleanMethod(ChannelClass(env),
                                 env->GetStaticMethodID(ChannelClass(env), "settle", "()Z"));
    ASSERT_FALSE(env->ExceptionCheck());
  }
  std::vector<std::string> TakeCalls() {
    auto array = static_cast<jobjectArray>(env->CallStaticObjectMethod(
        ChannelClass(env),
        env->GetStaticMethodID(ChannelClass(env), "takeCalls", "()[Ljava/lang/String;")));
    std::vector<std::string> calls;
    if (env->ExceptionCheck() || !array) return calls;
    for (jsize i = 0; i < env->GetArrayLength(array); ++i) {
      auto s = static_cast<jstring>(env->GetObjectArrayElement(array, i));
      const char* c = env->GetStringUTFChars(s, nullptr);
      calls.emplace_back(c);
      env->ReleaseStringUTFChars(s, c);
      env->DeleteLocalRef(s);
    }
    env->DeleteLocalRef(array);
    return calls;
  }

  std::unique_ptr<Scene> scene;
  std::ostringstream out;
  std::unique_ptr<ScenarioRunner> runner;
};

TEST_F(ArenaHostJniTest, TheChannelSdkIsCalledOnTheUiThreadAndItsAnswersReachTheGame) {
  Run("frames 1");
  Settle();
  auto calls = TakeCalls();
  std::sort(calls.begin(), calls.end());
  EXPECT_EQ(calls,
            (std::vector<std::string>{"askAgeText@ui", "askChannel@ui", "askPrivacyAddress@ui",
                                      "reportClick(ChangeAgeText)@ui"}));
  Run("frames 1");
  EXPECT_EQ(AdMander::platformString, "huawei");
  EXPECT_EQ(AdMander::PAURL, "https://channel.example/privacy");
  EXPECT_EQ(runner->Get("agePanel.GameObject.active", nullptr), true);
  EXPECT_EQ(runner->Get("ageText.Text.text", nullptr), "适龄提示：8+");

  Run("click btCloseAgePanel\nclick btRandomSprite");
  Settle();
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"playRewardVideo@ui"});
  Run("frames 1");
  EXPECT_TRUE(scene->settings.HasKey(KeySave::idSpriteFace)) << "the watched video's reward";
  EXPECT_TRUE(AdMander::Instance->objects.empty());
}

}  // namespace
}  // namespace arena
#endif
