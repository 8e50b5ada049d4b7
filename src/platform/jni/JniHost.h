#pragma once
// The host on a phone: the Android activity that carries the channel SDK,
// reached over JNI. Calls go out as Java method calls on the running activity;
// answers come back through ArenaBridge.sendMessage into this host's inbox.
//
// Each call looks everything up afresh (the activity, its class, the method):
// only the bridge class is kept, as a global reference, so that its native
// method stays registered. Every local reference a call makes is released
// before it returns: the game's main thread never returns to Java, so nothing
// would free them. A Java exception inside a call is logged and cleared.
#include <jni.h>

#include <functional>
#include <string_view>

#include "platform/host/Host.h"

namespace arena {

class JniHost : public Host {
 public:
  /// Gives a new local reference to the running activity (null when none runs);
  /// SDL_AndroidGetActivity on a phone. The host deletes the reference.
  using ActivityFn = std::function<jobject(JNIEnv*)>;

  /// `bridgeClass` is org.arena.brawl.ArenaBridge (see jni::FindAppClass). Its
  /// native method is registered and messages sent through it come to this
  /// host until it goes.
  JniHost(JavaVM* vm, jclass bridgeClass, ActivityFn activity);
  ~JniHost() override;

  bool Call(std::string_view method) override;
  bool Call(std::string_view method, std::string_view argument) override;

  /// False when the bridge could not be registered: calls still go out, but no
  /// answer can come back.
  bool listening() const { return bridge_ != nullptr; }

 private:
  bool Invoke(std::string_view method, const std::string_view* argument);
  /// The JNI environment of the calling thread, attaching it if Java does not
  /// know it yet; null (logged) when that fails.
  JNIEnv* Env();

  JavaVM* vm_;
  jclass bridge_ = nullptr;  // global reference
  ActivityFn activity_;
};

}  // namespace arena
