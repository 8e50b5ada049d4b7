#pragma once
// What main runs: builds the scene and hands it to the window loop, the headless
// loop or the scenario runner.
#include <cstdint>
#include <string>

namespace arena {

struct AppOptions {
  bool headless = false;
  uint64_t seed = 0;  // 0: a fresh seed from the clock
  std::string dataDir;
  std::string script;
  long frames = -1;  // headless: -1 runs until stopped
  double dt = 1.0 / 60.0;
  std::string screenshot;
  bool gpu = false;
  /// What the desktop host answers for the channel, the privacy address (empty: the
  /// game's default) and the age-rating text (empty: the host's default).
  std::string channel = "oppo";
  std::string paUrl;
  std::string ageText;
  bool fullscreen = false;
  /// What reaches standard error: "warn" (default), "info", "error", "off".
  std::string logLevel = "warn";
  /// Turns the screenshot recorder on from the first frame.
  bool recordShots = false;
  /// The developer's tools in the game (the shop's test grant).
  bool devTools = false;
};

/// The last run's full log, in the data folder.
constexpr const char* kLogFileName = "arena.log";

class Scene;
/// Installs the host of this machine (the desktop stand-in for the channel SDK); before
/// the scene is built, so the bridge's first call reaches it.
void InstallHost(Scene& scene, const AppOptions& options);

int RunGame(const AppOptions& options);

}  // namespace arena
