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
  /// "auto", "software" or "gpu": the window's renderer (see RendererChoice).
  std::string renderer = "auto";
  /// What the desktop host answers for the channel, the privacy address (empty: the
  /// game's default) and the age-rating text (empty: the host's default).
  std::string channel = "oppo";
  std::string paUrl;
  std::string ageText;
  /// "ask" shows the consent dialog until the player agrees once; "agreed" takes consent
  /// as given. Empty: "ask" in the window, "agreed" headless (scripts keep their start).
  std::string consent;
  /// The simulated ad networks: the share of loads that fill and how long a load takes.
  double adFill = 1.0;
  long adLoadMs = 1000;
  bool fullscreen = false;
  /// What reaches standard error: "warn" (default), "info", "error", "off".
  std::string logLevel = "warn";
  /// "en" or "zh-Hans" for this run; empty: the player's choice, else the system's.
  std::string lang;
  /// Turns the screenshot recorder on from the first frame.
  bool recordShots = false;
  /// The developer's tools in the game (the shop's test grant).
  bool devTools = false;
  /// The window logs where its memory goes every few seconds.
  bool memoryReport = false;
};

/// The last run's full log, in the data folder.
constexpr const char* kLogFileName = "arena.log";

class Scene;
/// Installs the host of this machine (the desktop stand-in for the channel SDK) and sets
/// the simulated ad networks' fill and load time; before the scene is built, so the
/// bridge's first call reaches the host.
void InstallHost(Scene& scene, const AppOptions& options);

/// What the first launch picks its language from; before the scene is built. A run without a
/// window hears nothing from the system, so scripts read English.
void ChooseLanguageFrom(Scene& scene, const AppOptions& options);

/// Sets the consent mode of the built scene (before its first frame).
void ApplyConsent(Scene& scene, const AppOptions& options);

/// Why the script path cannot be run (a folder, missing, unreadable), or empty.
std::string ScriptProblem(const std::string& script);

int RunGame(const AppOptions& options);

}  // namespace arena
