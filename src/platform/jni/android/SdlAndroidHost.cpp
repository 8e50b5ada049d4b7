#include "platform/jni/android/SdlAndroidHost.h"

#include <SDL2/SDL_system.h>

#include "platform/core/Log.h"
#include "platform/jni/JniBridge.h"
#include "platform/jni/JniHost.h"
#include "platform/jni/JniRefs.h"

namespace arena {

std::unique_ptr<Host> MakeSdlAndroidHost() {
  auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  JavaVM* vm = nullptr;
  if (!env || env->GetJavaVM(&vm) != JNI_OK) {
    Log::Warn("host: SDL gives no JNI environment; running without the channel SDK");
    return nullptr;
  }
  // SDL_AndroidGetActivity gives a new local reference each time: the host
  // deletes it after every call.
  auto activity = [](JNIEnv*) { return static_cast<jobject>(SDL_AndroidGetActivity()); };
  jni::LocalRef<jobject> current(env, activity(env));
  if (!current) {
    Log::Warn("host: SDL gives no activity; running without the channel SDK");
    return nullptr;
  }
  // Through the activity's class loader: on SDL's native main thread FindClass
  // would see only the system's classes.
  jni::LocalRef<jclass> bridge(env, jni::FindAppClass(env, current.get(), jni::kBridgeClassName));
  return std::make_unique<JniHost>(vm, bridge.get(), activity);
}

}  // namespace arena
