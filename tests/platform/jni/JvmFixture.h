#pragma once
// One real Java VM per test process (JNI allows one), started on first use from
// the test's main thread with -Xcheck:jni, with our Java classes and the test
// activity on its class path. Everything the VM prints (the checker's warnings
// among it) is captured, so a test can assert that it printed nothing.
#if ARENA_HAVE_JVM
#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <vector>

namespace arena::testjvm {

JavaVM* Vm();
/// The environment of the calling thread (attached if needed).
JNIEnv* Env();
/// What the VM printed since the last call.
std::string TakeVmOutput();
/// Fails the test when the VM printed anything since the last take, showing
/// the start of it (a leak repeats its warning thousands of times).
void ExpectVmSilent(const char* when);

/// A fresh TestActivity made current (a global reference; the fixture frees it),
/// and the class, as global references.
jclass ActivityClass();
jclass BridgeClass();

/// Calls on the test activity, for the tests' own reading and driving.
std::vector<std::string> TakeCalls(jobject activity);
std::string CodePointsOf(jobject activity, int call);
void SetField(jobject activity, const char* field, const std::string& ascii);
bool AwaitAnswers(jobject activity);
/// A Java string from code points (a local reference).
jstring JavaText(const std::vector<jint>& codePoints);

/// Starts a TestActivity for each test and checks, when the test ends, that
/// the VM printed nothing and that no Java exception was left pending.
class JvmTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  /// Gives SDL-like access to the running activity: a new local reference.
  static jobject CurrentActivity(JNIEnv* env);

  JNIEnv* env = nullptr;
  jobject activity = nullptr;  // global reference
};

}  // namespace arena::testjvm
#endif
