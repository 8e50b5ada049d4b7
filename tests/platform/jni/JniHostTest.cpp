// The Android host's JNI code against a real Java VM and an activity-shaped
// Java test host.
#include <gtest/gtest.h>

#include "platform/jni/JvmFixture.h"

#if ARENA_HAVE_JVM
#include <memory>
#include <thread>

#include "platform/core/Log.h"
#include "platform/host/HostInbox.h"
#include "platform/jni/JniBridge.h"
#include "platform/jni/JniHost.h"

namespace arena {
namespace {

using testjvm::JvmTest;

bool AnyLogHas(const std::string& fragment) {
  for (const std::string& line : Log::Lines())
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

class JniHostTest : public JvmTest {
 protected:
  void SetUp() override {
    JvmTest::SetUp();
    host = std::make_unique<JniHost>(testjvm::Vm(), testjvm::BridgeClass(), &CurrentActivity);
    ASSERT_TRUE(host->listening());
  }
  void TearDown() override {
    host.reset();
    JvmTest::TearDown();
  }
  std::vector<HostMessage> Inbox() {
    std::vector<HostMessage> out;
    host->inbox().TakeAll(out);
    return out;
  }
  std::unique_ptr<JniHost> host;
};

TEST_F(JniHostTest, CallsReachTheActivityByNameWithTheirText) {
  EXPECT_TRUE(host->Call("GetName", "AdMander"));
  EXPECT_TRUE(host->Call("BtnClick", "Play"));
  EXPECT_TRUE(host->Call("ShowReward", "-1204,GetRandomSprite,MenuControl"));
  EXPECT_TRUE(host->Call("ChangePlatform"));
  EXPECT_TRUE(host->Call("ChangePA"));
  EXPECT_EQ(testjvm::TakeCalls(activity),
            (std::vector<std::string>{"GetName(AdMander)", "BtnClick(Play)",
                                      "ShowReward(-1204,GetRandomSprite,MenuControl)",
                                      "ChangePlatform()", "ChangePA()"}));

  // Chinese, a character past the BMP and an embedded NUL arrive as the same
  // characters, not as modified UTF-8's surrogate bytes.
  EXPECT_TRUE(host->Call("BtnClick", std::string("点击\xF0\x9F\x98\x80x\0y", 13)));
  EXPECT_TRUE(host->Call("BtnClick", "------点击按钮: Play------"));
  EXPECT_EQ(testjvm::CodePointsOf(activity, 0), "U+70B9 U+51FB U+1F600 U+0078 U+0000 U+0079");
  EXPECT_EQ(testjvm::CodePointsOf(activity, 1),
            "U+002D U+002D U+002D U+002D U+002D U+002D U+70B9 U+51FB U+6309 U+94AE U+003A U+0020 "
            "U+0050 U+006C U+0061 U+0079 U+002D U+002D U+002D U+002D U+002D U+002D");
  EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front();
}

TEST_F(JniHostTest, AnswersFromJavaAreQueuedWhicheverThreadSendsThem) {
  host->Call("GetName", "AdMander");
  for (const char* mode : {"same", "other"}) {
    SCOPED_TRACE(mode);
    testjvm::SetField(activity, "answerMode", mode);
    host->Call("ChangePlatform");
    host->Call("ShowReward", "7,GetRandomSprite,MenuControl");
    host->Call("BtnClick", "ChangeAgeText");
    host->Call("ChangePA");
    ASSERT_TRUE(testjvm::AwaitAnswers(activity));
    std::vector<HostMessage> got = Inbox();
    ASSERT_EQ(got.size(), 4u);
    // Threads of their own may answer in any order.
    std::sort(got.begin(), got.end(),
              [](const HostMessage& a, const HostMessage& b) { return a.method < b.method; });
    EXPECT_EQ(got[0].method, "AgeTextCallBack");
    EXPECT_EQ(got[0].argument, "适龄提示：本游戏适合8岁以上的用户");
    EXPECT_EQ(got[1].method, "PAChangeCallBack");
    EXPECT_EQ(got[1].argument, "https://example.org/privacy");
    EXPECT_EQ(got[2].method, "PlatformChangeCallBack");
    EXPECT_EQ(got[2].argument, "huawei");
    EXPECT_EQ(got[3].method, "RewardCallBack");
    EXPECT_EQ(got[3].argument, "7,GetRandomSprite,MenuControl");
    for (const HostMessage& m : got) EXPECT_EQ(m.object, "AdMander");
  }
}

TEST_F(JniHostTest, TextFromJavaArrivesAsUtf8) {
  // 点 击 😀 (past the BMP) 𠀀 (CJK extension B)
  jstring text = testjvm::JavaText({0x70B9, 0x51FB, 0x1F600, 0x20000});
  jstring object = env->NewStringUTF("AdMander"), method = env->NewStringUTF("AgeTextCallBack");
  jmethodID send =
      env->GetStaticMethodID(testjvm::ActivityClass(), "sendFromOtherThread",
                             "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
  env->CallStaticVoidMethod(testjvm::ActivityClass(), send, object, method, text);
  ASSERT_FALSE(env->ExceptionCheck());
  for (jobject r : {jobject(text), jobject(object), jobject(method)}) env->DeleteLocalRef(r);
  std::vector<HostMessage> got = Inbox();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].argument, "点击\xF0\x9F\x98\x80\xF0\xA0\x80\x80");
}

TEST_F(JniHostTest, AFailingCallIsLoggedAndTheGameGoesOn) {
  struct Case {
    const char* label;
    std::function<bool()> call;
    bool expected;
    std::string logFragment;
  };
  const Case cases[] = {
      {"missing method", [&] { return host->Call("OpenShop", "x"); }, false,
       "host call OpenShop(Ljava/lang/String;)V skipped: the activity has no such method"},
      {"wrong signature", [&] { return host->Call("ChangePlatform", "huawei"); }, false,
       "host call ChangePlatform(Ljava/lang/String;)V skipped: the activity has no such method"},
      {"exception inside", [&] { return host->Call("Explode", "boom"); }, false,
       "host call Explode(Ljava/lang/String;)V: java.lang.IllegalStateException: channel SDK "
       "failed: boom"},
      {"not UTF-8", [&] { return host->Call("BtnClick", "bad\xFF\xC0\x80"); }, true,
       "host call BtnClick(Ljava/lang/String;)V: text is not UTF-8"},
      {"not a method name", [&] { return host->Call("Btn Click()"); }, false,
       "skipped: not a Java method name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Log::Clear();
    EXPECT_EQ(c.call(), c.expected);
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(Log::Lines()[0].find(c.logFragment), std::string::npos) << Log::Lines()[0];
    EXPECT_FALSE(env->ExceptionCheck());
    // The next call goes through as if nothing had happened.
    EXPECT_TRUE(host->Call("BtnClick", "Play"));
  }
  std::vector<std::string> calls = testjvm::TakeCalls(activity);
  EXPECT_EQ(calls.size(), 7u)
      << "Explode and the broken text are called; the rest never reach Java";
}

TEST_F(JniHostTest, BrokenTextIsSentWithReplacementCharacters) {
  EXPECT_TRUE(host->Call("BtnClick",
                         "ok\xFF"
                         "点"));
  EXPECT_EQ(testjvm::CodePointsOf(activity, 0), "U+006F U+006B U+FFFD U+70B9");
}

TEST_F(JniHostTest, TheBridgeClassIsFoundThroughTheActivitysClassLoader) {
  // A phone's native main thread sees only system classes through FindClass.
  jclass found = jni::FindAppClass(env, activity, jni::kBridgeClassName);
  ASSERT_NE(found, nullptr);
  EXPECT_TRUE(env->IsSameObject(found, testjvm::BridgeClass()));
  env->DeleteLocalRef(found);
  EXPECT_EQ(jni::FindAppClass(env, activity, "org.arena.brawl.Missing"), nullptr);
  EXPECT_TRUE(AnyLogHas("loading org.arena.brawl.Missing: java.lang.ClassNotFoundException"));
}

TEST_F(JniHostTest, WithoutARunningActivityCallsAreSkipped) {
  jmethodID stop = env->GetStaticMethodID(testjvm::ActivityClass(), "stop", "()V");
  env->CallStaticVoidMethod(testjvm::ActivityClass(), stop);
  ASSERT_FALSE(env->ExceptionCheck());
  EXPECT_FALSE(host->Call("BtnClick", "Play"));
  EXPECT_TRUE(AnyLogHas("skipped: no running activity"));
}

TEST_F(JniHostTest, BadMessagesFromJavaAreSurvivedWithALogLine) {
  auto send = [&](jstring object, jstring method, jstring argument) {
    jmethodID id =
        env->GetStaticMethodID(testjvm::BridgeClass(), "sendMessage",
                               "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    env->CallStaticVoidMethod(testjvm::BridgeClass(), id, object, method, argument);
    EXPECT_FALSE(env->ExceptionCheck());
  };
  jstring object = env->NewStringUTF("AdMander"), method = env->NewStringUTF("RewardCallBack");
  jmethodID broken =
      env->GetStaticMethodID(testjvm::ActivityClass(), "brokenText", "()Ljava/lang/String;");
  auto lone = static_cast<jstring>(env->CallStaticObjectMethod(testjvm::ActivityClass(), broken));
  ASSERT_FALSE(env->ExceptionCheck());

  send(object, method, nullptr);
  EXPECT_TRUE(AnyLogHas("host message AdMander.RewardCallBack argument: null text taken as empty"));
  Log::Clear();
  send(object, method, lone);
  EXPECT_TRUE(AnyLogHas("unpaired surrogate"));
  Log::Clear();
  send(nullptr, method, lone);
  send(object, nullptr, lone);
  EXPECT_TRUE(AnyLogHas("host message without an object or method name dropped"));

  std::vector<HostMessage> got = Inbox();
  ASSERT_EQ(got.size(), 2u) << "messages without an address are dropped";
  EXPECT_EQ(got[0].argument, "");
  EXPECT_EQ(got[1].argument,
            "bad\xEF\xBF\xBD"
            "end");

  // Once the host is gone, messages are dropped with a line, not queued for no one.
  host.reset();
  Log::Clear();
  send(object, method, lone);
  EXPECT_TRUE(AnyLogHas("host message AdMander.RewardCallBack dropped: the game is not running"));
  for (jobject r : {jobject(object), jobject(method), jobject(lone)}) env->DeleteLocalRef(r);
}

TEST_F(JniHostTest, ThousandsOfCallsLeaveNoLocalReferencesBehind) {
  host->Call("GetName", "AdMander");
  testjvm::SetField(activity, "answerMode", "same");
  for (int i = 0; i < 2000; ++i) {
    host->Call("BtnClick", "Play");
    host->Call("ChangePlatform");
    host->Call("OpenShop", "x");    // missing
    host->Call("Explode", "boom");  // throws
    if (i % 100 == 99) {
      testjvm::TakeCalls(activity);
      std::vector<HostMessage> drained;
      host->inbox().TakeAll(drained);
    }
  }
  // -Xcheck:jni warns once a thread holds more local references than its frame
  // planned for: 32 on a thread that never returns to Java, like this one, so
  // one leaked reference per call would have shown long ago.
  testjvm::ExpectVmSilent("after 8000 calls");
  // ...and its warning does reach us: a frame planned for 16 (+32 slack) that
  // is given 100, popped so that the test leaks nothing itself.
  ASSERT_EQ(env->PushLocalFrame(16), JNI_OK);
  for (int i = 0; i < 100; ++i) env->NewLocalRef(activity);
  env->PopLocalFrame(nullptr);
  EXPECT_NE(testjvm::TakeVmOutput().find("JNI local refs"), std::string::npos)
      << "the checker's warning is not captured: the first check proves nothing";
}

}  // namespace
}  // namespace arena

#else
TEST(JniHostTest, NeedsAJdk) {
  GTEST_SKIP() << "the build was configured without a JDK (none found, or ARENA_WITH_JDK=OFF): "
                  "install one with scripts/install-deps.sh and configure again to run the JVM "
                  "tests";
}
#endif
