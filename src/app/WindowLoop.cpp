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
#include "platform/render/MemoryReport.h"
#include "platform/render/ScenePainter.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Video.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/UiInput.h"

namespace arena {
namespace {

/// The longest frame the scene is told about: a stall must not throw fighters across the arena.
constexpr double kMaxFrameSeconds = 0.1;
/// What the first frame counts, before there is a previous one to measure from.
constexpr double kFirstFrameSeconds = 1.0 / 60.0;
/// The player counts as busy for this long after their last event.
constexpr Uint64 kIdleAfterMs = 500;
/// How often --memory-report logs.
constexpr Uint64 kMemoryReportMs = 2000;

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
  loop->video_ = Video::OpenWindow(why, options.renderer);
  if (!loop->video_) return nullptr;
  loop->painter_ = std::make_unique<ScenePainter>(*loop->video_);
  WindowLoop* self = loop.get();
  AudioSource::backend = [self](const AudioClip& clip, float volume) {
    self->audio_->PlayOneShot(self->ClipFor(clip), volume);
  };
  AudioSource::musicBackend = [self](const AudioClip* clip, float volume) {
    self->wantedMusic_ = clip;
    self->wantedMusicVolume_ = volume;
    self->ApplyMusic();
  };
  // The sound device opens off this thread, started once the first frame is shown: that frame
  // neither waits on a sound server nor shares the processor with loading SDL_mixer.
  loop->audio_ = AudioPlayer::OpenInBackground(false);
  loop->RestoreWindowState(options.fullscreen);
  // Desktop SDL starts with text input on; a phone would raise its keyboard. Only while a
  // field is edited.
  SDL_StopTextInput();
  loop->SyncSizes();
  // Shots asked for by the game are written from the frames this window draws.
  scene.System<ScreenCapture>().SetPresentedByWindow(true);
  return loop;
}

void WindowLoop::OpenPads() {
  // After the first frame: finding the pads (udev, the joystick devices) takes milliseconds the
  // first frame need not wait for. Pads plugged in before arrive as "added" events like later
  // ones.
  padsTried_ = true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
    padSubsystem_ = true;
  else
    Log::Warn(std::string("Gamepad: no game controller support: ") + SDL_GetError());
}

WindowLoop::~WindowLoop() {
  if (video_) {
    RememberWindowState();
    scene_.settings.Save();
  }
  AudioSource::backend = nullptr;  // the player goes with this loop
  AudioSource::musicBackend = nullptr;
  audio_.reset();  // waits for a device still opening before another subsystem goes
  if (textInput_) SDL_StopTextInput();
  if (padSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SDL_Window* WindowLoop::Window() const { return video_->Window(); }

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
  audio_->Poll();  // the sound device, once its worker has opened it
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
      // By the window's state now, not the event's: SDL hides and shows a window it
      // recreates for its renderer, and a hidden tab's events wait until it is shown again.
      case WindowInput::Action::Hidden:
      case WindowInput::Action::Shown:
        SetHidden(!(SDL_GetWindowFlags(video_->Window()) & SDL_WINDOW_SHOWN));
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
    float strength = 0, seconds = 0;
    if (scene_.System<Feedback>().TakeRumble(&strength, &seconds)) {
      input_.Rumble(strength, seconds);
      VibrateDevice(seconds);
    }
    SyncTextInput();
    // A minimised or hidden window shows nothing. A still screen is not drawn again until something
    // changes (or now and then, for what changes on its own): the same picture stays up.
    const bool still =
        Idle() && !drawDue_ && !screenshotDue_ && SDL_GetTicks64() - lastDrawnMs_ < kStillRedrawMs;
    if (!still && !hidden_ && !(SDL_GetWindowFlags(video_->Window()) & SDL_WINDOW_MINIMIZED)) {
      painter_->Paint(scene_);
      if (auto* capture = scene_.FindSystem<ScreenCapture>())
        capture->WriteAll([this](const std::string& path) { return video_->SavePng(path); });
      if (screenshotDue_) TakeNumberedScreenshot();
      video_->EndFrame();
      // Start-up is measured to this line (scripts/window-cost.py).
      if (++framesDrawn_ == 1) Log::Info("Window: first frame shown");
      lastDrawnMs_ = SDL_GetTicks64();
      if (options_.memoryReport &&
          (framesDrawn_ == 1 || lastDrawnMs_ - lastMemoryReportMs_ >= kMemoryReportMs)) {
        lastMemoryReportMs_ = lastDrawnMs_;
        for (const std::string& line : FormatMemoryReport(MeasureMemory(*painter_, *video_)))
          Log::Info(line);
      }
      drawDue_ = false;
    }
  } catch (const std::exception& ex) {
    // Nothing may end the game from inside a frame; the next frame tries again.
    Log::Error(std::string("Frame failed: ") + ex.what());
  }
  screenshotDue_ = false;
  audio_->StartOpening();
  // Not while the sound device opens: no two threads may start SDL subsystems at once.
  if (!padsTried_ && !SoundOpening()) OpenPads();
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
  // A failed picture costs the player nothing but a warning: play goes on.
  why.clear();
  if (video_->SavePng(path, &why))
    Log::Info("Screenshot: " + path);
  else if (!why.empty())
    Log::Warn("Screenshot: could not write " + path + " (" + why + ")");
}

bool WindowLoop::SaveScreenshot(const std::string& path) {
  painter_->Paint(scene_);
  return video_->SavePng(path);
}

bool OpenSdlForWindow() {
  std::string why;
  if (OpenSdl(&why)) return true;
  std::fprintf(stderr,
               "arena: cannot open a window without SDL (%s); run with --headless to play "
               "without a window\n",
               why.c_str());
  return false;
}

int RunWindow(Scene& scene, const WindowOptions& options) {
  if (!OpenSdlForWindow()) return 1;
  std::string why;
  if (NoDesktopSession(&why) || !Video::DisplayAvailable(&why, true)) {
    // The display the player named, when there is one: that is what they can fix.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* named = x11 && *x11 ? x11 : (wayland && *wayland ? wayland : nullptr);
    if (named)
      std::fprintf(stderr,
                   "arena: cannot open display %s; run with --headless to play without a window "
                   "(%s)\n",
                   named, why.c_str());
    else
      std::fprintf(stderr,
                   "arena: no display to open a window on (%s); run with --headless to play "
                   "without a window\n",
                   why.c_str());
    return 1;
  }
  // The probe's display connection is the window's: let go of it only after the window.
  struct DisplayHold {
    ~DisplayHold() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
  } hold;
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
