#include "platform/host/HostSystem.h"

#include <algorithm>
#include <exception>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace arena {

HostSystem::HostSystem(Scene&) : host_(std::make_unique<NullHost>()) {}
HostSystem::~HostSystem() = default;

void HostSystem::SetHost(std::unique_ptr<Host> host) {
  host_ = host ? std::move(host) : std::make_unique<NullHost>();
}

namespace {
template <class F>
bool Guarded(std::string_view method, F&& call) {
  try {
    return call();
  } catch (const std::exception& e) {
    Log::Error("host call " + std::string(method) + " failed: " + e.what());
  } catch (...) {
    Log::Error("host call " + std::string(method) + " failed");
  }
  return false;
}
}  // namespace

bool HostSystem::Call(std::string_view method) {
  return Guarded(method, [&] { return host_->Call(method); });
}

bool HostSystem::Call(std::string_view method, std::string_view argument) {
  return Guarded(method, [&] { return host_->Call(method, argument); });
}

void HostSystem::Listen(Component& owner, Handler handler) {
  Unlisten(owner);
  listeners_.push_back({&owner, std::move(handler)});
}

void HostSystem::Unlisten(Component& owner) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                  [&](const Listener& l) { return l.owner == &owner; }),
                   listeners_.end());
}

void HostSystem::OnObjectRemoved(GameObject& object) {
  listeners_.erase(
      std::remove_if(listeners_.begin(), listeners_.end(),
                     [&](const Listener& l) { return &l.owner->gameObject() == &object; }),
      listeners_.end());
}

bool HostSystem::Deliver(const HostMessage& m) {
  for (size_t i = 0; i < listeners_.size(); ++i) {
    GameObject& o = listeners_[i].owner->gameObject();
    if (o.destroyed() || o.name != m.object) continue;
    // A copy: the handler may listen or unlisten and move the vector.
    Handler handler = listeners_[i].handler;
    try {
      handler(m.method, m.argument);
    } catch (const std::exception& e) {
      Log::Error("host message " + m.method + " to " + m.object + " failed: " + e.what());
    } catch (...) {
      Log::Error("host message " + m.method + " to " + m.object + " failed");
    }
    return true;
  }
  Log::Warn("host message " + m.method + " for " + m.object + ": no such object, dropped");
  return false;
}

void HostSystem::Run(Scene&) {
  try {
    host_->Poll();
  } catch (...) {
    Log::Error("host poll failed");
  }
  host_->inbox().TakeAll(batch_);
  for (const HostMessage& m : batch_) Deliver(m);
  if (size_t dropped = host_->inbox().TakeDropped())
    Log::Warn("host flooded the inbox: " + std::to_string(dropped) + " messages dropped");
}

}  // namespace arena
