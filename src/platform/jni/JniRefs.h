#pragma once
// Small helpers for JNI code that runs on threads which never return to Java
// (the game's main thread): local references there are freed only by hand, so
// each one lives in a LocalRef, and a pending Java exception is taken and logged
// before the next JNI call.
#include <jni.h>

#include <string>
#include <string_view>

namespace arena::jni {

/// Owns one local reference and deletes it when it goes.
template <class T = jobject>
class LocalRef {
 public:
  LocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
  ~LocalRef() {
    if (ref_) env_->DeleteLocalRef(ref_);
  }
  LocalRef(const LocalRef&) = delete;
  LocalRef& operator=(const LocalRef&) = delete;
  T get() const { return ref_; }
  explicit operator bool() const { return ref_ != nullptr; }

 private:
  JNIEnv* env_;
  T ref_;
};

/// When a Java exception is pending: clears it, logs "`what`: <the exception>"
/// as a warning and returns true. The exception never reaches the game.
bool TakeException(JNIEnv* env, std::string_view what);

/// A new Java string (a local reference) from our UTF-8, through UTF-16. Broken
/// bytes become U+FFFD with one log line naming `what`. Null only when Java is
/// out of memory (the exception is taken and logged).
jstring NewString(JNIEnv* env, std::string_view utf8, std::string_view what);

/// Reads a Java string as UTF-8 into `out`. A null string reads as empty text,
/// an unpaired surrogate as U+FFFD, each with one log line naming `what`.
void ReadString(JNIEnv* env, jstring s, std::string& out, std::string_view what);

}  // namespace arena::jni
