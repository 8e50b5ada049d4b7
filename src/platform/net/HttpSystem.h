#pragma once
// The scene's HTTP client, polled once a frame so no request blocks a frame.
// Reach it through scene.System<HttpSystem>().client().
#include "platform/core/SceneSystem.h"
#include "platform/net/HttpClient.h"

namespace arena {

class HttpSystem : public SceneSystem {
 public:
  explicit HttpSystem(Scene&) {}
  FramePhase Phase() const override { return FramePhase::Input; }
  void Run(Scene&) override { client_.Poll(); }
  HttpClient& client() { return client_; }

 private:
  HttpClient client_;
};

}  // namespace arena
