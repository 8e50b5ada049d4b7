#include "platform/jni/JniHost.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/jni/JniBridge.h"
#include "platform/jni/JniRefs.h"

namespace arena {

using jni::LocalRef;

namespace {

/// Java wants method names in modified UTF-8; ours are plain identifiers, and
/// anything else is refused rather than mangled into another name.
bool IsPlainName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '$';
    if (!ok) return false;
  }
  return true;
}

/// The NDK's jni.h takes JNIEnv** where the JDK's takes void**: this fits both.
struct EnvSlot {
  JNIEnv** env;
  operator JNIEnv**() const { return env; }
  operator void**() const { return reinterpret_cast<void**>(env); }
};

}  // namespace

JniHost::JniHost(JavaVM* vm, jclass bridgeClass, ActivityFn activity)
    : vm_(vm), activity_(std::move(activity)) {
  JNIEnv* env = Env();
  if (!env || !bridgeClass) {
    Log::Warn("host: no ArenaBridge class; answers from Java cannot arrive");
    return;
  }
  if (!jni::RegisterBridge(env, bridgeClass)) return;
  bridge_ = static_cast<jclass>(env->NewGlobalRef(bridgeClass));
  jni::RouteMessagesTo(inboxHandle());
}

JniHost::~JniHost() {
  jni::StopRouting(&inbox());
  if (!bridge_) return;
  if (JNIEnv* env = Env()) env->DeleteGlobalRef(bridge_);
}

bool JniHost::Call(std::string_view method) { return Invoke(method, nullptr); }

bool JniHost::Call(std::string_view method, std::string_view argument) {
  return Invoke(method, &argument);
}

bool JniHost::Invoke(std::string_view method, const std::string_view* argument) {
  const char* signature = argument ? "(Ljava/lang/String;)V" : "()V";
  std::string what = "host call " + std::string(method) + signature;
  if (!IsPlainName(method)) {
    Log::Warn(what + " skipped: not a Java method name");
    return false;
  }
  JNIEnv* env = Env();
  if (!env) return false;
  LocalRef<jobject> activity(env, activity_ ? activity_(env) : nullptr);
  if (jni::TakeException(env, what)) return false;
  if (!activity) {
    Log::Warn(what + " skipped: no running activity");
    return false;
  }
  LocalRef<jclass> cls(env, env->GetObjectClass(activity.get()));
  jmethodID id = env->GetMethodID(cls.get(), std::string(method).c_str(), signature);
  if (!id) {
    env->ExceptionClear();  // NoSuchMethodError: the host simply lacks it
    Log::Warn(what + " skipped: the activity has no such method");
    return false;
  }
  if (argument) {
    LocalRef<jstring> text(env, jni::NewString(env, *argument, what));
    if (!text) return false;
    env->CallVoidMethod(activity.get(), id, text.get());
  } else {
    env->CallVoidMethod(activity.get(), id);
  }
  return !jni::TakeException(env, what);
}

JNIEnv* JniHost::Env() {
  JNIEnv* env = nullptr;
  jint got = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  if (got == JNI_EDETACHED) {
    // The game's thread must be known to Java before it can call in. SDL attaches
    // its main thread itself; a daemon attachment never holds the VM open.
    got = vm_->AttachCurrentThreadAsDaemon(EnvSlot{&env}, nullptr);
  }
  if (got != JNI_OK || !env) {
    Log::Warn("host: no JNI environment on this thread (" + std::to_string(got) + ")");
    return nullptr;
  }
  return env;
}

}  // namespace arena
