#include "app/GameApp.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "ads/AdMander.h"
#include "ads/PrivacyConsent.h"
#include "app/ScenarioRunner.h"
#include "app/WindowLoop.h"
#include "menu/ShotRecorder.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Settings.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/HostSystem.h"
#include "platform/ui/Locale.h"
#include "scene/GameScene.h"

namespace arena {
namespace {

volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

SceneConfig ConfigFor(const AppOptions& o) {
  SceneConfig c;
  c.seed = o.seed
               ? o.seed
               : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  c.dataDir = o.dataDir.empty() ? Settings::DefaultFolder() : std::filesystem::path(o.dataDir);
  return c;
}

GameSceneOptions SceneOptionsFor(const AppOptions& o) {
  GameSceneOptions s;
  s.devTools = o.devTools;
  return s;
}

void StartRecorder(Scene& scene, const AppOptions& o) {
  if (!o.recordShots) return;
  GameObject* holder = scene.Find("ShotRecorder");
  if (auto* recorder = holder ? holder->GetComponent<ShotRecorder>() : nullptr)
    recorder->snap = true;
}

/// The run's full log goes beside the settings, unless another game owns that folder.
void OpenLogFile(const Scene& scene) {
  if (scene.settings.holdsFolder()) Log::OpenFile(scene.config().dataDir / kLogFileName);
}

int RunHeadless(const AppOptions& o) {
  Scene scene(ConfigFor(o));
  InstallHost(scene, o);
  OpenLogFile(scene);
  ChooseLanguageFrom(scene, o);
  BuildGameScene(scene, SceneOptionsFor(o));
  ApplyConsent(scene, o);
  StartRecorder(scene, o);
  // No browser opens from a run without a window: the address is only logged.
  if (AdMander::Instance)
    AdMander::Instance->openUrl = [](const std::string& url) {
      Log::Info("headless: would open " + url);
      return true;
    };
  const float dt = static_cast<float>(o.dt);

  if (!o.script.empty()) {
    ScenarioRunner runner(scene, std::cout);
    runner.screenshot = [&scene](const std::string& path) {
      return SaveScreenshotHeadless(scene, path);
    };
    runner.SetFrameTime(dt);
    if (o.script == "-") {
      runner.RunStream(std::cin, true);
    } else {
      std::ifstream in(o.script);
      if (!in) {
        std::cerr << "arena: cannot read the script " << o.script << " (" << std::strerror(errno)
                  << ")\n";
        return 2;
      }
      try {
        runner.RunStream(in, false);
      } catch (const std::ios_base::failure&) {
        // The file went bad under us (a read error): the script's answer is not whole.
        std::cerr << "arena: reading the script " << o.script << " failed\n";
        return 2;
      }
    }
    if (!o.screenshot.empty() && !SaveScreenshotHeadless(scene, o.screenshot)) return 1;
    return runner.errors() ? 1 : 0;
  }

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  long frames = o.frames >= 0 ? o.frames : (o.screenshot.empty() ? -1 : 1);
  for (long i = 0; (frames < 0 || i < frames) && !gStop; ++i) scene.Tick(dt);
  if (!o.screenshot.empty() && !SaveScreenshotHeadless(scene, o.screenshot)) {
    std::cerr << "arena: could not write " << o.screenshot << "\n";
    return 1;
  }
  return 0;
}

int RunWindowed(const AppOptions& o) {
  // Before anything asks SDL (the system's languages): one line, not a crash, without it.
  if (!OpenSdlForWindow()) return 1;
  Scene scene(ConfigFor(o));
  InstallHost(scene, o);
  OpenLogFile(scene);
  ChooseLanguageFrom(scene, o);
  BuildGameScene(scene, SceneOptionsFor(o));
  ApplyConsent(scene, o);
  StartRecorder(scene, o);
  WindowOptions w;
  w.screenshot = o.screenshot;
  w.renderer = o.renderer == "gpu"        ? RendererChoice::Gpu
               : o.renderer == "software" ? RendererChoice::Software
                                          : RendererChoice::Auto;
  w.fullscreen = o.fullscreen;
  w.maxFrames = o.frames;
  w.memoryReport = o.memoryReport;
  return RunWindow(scene, w);
}

}  // namespace

void InstallHost(Scene& scene, const AppOptions& o) {
  DesktopHostOptions h;
  h.channel = o.channel;
  h.privacyUrl = o.paUrl.empty() ? AdMander::kDefaultPAURL : o.paUrl;
  if (!o.ageText.empty()) h.ageText = o.ageText;
  scene.System<HostSystem>().SetHost(std::make_unique<DesktopHost>(scene, h));
  auto& ads = scene.System<AdNetworks>();
  ads.SetFill(static_cast<float>(o.adFill));
  ads.SetLoadSeconds(static_cast<float>(o.adLoadMs) / 1000.f);
}

void ApplyConsent(Scene&, const AppOptions& o) {
  if (!PrivacyConsent::Instance) return;
  PrivacyConsent::Instance->consent = !o.consent.empty() ? o.consent
                                      : o.headless       ? "agreed"
                                                         : "ask";
}

void ChooseLanguageFrom(Scene& scene, const AppOptions& o) {
  auto& locale = scene.System<Locale>();
  locale.runLanguage = o.lang;
  if (!o.headless) locale.systemLocales = Locale::SystemLocales();
}

std::string ScriptProblem(const std::string& script) {
  if (script.empty() || script == "-") return {};
  std::error_code ec;
  const auto status = std::filesystem::status(script, ec);
  if (!std::filesystem::exists(status)) return "there is no such file";
  if (std::filesystem::is_directory(status)) return "it is a folder, not a file";
  std::ifstream in(script);
  if (!in) return std::strerror(errno);
  return {};
}

int RunGame(const AppOptions& o) {
  // Refused before anything starts: one line, and the usage error's code.
  if (const std::string why = ScriptProblem(o.script); !why.empty()) {
    std::cerr << "arena: cannot read the script " << o.script << " (" << why << ")\n";
    return 2;
  }
  Log::Level level = Log::Level::Warn;
  if (Log::ParseLevel(o.logLevel, level)) Log::SetConsoleLevel(level);
  // Headless runs talk JSON on standard output; the log keeps to standard error.
  const int code = o.headless ? RunHeadless(o) : RunWindowed(o);
  Log::CloseFile();
  return code;
}

}  // namespace arena
