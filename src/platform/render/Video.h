#pragma once
// The output the game draws into: a resizable landscape window with a vsync renderer, or a
// headless off-screen picture (a software renderer on an RGBA surface) for tests, scenario
// runs and screenshots. Both give the same SDL_Renderer, so drawing code never cares which.
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Sdl.h"

namespace arena {

/// Which renderer a window draws with. Auto takes the accelerated one where the GL driver is a
/// hardware one, and software where GL would be a software rasteriser or fails.
enum class RendererChoice { Auto, Software, Gpu };

/// Whether a GL_RENDERER string names a software rasteriser (llvmpipe, softpipe, SwiftShader).
bool IsSoftwareRasteriser(const char* glRenderer);

class Video {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  /// Whether a window can be opened here: a display server, or a virtual driver someone
  /// asked for by SDL_VIDEODRIVER. On false, `why` (if given) says why, so the app can fall
  /// back to headless; SDL's own silent fallback to "offscreen" counts as no display.
  /// With `keepOpen`, a true answer leaves the video subsystem (the display connection) up for
  /// the window that follows, which then opens no second connection; the caller quits it
  /// with SDL_QuitSubSystem(SDL_INIT_VIDEO) once the window is gone.
  static bool DisplayAvailable(std::string* why, bool keepOpen = false);

  /// Opens the game window ("Arena Brawl", 1280x720, resizable, landscape, hidden until the
  /// caller has given it its place and shows it) with the renderer `choice` asks for (see
  /// RendererChoice; Gpu falls back to software when there is no accelerated one). One info
  /// line says which renderer it took and why. Null with `why` on failure.
  static std::unique_ptr<Video> OpenWindow(std::string* why,
                                           RendererChoice choice = RendererChoice::Auto);
  /// Opens an off-screen picture of the given size; needs no video subsystem at all.
  static std::unique_ptr<Video> OpenHeadless(int width = kDefaultWidth,
                                             int height = kDefaultHeight);

  ~Video();
  Video(const Video&) = delete;
  Video& operator=(const Video&) = delete;

  /// The renderer every cache and Renderer2D is built on; owned here, outlives nothing.
  SDL_Renderer* Renderer() const { return renderer_; }
  /// Null when headless; the app uses it for window events and the title.
  SDL_Window* Window() const { return window_; }
  bool IsHeadless() const { return window_ == nullptr; }
  /// The surface the software renderer draws into (the off-screen picture, or the window's
  /// surface); null for an accelerated renderer. Written only between draws, after a flush.
  SDL_Surface* FrameSurface() const;
  /// Drawable size in pixels (differs from window points on high-density screens).
  SDL_Point OutputSize() const;

  /// Starts a frame: resets the viewport and clears to `clear` (unless `clearNow` is false:
  /// a painter whose first draw covers everything clears only when it must, with Clear).
  void BeginFrame(Color clear, bool clearNow = true);
  /// Fills the whole output with `colour`.
  void Clear(Color colour);
  /// Shows the frame (window) or keeps it readable (headless); call SavePng before this.
  void EndFrame();
  /// Writes the frame drawn so far to a PNG, whole or not at all; works in both modes.
  /// False (and one log line) when the read-back or the file write fails; given `whyNot`,
  /// a failed write is told there instead, for the caller's own line.
  bool SavePng(const std::string& path, std::string* whyNot = nullptr);

 private:
  Video() = default;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* target_ = nullptr;    // headless only: what the software renderer draws into
  SDL_Surface* readback_ = nullptr;  // reused by SavePng while the size stays the same
  bool ownsVideoSubsystem_ = false;
};

/// Converts a 0..1 colour channel to a byte, clamped, for SDL calls.
inline Uint8 ToByte(float c) {
  c = c < 0.f ? 0.f : (c > 1.f ? 1.f : c);
  return static_cast<Uint8>(c * 255.f + 0.5f);
}
inline SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

}  // namespace arena
