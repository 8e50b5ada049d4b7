#pragma once
// The game in a window: SDL events become fingers and typing for the UI, the scene runs one
// frame on the measured time (at most 0.1 s, so a stall never throws fighters across the
// arena), the painter draws it and the frame is shown. One frame is one call of
// WindowLoop::Frame, which returns; the desktop calls it in a loop, a browser would call it
// from its animation callback. F12 writes a screenshot.
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace arena {

class AudioPlayer;
class Scene;
class ScenePainter;
class Video;
struct AudioClip;

struct WindowOptions {
  /// Written from the last frame when the window closes; empty writes none.
  std::string screenshot;
  /// Where F12 screenshots go, numbered in the order they were taken.
  std::string screenshotFolder = "screenshots";
  /// Closes by itself after this many frames (QA runs under Xvfb); -1 runs until closed.
  long maxFrames = -1;
  /// The accelerated renderer instead of the software one.
  bool gpu = false;
};

/// Turns SDL events into the scene's pointer routing (UiInput), typing, and the fighter's
/// desktop keys (Keys). The mouse is finger 0; touch fingers keep SDL's ids. Positions arrive
/// in the scene's screen pixels.
class WindowInput {
 public:
  static constexpr int64_t kMouseFinger = 0;
  enum class Action { None, Quit, Screenshot, Resized };

  explicit WindowInput(Scene& scene) : scene_(scene) { touches_.reserve(10); }
  /// The window's size in points (what mouse events count in); the scene's screen size is
  /// the output in pixels, which differs on high-density screens.
  void SetWindowPoints(int w, int h);
  /// Hands the event on; says what the loop itself has to do about it.
  Action Handle(const SDL_Event& e);
  /// Lifts every finger, the mouse and every key (the window lost focus mid-drag).
  void ReleaseAll();

 private:
  void Press(int64_t finger, float x, float y);
  void Lift(int64_t finger);
  float pointsW_ = 0, pointsH_ = 0;
  Scene& scene_;
  bool mouseDown_ = false;
  std::vector<int64_t> touches_;  // fingers down now, so focus loss can lift them
};

class WindowLoop {
 public:
  /// Opens the window and the sound device (silent when there is none). Null with `why`
  /// when no window can be opened.
  static std::unique_ptr<WindowLoop> Open(Scene& scene, const WindowOptions& options,
                                          std::string* why);
  ~WindowLoop();
  WindowLoop(const WindowLoop&) = delete;
  WindowLoop& operator=(const WindowLoop&) = delete;

  /// Runs one frame: events, the scene's frame, drawing, present. False once the player
  /// closed the window (or maxFrames ran out); the frame that says so draws nothing.
  bool Frame();
  /// Draws the scene as it stands and writes it to a PNG; false (and one log line) on failure.
  bool SaveScreenshot(const std::string& path);
  long frames() const { return frames_; }

 private:
  WindowLoop(Scene& scene, const WindowOptions& options);
  void SyncSizes();
  void SyncTextInput();
  int ClipFor(const AudioClip& clip);
  void TakeNumberedScreenshot();

  Scene& scene_;
  WindowOptions options_;
  std::unique_ptr<Video> video_;
  std::unique_ptr<ScenePainter> painter_;
  std::unique_ptr<AudioPlayer> audio_;
  std::unordered_map<const AudioClip*, int> clips_;  // loaded once, by the scene's clip
  WindowInput input_;
  bool textInput_ = false;
  bool screenshotDue_ = false;
  int screenshotsTaken_ = 0;
  long frames_ = 0;
  Uint64 lastCounter_ = 0;
};

/// Plays the scene in a window until it is closed; returns the process exit code. Without a
/// display, prints one line saying so (and how to run headless) and returns non-zero.
int RunWindow(Scene& scene, const WindowOptions& options);

/// Draws the scene as it stands into an off-screen 1280 x 720 picture and writes it as a PNG.
bool SaveScreenshotHeadless(Scene& scene, const std::string& path);

}  // namespace arena
