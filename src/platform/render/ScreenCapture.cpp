#include "platform/render/ScreenCapture.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/ScenePainter.h"
#include "platform/render/Video.h"

namespace arena {

ScreenCapture::ScreenCapture(Scene&) {}
ScreenCapture::~ScreenCapture() = default;

void ScreenCapture::Request(std::string path, std::function<void(bool)> done) {
  pending_.push_back({std::move(path), std::move(done)});
}

void ScreenCapture::WriteAll(const Writer& write) {
  if (pending_.empty()) return;
  // A requester told of its shot may ask for the next one at once; that waits for a frame.
  writing_.swap(pending_);
  for (auto& p : writing_) {
    const bool ok = write && write(p.path);
    if (!ok) Log::Warn("Screen capture: could not write " + p.path);
    if (p.done) p.done(ok);
  }
  writing_.clear();
}

void ScreenCapture::Run(Scene& scene) {
  if (window_ || pending_.empty()) return;
  const auto& c = scene.config();
  const int w = static_cast<int>(std::lround(c.screenWidth));
  const int h = static_cast<int>(std::lround(c.screenHeight));
  SDL_Point size = video_ ? video_->OutputSize() : SDL_Point{0, 0};
  if (!video_ || size.x != w || size.y != h) {
    painter_.reset();
    video_ = Video::OpenHeadless(w, h);
    if (video_) painter_ = std::make_unique<ScenePainter>(*video_);
  }
  if (!painter_) return WriteAll(nullptr);
  painter_->Paint(scene);
  WriteAll([this](const std::string& path) { return video_->SavePng(path); });
}

}  // namespace arena
