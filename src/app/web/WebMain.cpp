// The game in a web page: the same scene and window loop as the desktop, with the browser
// calling one frame per animation frame instead of a loop of ours. The page (shell.html) has
// already mounted the browser's storage on /data and preloaded the assets and the font.
//
// Two small calls for the page: arena_get reads a field the way a scenario's `get` does
// (the browser test checks the fighter moved and the name was kept), and Module.onArenaFrame
// tells the page the first frame is on screen.
#include <emscripten.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>

#include "app/ScenarioRunner.h"
#include "app/WindowLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "scene/GameScene.h"

namespace arena {
namespace {

/// Where the page mounts the browser's storage; the settings file lives there.
constexpr const char* kDataFolder = "/data";

struct WebGame {
  std::unique_ptr<Scene> scene;
  std::unique_ptr<WindowLoop> loop;
  std::ostringstream unused;  // the reader answers through arena_get, not a stream
  std::unique_ptr<ScenarioRunner> reader;
  std::string answer;  // arena_get's last answer, alive until the next call
  bool shown = false;
};

// Lives as long as the page: the browser owns the loop from main's return on.
WebGame* gGame = nullptr;

void OneFrame(void*) {
  gGame->loop->Frame();
  if (!gGame->shown) {
    gGame->shown = true;
    EM_ASM({
      if (Module.onArenaFirstFrame) Module.onArenaFirstFrame();
    });
  }
}

}  // namespace
}  // namespace arena

/// `PATH` as in a scenario's `get`; answers {"get": PATH, "value": VALUE} or {"error": WHY}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* arena_get(const char* path) {
  using arena::gGame;
  if (!gGame || !gGame->reader) return "{\"error\":\"the game has not started\"}";
  std::string why;
  nlohmann::json value = gGame->reader->Get(path ? path : "", &why);
  nlohmann::json answer = why.empty() ? nlohmann::json{{"get", path}, {"value", value}}
                                      : nlohmann::json{{"error", why}};
  gGame->answer = answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return gGame->answer.c_str();
}

int main() {
  using namespace arena;
  gGame = new WebGame;
  SceneConfig config;
  config.seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  config.dataDir = kDataFolder;
  gGame->scene = std::make_unique<Scene>(config);
  BuildGameScene(*gGame->scene);
  gGame->reader = std::make_unique<ScenarioRunner>(*gGame->scene, gGame->unused);

  WindowOptions options;
  options.gpu = true;  // WebGL: the browser composites it without a copy of every pixel
  std::string why;
  gGame->loop = WindowLoop::Open(*gGame->scene, options, &why);
  if (!gGame->loop) {
    Log::Error("cannot draw into the page: " + why);
    return 1;
  }
  // 0 frames a second: the browser's animation frame paces the game, as vsync does.
  emscripten_set_main_loop_arg(OneFrame, nullptr, 0, 1);
  return 0;
}
