#pragma once
// The native side of org.arena.brawl.ArenaBridge: the one door through which
// the Java host's messages reach the game. Messages may come from any Java
// thread; they are copied into the inbox of the host that registered last and
// delivered by the game on its main thread between frames.
#include <jni.h>

#include <memory>

namespace arena {
class HostInbox;
}

namespace arena::jni {

/// Our bridge class's name as Java's class loaders want it.
inline constexpr const char* kBridgeClassName = "org.arena.brawl.ArenaBridge";

/// Loads one of the app's classes through the class loader of `activity`. On a
/// phone the game's main thread is a native thread, where FindClass sees only
/// the system's classes. A new local reference, or null (logged).
jclass FindAppClass(JNIEnv* env, jobject activity, const char* binaryName);

/// Registers ArenaBridge.sendMessage on `bridgeClass`. False (logged) when the
/// class lacks the method.
bool RegisterBridge(JNIEnv* env, jclass bridgeClass);

/// Where messages from Java go from now on; null drops them with a log line.
void RouteMessagesTo(std::shared_ptr<HostInbox> inbox);
/// Stops routing to `inbox` if it is still the one messages go to.
void StopRouting(const HostInbox* inbox);

}  // namespace arena::jni
