#pragma once
// The platform's screen capture: a component asks for a PNG of the frame being made and is
// told later whether it was written. In the window the loop writes the requests right after
// it has drawn the frame; headless (no one draws) the frame is drawn off-screen at the end
// of the scene's frame, at the scene's screen size.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneSystem.h"

namespace arena {

class ScenePainter;
class Video;

class ScreenCapture : public SceneSystem {
 public:
  using Writer = std::function<bool(const std::string& path)>;

  explicit ScreenCapture(Scene& scene);
  ~ScreenCapture() override;

  FramePhase Phase() const override { return FramePhase::Late; }
  /// After every other late system: the frame is as complete as it gets before drawing.
  int Order() const override { return 1000; }

  /// A PNG of this frame at `path`; `done(ok)` runs once it has been written or has failed.
  void Request(std::string path, std::function<void(bool ok)> done = {});
  /// The window draws its own frames and writes the requests after drawing (WriteAll).
  void SetPresentedByWindow(bool window) { window_ = window; }
  /// Writes every waiting request with `write`, and tells each requester how it went.
  void WriteAll(const Writer& write);
  size_t pending() const { return pending_.size(); }

  void Run(Scene& scene) override;

 private:
  struct Pending {
    std::string path;
    std::function<void(bool)> done;
  };
  bool window_ = false;
  std::vector<Pending> pending_;
  std::vector<Pending> writing_;
  // Off-screen picture and painter, made on the first headless capture.
  std::unique_ptr<Video> video_;
  std::unique_ptr<ScenePainter> painter_;
};

}  // namespace arena
