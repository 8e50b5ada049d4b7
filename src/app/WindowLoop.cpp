#include "app/WindowLoop.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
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
/// A frame done sooner than this (no vsync, or a vsync that does not wait, as under Xvfb)
/// sleeps the rest instead of spinning a core: about 60 frames a second.
constexpr Uint64 kPacedFrameMs = 16;

/// A Linux desktop shows windows through X11 or Wayland; with neither named there is no
/// display. Asking SDL anyway makes libwayland print its own complaint to stderr, and the
/// player should see one line from us, not two.
bool NoDesktopSession(std::string* why) {
#if defined(__linux__) && !defined(__ANDROID__)
  if (std::getenv("SDL_VIDEODRIVER") || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))
    return false;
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
  // Desktop SDL starts with text input on; a phone would raise its keyboard. Only while a
  // field is edited.
  SDL_StopTextInput();
  loop->SyncSizes();
  // Shots asked for by the game are written from the frames this window draws.
  scene.System<ScreenCapture>().SetPresentedByWindow(true);
  return loop;
}

WindowLoop::~WindowLoop() {
  AudioSource::backend = nullptr;  // the player goes with this loop
  if (textInput_) SDL_StopTextInput();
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
  while (SDL_PollEvent(&e)) {
    switch (input_.Handle(e)) {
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
    // A minimised window shows nothing; the match keeps its clock.
    if (!(SDL_GetWindowFlags(video_->Window()) & SDL_WINDOW_MINIMIZED)) {
      painter_->Paint(scene_);
      if (auto* capture = scene_.FindSystem<ScreenCapture>())
        capture->WriteAll([this](const std::string& path) { return video_->SavePng(path); });
      if (screenshotDue_) TakeNumberedScreenshot();
      video_->EndFrame();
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
  std::string path = NumberedPngPath(options_.screenshotFolder, "arena", ++screenshotsTaken_);
  if (video_->SavePng(path)) Log::Info("Screenshot: " + path);
}

bool WindowLoop::SaveScreenshot(const std::string& path) {
  painter_->Paint(scene_);
  return video_->SavePng(path);
}

int RunWindow(Scene& scene, const WindowOptions& options) {
  std::string why;
  if (NoDesktopSession(&why) || !Video::DisplayAvailable(&why)) {
    std::fprintf(
        stderr,
        "arena: no display to open a window on (%s); run `arena --headless` to play without one\n",
        why.c_str());
    return 1;
  }
  auto loop = WindowLoop::Open(scene, options, &why);
  if (!loop) {
    std::fprintf(stderr,
                 "arena: cannot open the window (%s); run `arena --headless` to play without one\n",
                 why.c_str());
    return 1;
  }
  for (;;) {
    const Uint64 start = SDL_GetTicks64();
    if (!loop->Frame()) break;
    const Uint64 spent = SDL_GetTicks64() - start;
    if (spent < kPacedFrameMs) SDL_Delay(static_cast<Uint32>(kPacedFrameMs - spent));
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
