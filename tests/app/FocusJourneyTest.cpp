// From launch to a lost match and back with the keyboard alone, and again with the pad alone,
// scripted with `key`, `pad` and `get Focus`: every button of every screen is reached and
// pressed, panels take the focus and give it back, and the ring is drawn.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "app/ScenarioRunner.h"
#include "app/WindowLoop.h"
#include "match/GameControlMap2.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Sdl.h"
#include "platform/render/ScenePainter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiInput.h"
#include "scene/GameScene.h"

namespace arena {
namespace {

std::string PathOf(const GameObject& o) {
  std::string p = o.name;
  for (Transform* t = o.transform().parent(); t; t = t->parent())
    p = t->gameObject().name + "/" + p;
  return p;
}

/// What the menu offers on the oppo channel (the desktop host's default).
const char* const kMenu[] = {"CanvastMenu/btPlayGame",
                             "CanvastMenu/inputName",
                             "CanvastMenu/btRandomSprite",
                             "CanvastMenu/ClickShowPanelVIdeos",
                             "CanvastMenu/btShop",
                             "CanvastMenu/Options/btSound",
                             "CanvastMenu/Options/btMusic",
                             "CanvastMenu/Options/btFrameCap",
                             "CanvastMenu/Options/sliderVolume",
                             "CanvastMenu/PlatformButtons/More",
                             "CanvastMenu/PlatformButtons/CCTS",
                             "CanvastMenu/PlatformButtons/PA"};

class FocusJourney : public testing::Test {
 protected:
  FocusJourney() : runner(scene, out) {
    Log::SetEcho(false);
    // The developer's build: the shop's test grant is one more button to reach.
    GameSceneOptions options;
    options.devTools = true;
    BuildGameScene(scene, options);
    runner.screenshot = [this](const std::string& path) {
      return SaveScreenshotHeadless(scene, path);
    };
    Run("frames 2\nhost PlatformChangeCallBack oppo\nframes 1");  // the channel's buttons show
    // Every button counts its clicks, however it was pressed.
    for (const auto& o : scene.objects())
      if (auto* b = o->GetComponent<Button>()) {
        const std::string path = PathOf(*o);
        b->AddListener([this, path] { ++clicks[path]; });
      }
  }
  void Run(const std::string& script) {
    out.str("");
    std::istringstream in(script);
    runner.RunStream(in, false);
    ASSERT_EQ(runner.errors(), errors) << out.str();
  }
  nlohmann::json Get(const std::string& path) {
    std::string why;
    nlohmann::json v = runner.Get(path, &why);
    EXPECT_TRUE(why.empty()) << why;
    return v;
  }
  std::string Focus() {
    nlohmann::json v = Get("Focus");
    return v.is_string() ? v.get<std::string>() : "null";
  }
  /// Steps with `step` (a script line) until the focus is on `path`.
  void StepTo(const std::string& step, const std::string& path) {
    for (int i = 0; i < 60 && Focus() != path; ++i) Run(step);
    ASSERT_EQ(Focus(), path) << "reached with " << step;
  }
  /// The focus paths a number of the same step visits.
  std::set<std::string> Round(const std::string& step, int steps) {
    std::set<std::string> seen;
    for (int i = 0; i < steps; ++i) {
      Run(step);
      seen.insert(Focus());
    }
    return seen;
  }

  Scene scene;
  std::ostringstream out;
  ScenarioRunner runner;
  int errors = 0;
  std::map<std::string, int> clicks;
};

TEST_F(FocusJourney, TheKeyboardAloneReachesAndPressesEveryButtonFromLaunchToALossAndBack) {
  Run("key tab");
  EXPECT_EQ(Focus(), "CanvastMenu/btPlayGame") << "the menu starts on PLAY";
  EXPECT_EQ(Get("CanvastMenu/btPlayGame.RectTransform.focusRing"), true);
  const std::set<std::string> tabbed = Round("key tab", 30);
  for (const char* w : kMenu) EXPECT_TRUE(tabbed.count(w)) << w << " is not on the Tab round";
  for (const std::string& w : tabbed) EXPECT_EQ(w.rfind("CanvastMenu/", 0), 0u) << w;

  // Buttons click, the bar moves, the name field takes typing and leaves on Enter.
  for (const char* w : {"CanvastMenu/Options/btSound", "CanvastMenu/Options/btMusic",
                        "CanvastMenu/Options/btFrameCap", "CanvastMenu/PlatformButtons/More",
                        "CanvastMenu/PlatformButtons/CCTS", "CanvastMenu/btRandomSprite"}) {
    StepTo("key tab", w);
    Run("key enter");
    EXPECT_EQ(clicks[w], 1) << w;
  }
  Run("frames 200");  // NEW SKIN's stand-in reward video plays out
  EXPECT_EQ(Focus(), "CanvastMenu/btRandomSprite") << "back after the video";
  StepTo("key tab", "CanvastMenu/Options/sliderVolume");
  const float volume = Get("CanvastMenu/Options/sliderVolume.Slider.value").get<float>();
  Run("key left");
  EXPECT_LT(Get("CanvastMenu/Options/sliderVolume.Slider.value").get<float>(), volume);
  StepTo("key shift+tab", "CanvastMenu/inputName");
  Run("key enter\ntext Kim\nkey space\nkey enter");
  EXPECT_EQ(scene.settings.GetString("PlayerName", ""), "Kim") << "typed, and Enter ended it";
  EXPECT_EQ(Focus(), "CanvastMenu/inputName");

  // A panel takes the focus to its first button and gives it back when Esc closes it.
  StepTo("key tab", "CanvastMenu/ClickShowPanelVIdeos");
  Run("key space");
  EXPECT_EQ(Focus(), "CanvastMenu/PanelVideos/ClickShowRewardADS");
  EXPECT_EQ(Round("key tab", 4),
            (std::set<std::string>{"CanvastMenu/PanelVideos/ClickShowRewardADS",
                                   "CanvastMenu/PanelVideos/btClosePanelVideos"}));
  Run("key escape");
  EXPECT_EQ(Get("CanvastMenu/PanelVideos.GameObject.active"), false);
  EXPECT_EQ(Focus(), "CanvastMenu/ClickShowPanelVIdeos");

  StepTo("key tab", "CanvastMenu/btShop");
  Run("key enter");
  const std::set<std::string> shop = Round("key tab", 20);
  for (const std::string& w : shop) EXPECT_EQ(w.rfind("CanvastMenu/PanelShop/", 0), 0u) << w;
  EXPECT_TRUE(shop.count("CanvastMenu/PanelShop/Frame/btCloseShop"));
  EXPECT_TRUE(shop.count("CanvastMenu/PanelShop/Frame/AddGoldGemTesst"));
  EXPECT_GE(shop.size(), 5u) << "the cards' buttons too";
  StepTo("key tab", "CanvastMenu/PanelShop/Frame/AddGoldGemTesst");
  Run("key enter");
  EXPECT_EQ(clicks["CanvastMenu/PanelShop/Frame/AddGoldGemTesst"], 1);
  Run("key escape");
  EXPECT_EQ(Focus(), "CanvastMenu/btShop");

  // Play, pause, continue, lose, restart, and home again.
  StepTo("key tab", "CanvastMenu/btPlayGame");
  Run("key enter");
  EXPECT_EQ(Get("Time.timeScale"), 1.0);
  EXPECT_EQ(Focus(), "null") << "the HUD has keys of its own";
  Run("key escape");
  EXPECT_EQ(Get("Time.timeScale"), 0.0);
  EXPECT_EQ(Focus(), "CanvasPopup/MainMenuGO/Continue");
  const std::set<std::string> paused = Round("key tab", 12);
  for (const char* w : {"CanvasPopup/MainMenuGO/btHome", "CanvasPopup/MainMenuGO/Options/btSound",
                        "CanvasPopup/MainMenuGO/Options/sliderVolume"})
    EXPECT_TRUE(paused.count(w)) << w;
  Run("key escape");
  EXPECT_EQ(Get("Time.timeScale"), 1.0) << "Esc continues, and does not pause again";
  EXPECT_EQ(Get("CanvasPopup/MainMenuGO.GameObject.active"), false);

  GameControlMap2::Instance->YouLost();
  Run("frames 1");
  EXPECT_EQ(Focus(), "CanvasPopup/PanelFail/ReStart");
  EXPECT_EQ(Round("key tab", 4), (std::set<std::string>{"CanvasPopup/PanelFail/ReStart",
                                                        "CanvasPopup/PanelFail/btHomeFail"}));
  Run("key escape");
  EXPECT_EQ(Get("CanvasPopup/PanelFail.GameObject.active"), true) << "no way round the loss";
  Run("key enter");
  EXPECT_EQ(Get("Time.timeScale"), 1.0);
  EXPECT_EQ(clicks["CanvasPopup/PanelFail/ReStart"], 1);

  Run("key escape");
  StepTo("key tab", "CanvasPopup/MainMenuGO/btHome");
  Run("key enter\nframes 1");
  EXPECT_EQ(Get("CanvastMenu.GameObject.active"), true);
  EXPECT_EQ(Focus(), "CanvastMenu/btPlayGame");
  EXPECT_EQ(Get("CanvastMenu/btPlayGame.RectTransform.focusRing"), true);

  // A click hides the ring; the focus stays for the next key.
  Run("click btShop\nclick btCloseShop");
  EXPECT_EQ(Get("CanvastMenu/btShop.RectTransform.focusRing"), false);
  EXPECT_EQ(Focus(), "CanvastMenu/btShop");
}

TEST_F(FocusJourney, ThePadAloneDoesTheSame) {
  Run("pad down");
  EXPECT_EQ(Focus(), "CanvastMenu/btPlayGame");
  std::set<std::string> seen = Round("pad rb", 30);
  for (const char* w : kMenu) EXPECT_TRUE(seen.count(w)) << w << " is not on RB's round";
  // The D-pad alone gets everywhere too: runs of each way in turn, as a player looks round.
  seen.clear();
  const char* const kWays[] = {"pad up", "pad right", "pad down", "pad left"};
  for (int turn = 0; turn < 4; ++turn)
    for (int way = 0; way < 4; ++way)
      for (const std::string& w : Round(kWays[(turn + way) % 4], 6)) seen.insert(w);
  for (const char* w : kMenu) EXPECT_TRUE(seen.count(w)) << w << " is out of the D-pad's reach";

  StepTo("pad rb", "CanvastMenu/Options/btMusic");
  Run("pad a");
  EXPECT_EQ(clicks["CanvastMenu/Options/btMusic"], 1);
  StepTo("pad lb", "CanvastMenu/ClickShowPanelVIdeos");
  Run("pad a");
  EXPECT_EQ(Focus(), "CanvastMenu/PanelVideos/ClickShowRewardADS");
  Run("pad b");
  EXPECT_EQ(Get("CanvastMenu/PanelVideos.GameObject.active"), false) << "B closes the panel";
  EXPECT_EQ(Focus(), "CanvastMenu/ClickShowPanelVIdeos");
  Run("pad b");
  EXPECT_EQ(Get("CanvastMenu.GameObject.active"), true) << "B on the menu does nothing";

  StepTo("pad rb", "CanvastMenu/btPlayGame");
  Run("pad a");
  EXPECT_EQ(Get("Time.timeScale"), 1.0);
  Run("pad start");
  EXPECT_EQ(Focus(), "CanvasPopup/MainMenuGO/Continue");
  Run("pad down\npad up\npad a");
  EXPECT_EQ(Get("Time.timeScale"), 1.0) << "A on Continue";
  Run("pad start\npad b");
  EXPECT_EQ(Get("Time.timeScale"), 1.0) << "B continues too";

  GameControlMap2::Instance->YouLost();
  Run("frames 1\npad a");
  EXPECT_EQ(clicks["CanvasPopup/PanelFail/ReStart"], 1);
  Run("pad start");
  StepTo("pad rb", "CanvasPopup/MainMenuGO/btHome");
  Run("pad a\nframes 1");
  EXPECT_EQ(Focus(), "CanvastMenu/btPlayGame");
}

TEST_F(FocusJourney, TheRingIsDrawnAroundTheFocusedButton) {
  namespace fs = std::filesystem;
  const fs::path png =
      fs::temp_directory_path() / ("arena-ring-" + std::to_string(getpid()) + ".png");
  Run("key tab\nscreenshot " + png.string());
  SDL_Surface* shot = IMG_Load(png.string().c_str());
  ASSERT_NE(shot, nullptr);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(shot);
  ASSERT_NE(rgba, nullptr);
  const PixelRect r = ScreenRectPx(*scene.Find("btPlayGame")->GetComponent<RectTransform>());
  // Just outside the button's left edge, half-way down: the ring's colour.
  const int x = static_cast<int>(r.x - ScenePainter::kFocusRingGap + 1);
  const int y = static_cast<int>(r.y + r.h / 2);
  const auto* px = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
  EXPECT_GT(px[0], 230);
  EXPECT_GT(px[1], 200);
  EXPECT_LT(px[2], 100);
  SDL_FreeSurface(rgba);
  fs::remove(png);
}

}  // namespace
}  // namespace arena
