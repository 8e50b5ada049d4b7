// A headless frame of a given size with a painter drawing a scene into it, read back as
// pixels: the frame tests paint one scene with a reusing painter and with one that redraws
// all, and compare what the two show.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/Sdl.h"
#include "platform/render/ScenePainter.h"
#include "platform/render/Video.h"

namespace arena::test {

struct PaintedFrame {
  PaintedFrame(int width, int height, bool reuse)
      : w(width),
        video(Video::OpenHeadless(width, height)),
        pixels(static_cast<size_t>(width) * static_cast<size_t>(height)) {
    painter = std::make_unique<ScenePainter>(*video);
    painter->SetReuse(reuse);
  }

  const std::vector<Uint32>& Paint(Scene& scene) {
    painter->Paint(scene);
    SDL_RenderReadPixels(video->Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                         w * 4);
    video->EndFrame();
    return pixels;
  }

  int w;
  std::unique_ptr<Video> video;
  std::unique_ptr<ScenePainter> painter;
  std::vector<Uint32> pixels;
};

/// Where the reused frame first differs from the afresh one, said for a failure; empty when
/// every pixel is the same.
inline std::string FirstDifference(const std::vector<Uint32>& reused,
                                   const std::vector<Uint32>& afresh, int width) {
  for (size_t p = 0; p < reused.size() && p < afresh.size(); ++p)
    if (reused[p] != afresh[p]) {
      const size_t w = static_cast<size_t>(width);
      std::ostringstream out;
      out << "first difference at (" << p % w << ", " << p / w << "): " << std::hex << reused[p]
          << " reused, " << afresh[p] << " afresh";
      return out.str();
    }
  return reused.size() == afresh.size() ? std::string() : "frames of different sizes";
}

}  // namespace arena::test
