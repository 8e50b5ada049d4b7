#include "app/WindowLoop.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>

#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/AppEvents.h"
#include "platform/core/FramePacing.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Settings.h"
#include "platform/render/Capture.h"
#include "platform/render/ScenePainter.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Video.h"
#include "platform/ui/UiInput.h"

namespace arena {
namespace {

/// The longest frame the scene is told about: a stall must not throw fighters across the arena.
constexpr double kMaxFrameSeconds = 0.1;
/// What the first frame counts, before there is a previous one to measure from.
constexpr double kFirstFrameSeconds = 1.0 / 60.0;
/// The player counts as busy for this long after their last event.
constexpr Uint64 kIdleAfterMs = 500;

/// The window's remembered shape, in the settings store beside the game's own keys.
constexpr const char* kKeyWindowWidth = "OptionWindowWidth";
constexpr const char* kKeyWindowHeight = "OptionWindowHeight";
constexpr const char* kKeyFullscreen = "OptionFullscreen";

/// A Linux desktop shows windows through X11 or Wayland; with neither named there is no
/// display. Asking SDL anyway makes libwayland print its own complaint to stderr, and the
/// player should see one line from us, not two.
bool NoDesktopSession(std::string* why) {
#if defined(__linux__) && !defined(__ANDROID__)
  if (std::getenv("SDL_VIDEODRIVER")) return false;
  const bool x11 = std::getenv("DISPLAY"), wayland = std::getenv("WAYLAND_DISPLAY");
  // Only the session that is named: probing Wayland on an X desktop (or one whose X server
  // is gone) makes libwayland print a line of its own about XDG_RUNTIME_DIR.
  if (x11 != wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 ? "x11" : "wayland");
  if (x11 || wayland) return false;
  *why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
  return true;
#else
  (void)why;
  return false;
#endif
}

}  // namespace

WindowLoop::WindowLoop(Scene& scene, const WindowOptions& options)
    : scene_(scene), options_(options), input_(scene) {}

std::unique_ptr<WindowLoop> WindowLoop::Open(Scene& scene, const WindowOptions& options,
                                             std::string* why) {
  std::unique_ptr<WindowLoop> loop(new WindowLoop(scene, options));
  loop->video_ = Video::OpenWindow(why, options.gpu);
  if (!loop->video_) return nullptr;
  loop->painter_ = std::make_unique<ScenePainter>(*loop->video_);
  loop->audio_ = AudioPlayer::Open(true);
  WindowLoop* self = loop.get();
  AudioSource::backend = [self](const AudioClip& clip, float volume) {
    self->audio_->PlayOneShot(self->ClipFor(clip), volume);
  };
  AudioSource::musicBackend = [self](const AudioClip* clip, float volume) {
    if (!clip || volume <= 0.f) return self->audio_->StopMusic();
    self->audio_->SetMusicVolume(volume);
    if (self->audio_->MusicPath() != clip->file.string())
      self->audio_->PlayMusic(clip->file.string(), true);
  };
  // Pads plugged in before the start arrive as "added" events like later ones.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
    loop->padSubsystem_ = true;
  else
    Log::Warn(std::string("Gamepad: no game controller support: ") + SDL_GetError());
  loop->RestoreWindowState(options.fullscreen);
  // Desktop SDL starts with text input on; a phone would raise its keyboard. Only while a
  // field is edited.
  SDL_StopTextInput();
  loop->SyncSizes();
  // Shots asked for by the game are written from the frames this window draws.
  scene.System<ScreenCapture>().SetPresentedByWindow(true);
  return loop;
}

WindowLoop::~WindowLoop() {
  if (video_) {
    RememberWindowState();
    scene_.settings.Save();
  }
  AudioSource::backend = nullptr;  // the player goes with this loop
  AudioSource::musicBackend = nullptr;
  if (textInput_) SDL_StopTextInput();
  if (padSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void WindowLoop::RestoreWindowState(bool forceFullscreen) {
  const Settings& s = scene_.settings;
  const int w = s.GetInt(kKeyWindowWidth, 0), h = s.GetInt(kKeyWindowHeight, 0);
  // The smallest window every widget still fits (the canvas never shrinks below its design).
  SDL_SetWindowMinimumSize(video_->Window(), 640, 360);
  // Only a plausible size: a damaged value must not open a window of a single pixel.
  if (w >= 640 && h >= 360 && w <= 16384 && h <= 16384) {
    SDL_SetWindowSize(video_->Window(), w, h);
    // Centred at its remembered size, not at the default size's place (off a screen's edge).
    SDL_SetWindowPosition(video_->Window(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  if (forceFullscreen || s.GetInt(kKeyFullscreen, 0) == 1)
    SDL_SetWindowFullscreen(video_->Window(), SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void WindowLoop::RememberWindowState() {
  SDL_Window* win = video_->Window();
  if (!win) return;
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

void WindowLoop::ToggleFullscreen() {
  SDL_Window* win = video_->Window();
  const bool full = SDL_GetWindowFlags(win) & SDL_WINDOW_FULLSCREEN;
  if (!full) RememberWindowState();  // the windowed size, before it changes
  if (SDL_SetWindowFullscreen(win, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    Log::Warn(std::string("Video: fullscreen failed: ") + SDL_GetError());
  scene_.settings.SetInt(kKeyFullscreen, full ? 0 : 1);
  scene_.settings.Save();
  SyncSizes();
}

bool WindowLoop::Idle() const {
  // A run of a set number of frames (QA under Xvfb) draws every one of them.
  if (scene_.time.timeScale > 0.f || textInput_ || options_.maxFrames >= 0) return false;
  auto* ui = scene_.FindSystem<UiInput>();
  if (ui && ui->HeldFingers() > 0) return false;
  return SDL_GetTicks64() - lastEventMs_ >= kIdleAfterMs;
}

Uint32 WindowLoop::FrameBudgetMs() const {
  if (Idle()) return kStillFrameMs;
  const int fps = std::clamp(scene_.System<FramePacing>().maxFps, 10, 240);
  return static_cast<Uint32>(1000 / fps);
}

int WindowLoop::ClipFor(const AudioClip& clip) {
  auto it = clips_.find(&clip);
  if (it != clips_.end()) return it->second;
  ClipId id = audio_->Load(clip.file.string());
  clips_.emplace(&clip, id);
  return id;
}

void WindowLoop::SyncSizes() {
  SDL_Point out = video_->OutputSize();
  int w = 0, h = 0;
  SDL_GetWindowSize(video_->Window(), &w, &h);
  if (out.x > 0 && out.y > 0)
    scene_.SetScreenSize(static_cast<float>(out.x), static_cast<float>(out.y));
  input_.SetWindowPoints(w, h);
}

void WindowLoop::SyncTextInput() {
  auto* ui = scene_.FindSystem<UiInput>();
  bool want = ui && ui->WantsTextInput();
  if (want == textInput_) return;
  textInput_ = want;
  if (want)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

bool WindowLoop::Frame() {
  bool quit = false;
  SDL_Event e;
  const Uint64 nowMs = SDL_GetTicks64();
  while (SDL_PollEvent(&e)) {
    // A mouse passing over a still screen changes nothing on it (nothing lights up on hover).
    const bool hover = e.type == SDL_MOUSEMOTION && e.motion.state == 0;
    if (!hover) {
      lastEventMs_ = nowMs;
      drawDue_ = true;
    }
    switch (input_.Handle(e)) {
      case WindowInput::Action::ToggleFullscreen:
        ToggleFullscreen();
        break;
      case WindowInput::Action::LeftForeground:
        RememberWindowState();
        // Saves the store and pauses a running match (GamePause listens).
        scene_.System<AppEvents>().Raise(AppEvent::FocusLost);
        break;
      case WindowInput::Action::Quit:
        quit = true;
        break;
      case WindowInput::Action::Resized:
        SyncSizes();
        break;
      case WindowInput::Action::Screenshot:
        screenshotDue_ = true;
        break;
      case WindowInput::Action::None:
        break;
    }
  }
  if (quit) return false;

  const Uint64 now = SDL_GetPerformanceCounter();
  double dt = lastCounter_ ? static_cast<double>(now - lastCounter_) /
                                 static_cast<double>(SDL_GetPerformanceFrequency())
                           : kFirstFrameSeconds;
  lastCounter_ = now;
  dt = std::clamp(dt, 0.0, kMaxFrameSeconds);
  try {
    scene_.Tick(static_cast<float>(dt));
    SyncTextInput();
    // A minimised window shows nothing. A still screen is not drawn again until something
    // changes (or now and then, for what changes on its own): the same picture stays up.
    const bool still =
        Idle() && !drawDue_ && !screenshotDue_ && SDL_GetTicks64() - lastDrawnMs_ < kStillRedrawMs;
    if (!still && !(SDL_GetWindowFlags(video_->Window()) & SDL_WINDOW_MINIMIZED)) {
      painter_->Paint(scene_);
      if (auto* capture = scene_.FindSystem<ScreenCapture>())
        capture->WriteAll([this](const std::string& path) { return video_->SavePng(path); });
      if (screenshotDue_) TakeNumberedScreenshot();
      video_->EndFrame();
      // Start-up is measured to this line (scripts/window-cost.py).
      if (++framesDrawn_ == 1) Log::Info("Window: first frame shown");
      lastDrawnMs_ = SDL_GetTicks64();
      drawDue_ = false;
    }
  } catch (const std::exception& ex) {
    // Nothing may end the game from inside a frame; the next frame tries again.
    Log::Error(std::string("Frame failed: ") + ex.what());
  }
  screenshotDue_ = false;
  ++frames_;
  return options_.maxFrames < 0 || frames_ < options_.maxFrames;
}

void WindowLoop::TakeNumberedScreenshot() {
  std::string why;
  if (!CreateFolder(options_.screenshotFolder, &why)) {
    Log::Warn("Screenshot: cannot make " + options_.screenshotFolder + ": " + why);
    return;
  }
  // Numbered on after the pictures already there: a new run never overwrites the last one's.
  std::string path;
  std::error_code ec;
  do {
    path = NumberedPngPath(options_.screenshotFolder, "arena", ++screenshotsTaken_);
  } while (std::filesystem::exists(path, ec) && screenshotsTaken_ < 1000000);
  if (video_->SavePng(path)) Log::Info("Screenshot: " + path);
}

bool WindowLoop::SaveScreenshot(const std::string& path) {
  painter_->Paint(scene_);
  return video_->SavePng(path);
}

int RunWindow(Scene& scene, const WindowOptions& options) {
  std::string why;
  if (NoDesktopSession(&why) || !Video::DisplayAvailable(&why)) {
    std::fprintf(stderr,
                 "arena: no display to open a window on (%s); the game needs a desktop session "
                 "(`arena --headless` runs it without a window, for scripts and screenshots)\n",
                 why.c_str());
    return 1;
  }
  auto loop = WindowLoop::Open(scene, options, &why);
  if (!loop) {
    std::fprintf(stderr, "arena: cannot open the window (%s)\n", why.c_str());
    return 1;
  }
  for (;;) {
    const Uint64 start = SDL_GetTicks64();
    if (!loop->Frame()) break;
    const Uint64 spent = SDL_GetTicks64() - start;
    // A frame done sooner than its budget (no vsync, or a vsync that does not wait, as under
    // Xvfb) waits the rest instead of spinning a core; an event ends a still screen's wait.
    const Uint32 budget = loop->FrameBudgetMs();
    if (spent >= budget) continue;
    const Uint32 rest = static_cast<Uint32>(budget - spent);
    if (loop->Idle())
      SDL_WaitEventTimeout(nullptr, static_cast<int>(rest));
    else
      SDL_Delay(rest);
  }
  if (!options.screenshot.empty() && !loop->SaveScreenshot(options.screenshot)) return 1;
  return 0;
}

bool SaveScreenshotHeadless(Scene& scene, const std::string& path) {
  auto video = Video::OpenHeadless(Video::kDefaultWidth, Video::kDefaultHeight);
  if (!video) return false;
  ScenePainter painter(*video);
  painter.Paint(scene);
  return video->SavePng(path);
}

}  // namespace arena
