#include "platform/render/Video.h"

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/Sdl.h"
#include "platform/render/Capture.h"

namespace arena {

namespace {

/// Auto's first look, without loading any GL: a GPU driver shows a DRI render node, and
/// LIBGL_ALWAYS_SOFTWARE asks for software whatever there is.
bool GpuDriverLikely(std::string* why) {
#if defined(__linux__) && !defined(__ANDROID__)
  if (const char* soft = SDL_getenv("LIBGL_ALWAYS_SOFTWARE"); soft && *soft && *soft != '0') {
    *why = "LIBGL_ALWAYS_SOFTWARE is set";
    return false;
  }
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  *why = "no GPU render node in /dev/dri";
  return false;
#else
  (void)why;
  return true;
#endif
}

/// GL_RENDERER of the renderer's context; "" when it is not a GL renderer.
std::string GlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
      SDL_strncmp(info.name, "opengl", 6) != 0)
    return "";
  using GetString = const unsigned char* (*)(unsigned int);
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = get ? get(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace

bool IsSoftwareRasteriser(const char* glRenderer) {
  if (!glRenderer) return false;
  for (const char* soft : {"llvmpipe", "softpipe", "swiftshader", "software rasterizer"})
    if (SDL_strcasestr(glRenderer, soft)) return true;
  return false;
}

bool Video::DisplayAvailable(std::string* why, bool keepOpen) {
  // SDL counts subsystem users, so probing and quitting leaves any open window alone.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (why) *why = SDL_GetError();
    return false;
  }
  // With no display SDL 2.26 quietly settles on its "offscreen" driver; that is no screen
  // unless someone asked for it (SDL_VIDEODRIVER=offscreen or dummy, as the tests do).
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  bool virtualDriver =
      driver && (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0);
  bool requested = asked && driver && SDL_strcasestr(asked, driver) != nullptr;
  std::string name = driver ? driver : "?";
  const bool ok = !virtualDriver || requested;
  if (!ok || !keepOpen) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (!ok && why) *why = "no display: SDL fell back to its '" + name + "' video driver";
  return ok;
}

std::unique_ptr<Video> Video::OpenWindow(std::string* why, RendererChoice choice) {
  auto fail = [why](const char* what) {
    if (why) *why = std::string(what) + ": " + SDL_GetError();
    return nullptr;
  };
  // Phones and tablets: keep the arena landscape whichever way the device is turned.
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  std::string reason = "asked for";
  bool tryGpu = choice == RendererChoice::Gpu;
  if (choice == RendererChoice::Auto) tryGpu = GpuDriverLikely(&reason);
  // Without this SDL presents the software renderer's surface through a GL texture,
  // which loads a whole GL stack for nothing.
  if (!tryGpu) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A display server that has just started (a virtual one under load) may turn the second
  // connection of a run away for a moment: try again briefly before giving up.
  int tries = 0;
  while (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (++tries == 5) return fail("video");
    SDL_Delay(200);
  }

  std::unique_ptr<Video> v(new Video);
  v->ownsVideoSubsystem_ = true;
  // Hidden until the app has fitted it to its display: a first frame at the default size
  // would show it cut off on a small screen.
  v->window_ = SDL_CreateWindow(
      "Arena Brawl", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDefaultWidth, kDefaultHeight,
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!v->window_) return fail("window");
  if (tryGpu) {
    v->renderer_ =
        SDL_CreateRenderer(v->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!v->renderer_) {
      reason = std::string("no accelerated renderer: ") + SDL_GetError();
      if (choice == RendererChoice::Gpu) Log::Warn("Video: " + reason + ", using software");
    } else if (const std::string gl = GlRendererName(v->renderer_);
               choice == RendererChoice::Auto && IsSoftwareRasteriser(gl.c_str())) {
      // GL drawn by the CPU costs more than our own software path, and far more memory.
      reason = "GL is " + gl + ", a software rasteriser";
      SDL_DestroyRenderer(v->renderer_);
      v->renderer_ = nullptr;
    } else {
      reason = gl.empty() ? std::string("accelerated") : "GL is " + gl;
    }
    if (!v->renderer_) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  if (!v->renderer_) v->renderer_ = SDL_CreateRenderer(v->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!v->renderer_) return fail("renderer");
  SDL_SetRenderDrawBlendMode(v->renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(v->renderer_, &info);
  SDL_Point size = v->OutputSize();
  Log::Info(std::string("Video: window renderer ") + (info.name ? info.name : "?") + " " +
            std::to_string(size.x) + "x" + std::to_string(size.y) + " (" +
            (choice == RendererChoice::Auto ? "auto: " : "") + reason + ")");
  return v;
}

std::unique_ptr<Video> Video::OpenHeadless(int width, int height) {
  if (std::string why; !OpenSdl(&why)) {
    Log::Error("Video: nothing to draw with: " + why);
    return nullptr;
  }
  std::unique_ptr<Video> v(new Video);
  // xRGB8888, the format an X11 window's surface has, so the off-screen picture (and every
  // benchmark drawn into it) costs what the window does. Its colours are those an ARGB picture
  // would get: blends onto the frame never read the frame's alpha.
  v->target_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
  if (!v->target_) {
    Log::Error(std::string("Video: off-screen surface failed: ") + SDL_GetError());
    return nullptr;
  }
  v->renderer_ = SDL_CreateSoftwareRenderer(v->target_);
  if (!v->renderer_) {
    Log::Error(std::string("Video: software renderer failed: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(v->renderer_, SDL_BLENDMODE_BLEND);
  return v;
}

Video::~Video() {
  if (readback_) SDL_FreeSurface(readback_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (target_) SDL_FreeSurface(target_);
  if (window_) SDL_DestroyWindow(window_);
  if (ownsVideoSubsystem_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SDL_Surface* Video::FrameSurface() const {
  if (target_) return target_;
  if (!window_ || !renderer_) return nullptr;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name ||
      SDL_strcmp(info.name, "software") != 0)
    return nullptr;
  // SDL's software renderer draws into exactly this surface (and fetches it again itself after
  // a resize).
  return SDL_GetWindowSurface(window_);
}

SDL_Point Video::OutputSize() const {
  SDL_Point p{0, 0};
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &p.x, &p.y);
  return p;
}

void Video::BeginFrame(Color clear, bool clearNow) {
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (clearNow) Clear(clear);
}

void Video::Clear(Color clear) {
  SDL_Color c = ToSdl(clear);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Video::EndFrame() {
  // The software renderer on a surface needs a present to flush its queued commands too.
  SDL_RenderPresent(renderer_);
}

bool Video::SavePng(const std::string& path, std::string* whyNot) {
  SDL_Point size = OutputSize();
  if (size.x <= 0 || size.y <= 0) {
    Log::Error("Video: nothing to save, output is empty");
    return false;
  }
  if (!readback_ || readback_->w != size.x || readback_->h != size.y) {
    if (readback_) SDL_FreeSurface(readback_);
    readback_ = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32);
    if (!readback_) {
      Log::Error(std::string("Video: read-back surface failed: ") + SDL_GetError());
      return false;
    }
  }
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, readback_->pixels,
                           readback_->pitch) != 0) {
    Log::Error(std::string("Video: read-back failed: ") + SDL_GetError());
    return false;
  }
  // Screenshots are pictures of the screen: make them opaque whatever the clear alpha was.
  auto* px = static_cast<Uint8*>(readback_->pixels);
  for (int y = 0; y < size.y; ++y) {
    Uint8* row = px + y * readback_->pitch;
    for (int x = 0; x < size.x; ++x) row[x * 4 + 3] = 255;
  }
  std::string why;
  if (!WritePng(readback_, path, why)) {
    if (whyNot) {
      *whyNot = why;
    } else {
      Log::Error("Video: cannot write " + path + ": " + why);
    }
    return false;
  }
  return true;
}

}  // namespace arena
