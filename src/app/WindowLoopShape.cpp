// The window's shape: the size and display it opens at (remembered from the last run and
// fitted to the display), and fullscreen both ways, also where no window manager runs.
#include <string>

#include "app/WindowLoop.h"
#include "app/WindowShape.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Settings.h"
#include "platform/render/Video.h"

namespace arena {
namespace {

/// The window's remembered shape, in the settings store beside the game's own keys.
constexpr const char* kKeyWindowWidth = "OptionWindowWidth";
constexpr const char* kKeyWindowHeight = "OptionWindowHeight";
constexpr const char* kKeyFullscreen = "OptionFullscreen";

}  // namespace

void WindowLoop::RestoreWindowState(bool forceFullscreen) {
  SDL_Window* win = video_->Window();
  // A page's canvas is the page's size, always: no remembered size, no smallest one.
  if (options_.followsPage) {
    SDL_ShowWindow(win);
    return;
  }
  const Settings& s = scene_.settings;
  const SDL_Point saved{s.GetInt(kKeyWindowWidth, 0), s.GetInt(kKeyWindowHeight, 0)};
  if ((s.HasKey(kKeyWindowWidth) || s.HasKey(kKeyWindowHeight)) &&
      !(saved.x > 0 && saved.y > 0 && saved.x <= kMaxPlausibleSide && saved.y <= kMaxPlausibleSide))
    Log::Warn(std::string("Settings: \"") + kKeyWindowWidth + "\" x \"" + kKeyWindowHeight +
              "\" hold " + std::to_string(saved.x) + " x " + std::to_string(saved.y) +
              ", not a window size; the window opens at its first size");
  // The display the window opens on is the one the pointer is on (where the player looks).
  int display = 0;
  SDL_Point mouse{};
  SDL_GetGlobalMouseState(&mouse.x, &mouse.y);
  for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
    SDL_Rect b;
    if (SDL_GetDisplayBounds(i, &b) == 0 && SDL_PointInRect(&mouse, &b)) display = i;
  }
  SDL_Rect bounds{}, usable{};
  SDL_GetDisplayBounds(display, &bounds);
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) usable = bounds;
  const WindowShape shape = FitWindow(bounds, usable, saved);
  SDL_SetWindowMinimumSize(win, shape.minimum.x, shape.minimum.y);
  SDL_SetWindowSize(win, shape.rect.w, shape.rect.h);
  SDL_SetWindowPosition(win, shape.rect.x, shape.rect.y);
  windowed_ = shape.rect;
  Log::Info("Video: window " + std::to_string(shape.rect.w) + "x" + std::to_string(shape.rect.h) +
            " at " + std::to_string(shape.rect.x) + "," + std::to_string(shape.rect.y) + " on a " +
            std::to_string(bounds.w) + "x" + std::to_string(bounds.h) + " display");
  if (forceFullscreen || s.GetInt(kKeyFullscreen, 0) == 1) SetFullscreen(true);
  SDL_ShowWindow(win);
}

void WindowLoop::RememberWindowState() {
  SDL_Window* win = video_->Window();
  if (!win || options_.followsPage) return;
  const Uint32 flags = SDL_GetWindowFlags(win);
  const bool full = flags & SDL_WINDOW_FULLSCREEN;
  scene_.settings.SetInt(kKeyFullscreen, full ? 1 : 0);
  // The windowed size is what comes back after fullscreen, so only that one is kept.
  if (!full && !(flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))) {
    int w = 0, h = 0;
    SDL_GetWindowSize(win, &w, &h);
    scene_.settings.SetInt(kKeyWindowWidth, w);
    scene_.settings.SetInt(kKeyWindowHeight, h);
  }
}

void WindowLoop::SetFullscreen(bool full) {
  SDL_Window* win = video_->Window();
  if (full) {
    SDL_GetWindowPosition(win, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(win, &windowed_.w, &windowed_.h);
    // Where no window manager runs (a bare X server), asking for fullscreen changes only
    // SDL's idea of the size, never the window's: the window itself is laid over the display
    // first, so the picture and the window agree either way.
    SDL_Rect b;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(win), &b) == 0) {
      SDL_SetWindowPosition(win, b.x, b.y);
      SDL_SetWindowSize(win, b.w, b.h);
    }
    if (SDL_SetWindowFullscreen(win, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
      Log::Warn(std::string("Video: fullscreen failed: ") + SDL_GetError());
  } else {
    SDL_SetWindowFullscreen(win, 0);
    // The same on the way back: the earlier size and place, set on the window itself.
    SDL_SetWindowSize(win, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(win, windowed_.x, windowed_.y);
  }
}

void WindowLoop::ToggleFullscreen() {
  SDL_Window* win = video_->Window();
  const bool full = SDL_GetWindowFlags(win) & SDL_WINDOW_FULLSCREEN;
  if (!full) RememberWindowState();  // the windowed size, before it changes
  SetFullscreen(!full);
  scene_.settings.SetInt(kKeyFullscreen, full ? 0 : 1);
  scene_.settings.Save();
  // The layout follows the size the window has now, read back from it; the size events that
  // follow keep it so.
  SyncSizes();
  int w = 0, h = 0;
  SDL_GetWindowSize(win, &w, &h);
  Log::Info(std::string("Video: ") + (full ? "windowed " : "fullscreen ") + std::to_string(w) +
            "x" + std::to_string(h) + ", drawing " +
            std::to_string(static_cast<int>(scene_.config().screenWidth)) + "x" +
            std::to_string(static_cast<int>(scene_.config().screenHeight)));
}

}  // namespace arena
