// The JNI host inside a scene: answers that a Java thread sends reach the named
// object on the game's main thread at the start of the next frame.
#include <gtest/gtest.h>

#include "platform/jni/JvmFixture.h"

#if ARENA_HAVE_JVM
#include <thread>

#include "platform/core/Component.h"
#include "platform/core/FieldTableBuilder.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/host/HostSystem.h"
#include "platform/jni/JniHost.h"

namespace arena {
namespace {

class Answers : public Component {
  ARENA_COMPONENT(Answers)
 public:
  struct Got {
    std::string method, argument;
    std::thread::id thread;
  };
  std::vector<Got> got;
  void Awake() override {
    scene().System<HostSystem>().Listen(*this, [this](const std::string& m, const std::string& a) {
      got.push_back({m, a, std::this_thread::get_id()});
    });
  }
};
const FieldTable& Answers::Fields() const {
  static const FieldTable t = FieldTable::Of<Answers>();
  return t;
}

class JniHostSceneTest : public testjvm::JvmTest {
 protected:
  void SetUp() override {
    JvmTest::SetUp();
    answers = &scene.CreateObject("Bridge").AddComponent<Answers>();
    scene.AwakePending();
    scene.System<HostSystem>().SetHost(
        std::make_unique<JniHost>(testjvm::Vm(), testjvm::BridgeClass(), &CurrentActivity));
  }
  void TearDown() override {
    scene.System<HostSystem>().SetHost(nullptr);
    JvmTest::TearDown();
  }
  Scene scene;
  Answers* answers = nullptr;
};

TEST_F(JniHostSceneTest, AnAnswerFromAJavaThreadRunsOnceOnTheMainThreadOnTheNextFrame) {
  HostSystem& hs = scene.System<HostSystem>();
  scene.Tick(1.f / 60);
  ASSERT_TRUE(hs.Call("GetName", "Bridge"));
  testjvm::SetField(activity, "answerMode", "other");
  ASSERT_TRUE(hs.Call("ShowReward", "-3,GetRandomSprite,MenuControl"));
  EXPECT_EQ(
      testjvm::TakeCalls(activity),
      (std::vector<std::string>{"GetName(Bridge)", "ShowReward(-3,GetRandomSprite,MenuControl)"}));
  ASSERT_TRUE(testjvm::AwaitAnswers(activity));
  EXPECT_TRUE(answers->got.empty()) << "nothing is delivered between frames by another thread";

  scene.Tick(1.f / 60);
  ASSERT_EQ(answers->got.size(), 1u) << "the next frame delivers it";
  scene.Tick(1.f / 60);
  ASSERT_EQ(answers->got.size(), 1u) << "and only once";
  EXPECT_EQ(answers->got[0].method, "RewardCallBack");
  EXPECT_EQ(answers->got[0].argument, "-3,GetRandomSprite,MenuControl");
  EXPECT_EQ(answers->got[0].thread, std::this_thread::get_id());
}

}  // namespace
}  // namespace arena
#endif
