#pragma once
// The scene's host (see Host.h for the threading contract). At the start of every frame,
// before any component runs, it lets the host advance and delivers the waiting messages
// to the components that listen under their object's name. Reach it through
// scene.System<HostSystem>(); it starts with a NullHost until the app installs one.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/SceneSystem.h"
#include "platform/host/Host.h"

namespace arena {

class Component;

class HostSystem : public SceneSystem {
 public:
  using Handler = std::function<void(const std::string& method, const std::string& argument)>;

  explicit HostSystem(Scene& scene);
  ~HostSystem() override;
  FramePhase Phase() const override { return FramePhase::Input; }
  int Order() const override { return -100; }  // before pointer routing: between frames
  void Run(Scene& scene) override;
  void OnObjectRemoved(GameObject& object) override;

  void SetHost(std::unique_ptr<Host> host);
  Host& host() { return *host_; }

  /// Calls the host; a host that throws counts as a failed call (logged), never as a
  /// stopped frame.
  bool Call(std::string_view method);
  bool Call(std::string_view method, std::string_view argument);

  /// `owner` receives the messages addressed to its object's name (looked up at delivery,
  /// so a renamed object hears its new name) until Unlisten or its object's removal.
  void Listen(Component& owner, Handler handler);
  void Unlisten(Component& owner);

  /// Delivers one message now; main thread, between frames. True when a listener of that
  /// object name took it. The first listener of the name in listening order takes it.
  bool Deliver(const HostMessage& message);

 private:
  struct Listener {
    Component* owner;
    Handler handler;
  };
  std::unique_ptr<Host> host_;
  std::vector<Listener> listeners_;
  std::vector<HostMessage> batch_;  // reused every frame
};

}  // namespace arena
