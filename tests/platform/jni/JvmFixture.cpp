#include "platform/jni/JvmFixture.h"

#if ARENA_HAVE_JVM
#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "platform/core/Log.h"

namespace arena::testjvm {
namespace {

std::mutex outputMutex;
std::string output;

// The VM's printing goes through this instead of standard output.
jint JNICALL CaptureVmOutput(FILE*, const char* format, va_list args) {
  char buffer[4096];
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  std::lock_guard<std::mutex> lock(outputMutex);
  output.append(buffer, n < 0 ? 0 : std::min<size_t>(n, sizeof buffer - 1));
  return n;
}

JavaVM* StartVm() {
  std::string classPath = std::string("-Djava.class.path=") + ARENA_JAVA_CLASSES;
  JavaVMOption options[] = {
      {const_cast<char*>(classPath.c_str()), nullptr},
      {const_cast<char*>("-Xcheck:jni"), nullptr},
      {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&CaptureVmOutput)},
      // Leave the process's signals (Ctrl-C, ctest's time-outs) to the test runner.
      {const_cast<char*>("-Xrs"), nullptr},
      {const_cast<char*>("-XX:-UsePerfData"), nullptr},
      {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
      {const_cast<char*>("-XX:TieredStopAtLevel=1"), nullptr},
      {const_cast<char*>("-Xmx64m"), nullptr},
  };
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = static_cast<jint>(std::size(options));
  args.options = options;
  args.ignoreUnrecognized = JNI_FALSE;
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  jint rc = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
  if (rc != JNI_OK) {
    ADD_FAILURE() << "JNI_CreateJavaVM failed: " << rc;
    return nullptr;
  }
  return vm;
}

jclass GlobalClass(const char* name) {
  JNIEnv* env = Env();
  jclass local = env->FindClass(name);
  if (!local) {
    env->ExceptionDescribe();
    env->ExceptionClear();
    ADD_FAILURE() << "class not found: " << name << " (class path " << ARENA_JAVA_CLASSES << ")";
    return nullptr;
  }
  auto global = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
  return global;
}

jmethodID Method(jclass cls, const char* name, const char* sig) {
  jmethodID id = Env()->GetMethodID(cls, name, sig);
  EXPECT_NE(id, nullptr) << name << sig;
  return id;
}

/// After every call into Java: a test helper must not leave an exception
/// unchecked either, or -Xcheck:jni would blame the code under test.
void Checked(JNIEnv* env) {
  if (!env->ExceptionCheck()) return;
  env->ExceptionDescribe();
  env->ExceptionClear();
  ADD_FAILURE() << "the test activity threw";
}

std::string Ascii(JNIEnv* env, jstring s) {
  if (!s) return "null";
  const char* chars = env->GetStringUTFChars(s, nullptr);
  std::string out = chars ? chars : "";
  if (chars) env->ReleaseStringUTFChars(s, chars);
  return out;
}

}  // namespace

JavaVM* Vm() {
  static JavaVM* vm = StartVm();
  return vm;
}

JNIEnv* Env() {
  JNIEnv* env = nullptr;
  if (Vm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8) == JNI_EDETACHED)
    Vm()->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
  return env;
}

std::string TakeVmOutput() {
  std::lock_guard<std::mutex> lock(outputMutex);
  std::string out;
  out.swap(output);
  return out;
}

void ExpectVmSilent(const char* when) {
  std::string out = TakeVmOutput();
  EXPECT_TRUE(out.empty()) << when << ", the VM printed " << out.size() << " bytes:\n"
                           << out.substr(0, 1200);
}

jclass ActivityClass() {
  static jclass cls = GlobalClass("org/arena/brawl/testhost/TestActivity");
  return cls;
}

jclass BridgeClass() {
  static jclass cls = GlobalClass("org/arena/brawl/ArenaBridge");
  return cls;
}

std::vector<std::string> TakeCalls(jobject activity) {
  JNIEnv* env = Env();
  auto array = static_cast<jobjectArray>(env->CallObjectMethod(
      activity, Method(ActivityClass(), "takeCalls", "()[Ljava/lang/String;")));
  Checked(env);
  std::vector<std::string> out;
  for (jsize i = 0; i < env->GetArrayLength(array); ++i) {
    auto s = static_cast<jstring>(env->GetObjectArrayElement(array, i));
    // Modified UTF-8 is fine here: the tests compare these with plain literals
    // and check any other text through CodePointsOf.
    out.push_back(Ascii(env, s));
    env->DeleteLocalRef(s);
  }
  env->DeleteLocalRef(array);
  return out;
}

std::string CodePointsOf(jobject activity, int call) {
  JNIEnv* env = Env();
  auto s = static_cast<jstring>(env->CallObjectMethod(
      activity, Method(ActivityClass(), "codePointsOf", "(I)Ljava/lang/String;"), call));
  Checked(env);
  std::string out = Ascii(env, s);
  env->DeleteLocalRef(s);
  return out;
}

void SetField(jobject activity, const char* field, const std::string& ascii) {
  JNIEnv* env = Env();
  jfieldID id = env->GetFieldID(ActivityClass(), field, "Ljava/lang/String;");
  ASSERT_NE(id, nullptr) << field;
  jstring s = env->NewStringUTF(ascii.c_str());
  env->SetObjectField(activity, id, s);
  env->DeleteLocalRef(s);
}

bool AwaitAnswers(jobject activity) {
  JNIEnv* env = Env();
  jboolean done = env->CallBooleanMethod(activity, Method(ActivityClass(), "awaitAnswers", "(J)Z"),
                                         jlong{5000});
  Checked(env);
  return done;
}

jstring JavaText(const std::vector<jint>& codePoints) {
  JNIEnv* env = Env();
  jintArray array = env->NewIntArray(static_cast<jsize>(codePoints.size()));
  env->SetIntArrayRegion(array, 0, static_cast<jsize>(codePoints.size()), codePoints.data());
  jmethodID make =
      env->GetStaticMethodID(ActivityClass(), "fromCodePoints", "([I)Ljava/lang/String;");
  auto s = static_cast<jstring>(env->CallStaticObjectMethod(ActivityClass(), make, array));
  Checked(env);
  env->DeleteLocalRef(array);
  return s;
}

void JvmTest::SetUp() {
  Log::SetEcho(false);
  Log::Clear();
  ASSERT_NE(Vm(), nullptr);
  env = Env();
  ASSERT_NE(ActivityClass(), nullptr);
  ExpectVmSilent("before the test");
  jmethodID start =
      env->GetStaticMethodID(ActivityClass(), "start", "()Lorg/arena/brawl/testhost/TestActivity;");
  jobject local = env->CallStaticObjectMethod(ActivityClass(), start);
  Checked(env);
  activity = env->NewGlobalRef(local);
  env->DeleteLocalRef(local);
}

void JvmTest::TearDown() {
  if (!env) return;
  EXPECT_FALSE(env->ExceptionCheck()) << "a Java exception was left pending";
  env->ExceptionClear();
  // The scene's first frame asks the channel things too, and those answers come from threads
  // no test waits for; none may outlive its test and run on into the process's exit.
  if (activity) {
    EXPECT_TRUE(AwaitAnswers(activity)) << "an SDK thread was still answering";
  }
  jmethodID stop = env->GetStaticMethodID(ActivityClass(), "stop", "()V");
  env->CallStaticVoidMethod(ActivityClass(), stop);
  Checked(env);
  if (activity) env->DeleteGlobalRef(activity);
  ExpectVmSilent("during the test (-Xcheck:jni warns this way)");
}

jobject JvmTest::CurrentActivity(JNIEnv* env) {
  jmethodID current = env->GetStaticMethodID(ActivityClass(), "current",
                                             "()Lorg/arena/brawl/testhost/TestActivity;");
  return env->CallStaticObjectMethod(ActivityClass(), current);
}

}  // namespace arena::testjvm
#endif
