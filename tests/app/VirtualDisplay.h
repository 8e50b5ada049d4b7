// Runs the game's real window under its own virtual display. The game probes the display, lets
// go, then opens its window: a bare Xvfb resets when its last client leaves and refuses
// connections meanwhile (a desktop always has other clients), so the server runs with
// -noreset. CTest runs window tests side by side, so each call also starts its search for a
// free display number at one of its own.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>

namespace arena {

/// The prefix of a shell command that runs what follows in a window on a fresh 1600x900
/// virtual display (where a first window opens at its plain 1280x720), with sound on SDL's
/// dummy driver.
inline std::string VirtualDisplayCommand() {
  static std::atomic<int> calls{0};
  int first = 100 + (static_cast<int>(::getpid()) * 7 + calls++ * 131) % 20000;
  return "env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy xvfb-run -a -n " + std::to_string(first) +
         " -s '-screen 0 1600x900x24 -noreset' ";
}

/// A bare X server of its own (no window manager, as on a build machine) for one test in this
/// process, at a screen size of the test's choosing. Xvfb picks a free display number itself
/// and says which; `ok()` is false where Xvfb is missing.
class VirtualDisplay {
 public:
  VirtualDisplay(int width, int height) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      if (FILE* quiet = std::freopen("/dev/null", "w", stderr)) (void)quiet;
      const std::string fd = std::to_string(fds[1]);
      const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-noreset",
               "-nolisten", "tcp", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    std::string number;
    char c;
    while (pid_ > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number.push_back(c);
    ::close(fds[0]);
    if (!number.empty()) name_ = ":" + number;
  }
  ~VirtualDisplay() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool ok() const { return !name_.empty(); }
  /// ":N", for DISPLAY.
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

}  // namespace arena
