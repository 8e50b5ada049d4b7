// The game in a web page: the same scene and window loop as the desktop, with the browser
// calling one frame per animation frame instead of a loop of ours. The page (shell.html) has
// already mounted the browser's storage on /data and preloaded the assets and the font.
//
// Small calls for the page: arena_get reads a field the way a scenario's `get` does (the
// browser test checks the fighter moved and the name was kept), arena_set writes one as `set`
// does and arena_find lists objects by tag as `find` does (the test brings a match to its end),
// arena_rect says where a button is drawn, arena_http_get makes a GET through the game's
// HTTP client (the test checks its result codes against other origins), and
// Module.onArenaFirstFrame tells the page the first frame is on screen. The page also tells
// the game what only it sees: the tab out of sight (arena_page_hidden), the rotate prompt
// over the game (arena_page_covered), a music file fetched (arena_music_arrived), and another
// tab taking the game over (arena_stop).
#include <SDL2/SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <sstream>
#include <string>

#include "ads/AdMander.h"
#include "ads/PrivacyConsent.h"
#include "app/ScenarioRunner.h"
#include "app/WindowLoop.h"
#include "platform/core/AppEvents.h"
#include "platform/core/FramePacing.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/host/HostSystem.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Locale.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiSpace.h"
#include "platform/web/WebHost.h"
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
  std::string answer;                // arena_get's last answer, alive until the next call
  std::unique_ptr<HttpClient> http;  // arena_http_get's, polled once a frame as the game's are
  bool shown = false;
  bool typing = false;
  bool stopped = false;      // another tab took the game over: nothing runs any more
  double nextFrameMs = 0.0;  // when the frame cap lets the next frame run
};

/// A frame may come this much early: animation frames arrive with some jitter.
constexpr double kFrameSlackMs = 3.0;

// Lives as long as the page: the browser owns the loop from main's return on.
WebGame* gGame = nullptr;

/// The animation frame comes at the display's rate; the player's cap (30 saves a phone's
/// battery) runs the game only on the frames that keep it at or under the cap.
bool FrameDue() {
  const double now = emscripten_get_now();
  const int fps = std::clamp(gGame->scene->System<FramePacing>().maxFps, 10, 240);
  const double budget = 1000.0 / fps;
  if (now < gGame->nextFrameMs - kFrameSlackMs) return false;
  // On time: the next one a budget later. Far behind (a stall): count from now.
  gGame->nextFrameMs =
      now - gGame->nextFrameMs > budget ? now + budget : gGame->nextFrameMs + budget;
  return true;
}

void OneFrame(void*) {
  if (gGame->stopped || !FrameDue()) return;
  gGame->loop->Frame();
  if (gGame->http) gGame->http->Poll();
  // SDL has no on-screen keyboard in a page: the page raises one while a field is edited.
  bool typing = SDL_IsTextInputActive() == SDL_TRUE;
  if (typing != gGame->typing) {
    gGame->typing = typing;
    EM_ASM(
        {
          if (Module.arenaKeyboard) Module.arenaKeyboard($0);
        },
        typing);
  }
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

/// `PATH VALUE` as in a scenario's `set` (VALUE is JSON, or else text); answers
/// {"set": PATH, "value": NOW} with the field's value after the write, or {"error": WHY}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* arena_set(const char* path, const char* value) {
  using arena::gGame;
  if (!gGame || !gGame->reader) return "{\"error\":\"the game has not started\"}";
  std::string p = path ? path : "", v = value ? value : "", why;
  nlohmann::json answer;
  if (p.empty() || v.empty()) {
    answer = {{"error", "set takes PATH VALUE"}};
  } else if (!gGame->reader->Set(p, v, &why)) {
    answer = {{"error", why}};
  } else {
    nlohmann::json now = gGame->reader->Get(p, &why);
    answer = {{"set", p}, {"value", why.empty() ? now : nlohmann::json(nullptr)}};
  }
  gGame->answer = answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return gGame->answer.c_str();
}

/// The names of the active objects tagged `TAG`, as a scenario's `find`: {"find", "value"}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* arena_find(const char* tag) {
  using arena::gGame;
  if (!gGame || !gGame->scene) return "{\"error\":\"the game has not started\"}";
  nlohmann::json names = nlohmann::json::array();
  for (arena::GameObject* o : gGame->scene->FindGameObjectsWithTag(tag ? tag : ""))
    names.push_back(o->name);
  nlohmann::json answer = {{"find", tag ? tag : ""}, {"value", names}};
  gGame->answer = answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return gGame->answer.c_str();
}

/// Starts a GET of `URL` through the game's HTTP client; the result goes to
/// Module.onArenaHttp(TAG, code, status, body) in the frame that polls it, as the game's own.
extern "C" EMSCRIPTEN_KEEPALIVE void arena_http_get(int tag, const char* url) {
  using arena::gGame;
  if (!gGame) return;
  if (!gGame->http) gGame->http = std::make_unique<arena::HttpClient>();
  gGame->http->Get(url ? url : "", [tag](int code, long status, std::string body) {
    EM_ASM(
        {
          if (Module.onArenaHttp) Module.onArenaHttp($0, $1, $2, UTF8ToString($3, $4));
        },
        tag, code, static_cast<double>(status), body.c_str(), static_cast<int>(body.size()));
  });
}

/// Text committed in the page's own text field (a phone keyboard, an input method).
extern "C" EMSCRIPTEN_KEEPALIVE void arena_text(const char* utf8) {
  if (arena::gGame && arena::gGame->scene && utf8)
    arena::gGame->scene->System<arena::UiInput>().TextInput(utf8);
}

/// "backspace" or "enter" from the page's own text field.
extern "C" EMSCRIPTEN_KEEPALIVE void arena_key(const char* key) {
  if (!arena::gGame || !arena::gGame->scene || !key) return;
  auto& ui = arena::gGame->scene->System<arena::UiInput>();
  if (std::string_view(key) == "backspace") ui.Key(arena::UiKey::Backspace);
  if (std::string_view(key) == "enter") ui.Key(arena::UiKey::Enter);
}

/// The page's tab went out of sight (1) or came back (0): the window's own handling of a
/// hidden window, at once, since a hidden tab gets no animation frames to run it in.
extern "C" EMSCRIPTEN_KEEPALIVE void arena_page_hidden(int hidden) {
  if (arena::gGame && arena::gGame->loop && !arena::gGame->stopped)
    arena::gGame->loop->SetHidden(hidden != 0);
}

/// The page covers the game with its rotate prompt (1) or takes it away (0). Covered pauses a
/// running match as leaving the window does; uncovered leaves it waiting on the pause panel.
extern "C" EMSCRIPTEN_KEEPALIVE void arena_page_covered(int covered) {
  using arena::gGame;
  if (!gGame || !gGame->loop || gGame->stopped || !covered) return;
  gGame->loop->ReleaseInput();
  gGame->scene->System<arena::AppEvents>().Raise(arena::AppEvent::Hidden);
}

/// A music file the page fetched after the first frame is in the file system now.
extern "C" EMSCRIPTEN_KEEPALIVE void arena_music_arrived() {
  if (arena::gGame && arena::gGame->loop && !arena::gGame->stopped)
    arena::gGame->loop->MusicArrived();
}

/// Another tab took the game over: this one saves (as going out of sight does), falls silent
/// and runs no more frames, so only the other tab writes the browser's storage from now on.
extern "C" EMSCRIPTEN_KEEPALIVE void arena_stop() {
  using arena::gGame;
  if (!gGame || gGame->stopped) return;
  if (gGame->loop) gGame->loop->SetHidden(true);
  if (gGame->scene) gGame->scene->settings.Save();
  gGame->stopped = true;
  emscripten_cancel_main_loop();
  arena::Log::Info("Page: another tab took the game over; this one has stopped");
}

/// Where the UI object `NAME` is drawn, in the canvas's pixels: {"x", "y", "w", "h"} from the
/// top-left and the game's "screen" size, or {"error": WHY}. The browser test taps buttons by it at
/// any page size.
extern "C" EMSCRIPTEN_KEEPALIVE const char* arena_rect(const char* name) {
  using arena::gGame;
  if (!gGame || !gGame->scene) return "{\"error\":\"the game has not started\"}";
  arena::GameObject* o = gGame->scene->Find(name ? name : "");
  auto* rect = o ? o->GetComponent<arena::RectTransform>() : nullptr;
  nlohmann::json answer;
  if (!rect) {
    answer = {{"error", std::string("no UI object named ") + (name ? name : "")}};
  } else {
    arena::PixelRect r = arena::ScreenRectPx(*rect);
    const auto& c = gGame->scene->config();
    answer = {{"x", r.x},
              {"y", r.y},
              {"w", r.w},
              {"h", r.h},
              {"shown", o->activeInHierarchy()},
              {"screen", {c.screenWidth, c.screenHeight}}};
  }
  gGame->answer = answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return gGame->answer.c_str();
}

int main() {
  using namespace arena;
  gGame = new WebGame;
  // The page's console shows warnings and errors; `?log=info` in the address shows all.
  const char* asked =
      emscripten_run_script_string("new URLSearchParams(location.search).get('log') || ''");
  if (Log::Level level; asked && *asked && Log::ParseLevel(asked, level))
    Log::SetConsoleLevel(level);
  SceneConfig config;
  config.seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  config.dataDir = kDataFolder;
  gGame->scene = std::make_unique<Scene>(config);
  // Before the scene is built, so the bridge's first call reaches the page.
  gGame->scene->System<HostSystem>().SetHost(std::make_unique<WebHost>(AdMander::kDefaultPAURL));
  // The page's languages pick the first launch's; `?lang=zh-Hans` fixes one for a visit.
  auto& locale = gGame->scene->System<Locale>();
  const char* languages = emscripten_run_script_string(
      "(navigator.languages && navigator.languages.length ? navigator.languages"
      " : [navigator.language || '']).join(',')");
  for (std::string rest = languages ? languages : ""; !rest.empty();) {
    const size_t comma = rest.find(',');
    locale.systemLocales.push_back(rest.substr(0, comma));
    rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
  }
  const char* lang =
      emscripten_run_script_string("new URLSearchParams(location.search).get('lang') || ''");
  if (lang && Locale::Known(lang)) locale.runLanguage = lang;
  // The page's own words (loading bar, rotate prompt) follow the game's language.
  locale.onSwitch = [](const std::string& language) {
    const std::string call = "if (typeof arenaPageText !== 'undefined') arenaPageText.spoken('" +
                             std::string(Locale::Known(language) ? language : "en") + "')";
    emscripten_run_script(call.c_str());
  };
  BuildGameScene(*gGame->scene);
  locale.onSwitch(locale.language());
  // The page asks for consent, as a fresh install does; `?consent=agreed` takes it as given.
  const char* consent =
      emscripten_run_script_string("new URLSearchParams(location.search).get('consent') || ''");
  if (PrivacyConsent::Instance)
    PrivacyConsent::Instance->consent =
        consent && std::string(consent) == "agreed" ? "agreed" : "ask";
  gGame->reader = std::make_unique<ScenarioRunner>(*gGame->scene, gGame->unused);

  WindowOptions options;
  // WebGL: the browser composites it without a copy of every pixel.
  options.renderer = RendererChoice::Gpu;
  options.followsPage = true;
  options.musicArrivesLater = true;  // the page fetches the music once the first frame is up
  std::string why;
  gGame->loop = WindowLoop::Open(*gGame->scene, options, &why);
  if (!gGame->loop) {
    Log::Error("cannot draw into the page: " + why);
    return 1;
  }
  // 0 frames a second: the browser's animation frame paces the game, as vsync does, and
  // FrameDue applies the player's cap on top.
  emscripten_set_main_loop_arg(OneFrame, nullptr, 0, 1);
  return 0;
}
