#include "platform/jni/JniBridge.h"

#include <mutex>
#include <string>

#include "platform/core/Log.h"
#include "platform/host/HostInbox.h"
#include "platform/jni/JniRefs.h"

namespace arena::jni {
namespace {

std::mutex routeMutex;
std::shared_ptr<HostInbox> route;

std::shared_ptr<HostInbox> CurrentRoute() {
  std::lock_guard<std::mutex> lock(routeMutex);
  return route;
}

// Runs on whatever Java thread the SDK answers from. Everything is copied
// before it is queued: Java's strings are gone when this returns.
void JNICALL SendMessage(JNIEnv* env, jclass, jstring object, jstring method, jstring argument) {
  std::string o, m, a;
  ReadString(env, object, o, "host message object name");
  ReadString(env, method, m, "host message method");
  if (o.empty() || m.empty()) {
    Log::Warn("host message without an object or method name dropped");
    return;
  }
  ReadString(env, argument, a, "host message " + o + "." + m + " argument");
  std::shared_ptr<HostInbox> inbox = CurrentRoute();
  if (!inbox) {
    Log::Warn("host message " + o + "." + m + " dropped: the game is not running");
    return;
  }
  inbox->Post(std::move(o), std::move(m), std::move(a));
}

}  // namespace

jclass FindAppClass(JNIEnv* env, jobject activity, const char* binaryName) {
  std::string what = std::string("loading ") + binaryName;
  // activity.getClass().getClassLoader().loadClass(binaryName)
  LocalRef<jclass> activityClass(env, env->GetObjectClass(activity));
  LocalRef<jclass> classClass(env, env->GetObjectClass(activityClass.get()));
  jmethodID getClassLoader =
      env->GetMethodID(classClass.get(), "getClassLoader", "()Ljava/lang/ClassLoader;");
  if (TakeException(env, what) || !getClassLoader) return nullptr;
  LocalRef<jobject> loader(env, env->CallObjectMethod(activityClass.get(), getClassLoader));
  if (TakeException(env, what) || !loader) return nullptr;
  LocalRef<jclass> loaderClass(env, env->GetObjectClass(loader.get()));
  jmethodID loadClass =
      env->GetMethodID(loaderClass.get(), "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
  if (TakeException(env, what) || !loadClass) return nullptr;
  LocalRef<jstring> name(env, NewString(env, binaryName, what));
  if (!name) return nullptr;
  auto cls = static_cast<jclass>(env->CallObjectMethod(loader.get(), loadClass, name.get()));
  if (TakeException(env, what)) return nullptr;
  return cls;
}

bool RegisterBridge(JNIEnv* env, jclass bridgeClass) {
  static const JNINativeMethod methods[] = {
      {const_cast<char*>("sendMessage"),
       const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
       reinterpret_cast<void*>(&SendMessage)},
  };
  if (env->RegisterNatives(bridgeClass, methods, 1) == JNI_OK) return true;
  TakeException(env, "registering ArenaBridge.sendMessage");
  return false;
}

void RouteMessagesTo(std::shared_ptr<HostInbox> inbox) {
  std::lock_guard<std::mutex> lock(routeMutex);
  route = std::move(inbox);
}

void StopRouting(const HostInbox* inbox) {
  std::lock_guard<std::mutex> lock(routeMutex);
  if (route.get() == inbox) route.reset();
}

}  // namespace arena::jni
