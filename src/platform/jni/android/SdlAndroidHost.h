#pragma once
// The host of the game on a phone: SDL's activity (our subclass of SDLActivity,
// which carries the channel SDK), reached through SDL's JNI environment. Built
// only for Android.
#include <memory>

#include "platform/host/Host.h"

namespace arena {

/// A JniHost on SDL's main thread and activity; its answers come through
/// org.arena.brawl.ArenaBridge. Null (logged) when SDL gives no JNI environment
/// or activity; the game then runs with no host.
std::unique_ptr<Host> MakeSdlAndroidHost();

}  // namespace arena
