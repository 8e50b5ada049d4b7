// Runs the game's real window under its own virtual display. The game probes the display, lets
// go, then opens its window: a bare Xvfb resets when its last client leaves and refuses
// connections meanwhile (a desktop always has other clients), so the server runs with
// -noreset. CTest runs window tests side by side, so each call also starts its search for a
// free display number at one of its own.
#pragma once

#include <unistd.h>

#include <atomic>
#include <string>

namespace arena {

/// The prefix of a shell command that runs what follows in a window on a fresh 1280x720
/// virtual display, with sound on SDL's dummy driver.
inline std::string VirtualDisplayCommand() {
  static std::atomic<int> calls{0};
  int first = 100 + (static_cast<int>(::getpid()) * 7 + calls++ * 131) % 20000;
  return "env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy xvfb-run -a -n " + std::to_string(first) +
         " -s '-screen 0 1280x720x24 -noreset' ";
}

}  // namespace arena
