#pragma once
// The game in a window: SDL events become fingers and typing for the UI, the scene runs one
// frame on the measured time (at most 0.1 s, so a stall never throws fighters across the
// arena), the painter draws it and the frame is shown. One frame is one call of
// WindowLoop::Frame, which returns; the desktop calls it in a loop, a browser would call it
// from its animation callback. F12 writes a screenshot.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Sdl.h"
#include "platform/render/Video.h"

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
  /// Which renderer draws the window (auto: the machine's GL if it is a hardware one).
  RendererChoice renderer = RendererChoice::Auto;
  /// Starts in fullscreen whatever the last session did (F11 toggles either way).
  bool fullscreen = false;
  /// The window is a web page's canvas: it is always the page's size, with no smallest size
  /// and no size remembered from an earlier visit (a page reloaded on a phone turned the
  /// other way must not be drawn stretched).
  bool followsPage = false;
  /// The music files come after the first frame (a page fetches them then): a tune asked
  /// for before its file is there waits for MusicArrived instead of failing.
  bool musicArrivesLater = false;
  /// Logs where the resident memory goes (MemoryReport) after the first frame and then every
  /// kMemoryReportMs while frames are drawn.
  bool memoryReport = false;
};

/// Turns SDL events into the scene's pointer routing (UiInput), typing, and the fighter's
/// desktop keys (Keys). The mouse is finger 0; touch fingers keep SDL's ids. Positions arrive
/// in the scene's screen pixels.
class WindowInput {
 public:
  static constexpr int64_t kMouseFinger = 0;
  enum class Action {
    None,
    Quit,
    Screenshot,
    Resized,
    ToggleFullscreen,
    LeftForeground,
    Hidden,
    Shown
  };

  explicit WindowInput(Scene& scene) : scene_(scene) { touches_.reserve(10); }
  ~WindowInput();
  WindowInput(const WindowInput&) = delete;
  WindowInput& operator=(const WindowInput&) = delete;
  /// The window's size in points (what mouse events count in); the scene's screen size is
  /// the output in pixels, which differs on high-density screens.
  void SetWindowPoints(int w, int h);
  /// Hands the event on; says what the loop itself has to do about it.
  Action Handle(const SDL_Event& e);
  /// Lifts every finger, the mouse and every key (the window lost focus mid-drag).
  void ReleaseAll();
  /// Gamepads open now (SDL's game controller API; plugged in and out while playing).
  size_t PadCount() const { return pads_.size(); }
  /// Rumbles every open pad (strength 0..1) for `seconds`; a pad without motors ignores it.
  void Rumble(float strength, float seconds);

 private:
  void OpenPad(int deviceIndex);
  void ClosePad(SDL_JoystickID id);
  void PadButton(Uint8 button, bool down);
  void PadAxis(Uint8 axis, Sint16 value);
  void UpdatePadStick();
  void Press(int64_t finger, float x, float y);
  void Lift(int64_t finger);
  float pointsW_ = 0, pointsH_ = 0;
  Scene& scene_;
  bool mouseDown_ = false;
  std::vector<int64_t> touches_;  // fingers down now, so focus loss can lift them
  std::vector<SDL_GameController*> pads_;
  float padRawX_ = 0, padRawY_ = 0;  // the left stick, -1..1 as SDL reports it (y down)
  bool leftTrigger_ = false, rightTrigger_ = false;
};

class WindowLoop {
 public:
  /// How long a still game waits between frames when nothing happens; any event wakes it.
  static constexpr Uint32 kStillFrameMs = 100;
  /// A still screen is drawn again this often anyway, for whatever changes on its own.
  static constexpr Uint32 kStillRedrawMs = 500;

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
  /// Frames drawn (a still menu skips drawing frames that would look the same).
  long framesDrawn() const { return framesDrawn_; }
  /// How long the loop may wait before the next frame, in milliseconds: the frame cap while
  /// something moves, longer while the game stands still (paused, or the menu at launch),
  /// so a still screen costs next to nothing. Any event ends the wait at once.
  Uint32 FrameBudgetMs() const;
  /// Nothing moves: the time scale is 0, no finger is down, no field is edited, and the
  /// player did nothing for a moment.
  bool Idle() const;
  /// The window went out of sight (a hidden window, a browser tab in the background) or came
  /// back. Hidden saves the settings, pauses a running match as focus loss does and holds all
  /// sound; shown brings the sound back only: the match waits on its pause panel.
  void SetHidden(bool hidden);
  bool hidden() const { return hidden_; }
  /// The sound device is still opening in the background (the game plays silently meanwhile).
  bool SoundOpening() const;
  /// A music file the game waited for is there now: the tune asked for last starts.
  void MusicArrived();
  SDL_Window* Window() const;
  /// Lifts every finger and key (something the game cannot see covers it).
  void ReleaseInput() { input_.ReleaseAll(); }

 private:
  WindowLoop(Scene& scene, const WindowOptions& options);
  void SyncSizes();
  void OpenPads();
  void SyncTextInput();
  int ClipFor(const AudioClip& clip);
  void TakeNumberedScreenshot();
  void RestoreWindowState(bool forceFullscreen);
  void RememberWindowState();
  void ToggleFullscreen();
  void SetFullscreen(bool full);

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
  long framesDrawn_ = 0;
  Uint64 lastCounter_ = 0;
  Uint64 lastEventMs_ = 0;  // when the player last did something
  Uint64 lastDrawnMs_ = 0;
  Uint64 lastMemoryReportMs_ = 0;
  bool drawDue_ = true;     // something asked for a fresh picture (events, a resize)
  bool padsTried_ = false;  // OpenPads, after the first frame
  bool padSubsystem_ = false;
  SDL_Rect windowed_{};  // the window's place and size before fullscreen
  bool hidden_ = false;
  const AudioClip* wantedMusic_ = nullptr;  // the tune asked for last, and at what loudness
  float wantedMusicVolume_ = 0.f;
  void ApplyMusic();
};

/// Opens SDL for a window (see platform/core/SdlLib.h). When it cannot be opened, prints one
/// line saying why (and how to run headless) and returns false.
bool OpenSdlForWindow();

/// Plays the scene in a window until it is closed; returns the process exit code. Without a
/// display or SDL, prints one line saying so (and how to run headless) and returns non-zero.
int RunWindow(Scene& scene, const WindowOptions& options);

/// Draws the scene as it stands into an off-screen 1280 x 720 picture and writes it as a PNG.
bool SaveScreenshotHeadless(Scene& scene, const std::string& path);

}  // namespace arena
