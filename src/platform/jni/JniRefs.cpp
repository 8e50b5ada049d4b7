#include "platform/jni/JniRefs.h"

#include "platform/core/Log.h"
#include "platform/core/Utf16.h"

namespace arena::jni {

bool TakeException(JNIEnv* env, std::string_view what) {
  if (!env->ExceptionCheck()) return false;
  LocalRef<jthrowable> thrown(env, env->ExceptionOccurred());
  env->ExceptionClear();
  // Throwable.toString() gives the class and the message; if even that fails
  // the line still says that something was thrown.
  std::string text = "a Java exception";
  LocalRef<jclass> cls(env, env->GetObjectClass(thrown.get()));
  jmethodID toString = env->GetMethodID(cls.get(), "toString", "()Ljava/lang/String;");
  if (toString) {
    LocalRef<jstring> s(env, static_cast<jstring>(env->CallObjectMethod(thrown.get(), toString)));
    if (!env->ExceptionCheck() && s) ReadString(env, s.get(), text, what);
  }
  env->ExceptionClear();
  Log::Warn(std::string(what) + ": " + text);
  return true;
}

jstring NewString(JNIEnv* env, std::string_view utf8, std::string_view what) {
  std::u16string wide;
  if (!utf16::FromUtf8(utf8, wide))
    Log::Warn(std::string(what) + ": text is not UTF-8; broken bytes sent as U+FFFD");
  jstring s =
      env->NewString(reinterpret_cast<const jchar*>(wide.data()), static_cast<jsize>(wide.size()));
  if (TakeException(env, what)) return nullptr;
  return s;
}

void ReadString(JNIEnv* env, jstring s, std::string& out, std::string_view what) {
  out.clear();
  if (!s) {
    Log::Warn(std::string(what) + ": null text taken as empty");
    return;
  }
  // GetStringRegion copies the UTF-16 units and needs no release, unlike
  // GetStringChars; GetStringUTFChars would give modified UTF-8.
  jsize n = env->GetStringLength(s);
  std::u16string wide(static_cast<size_t>(n), u'\0');
  env->GetStringRegion(s, 0, n, reinterpret_cast<jchar*>(wide.data()));
  if (!utf16::ToUtf8(wide, out))
    Log::Warn(std::string(what) + ": text holds an unpaired surrogate; read as U+FFFD");
}

}  // namespace arena::jni
