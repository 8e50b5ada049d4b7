// What a player meets in the window is what a fresh draw of the same moment shows, at the
// window shapes players have (a small laptop's 720x405, 16:9, an ultrawide): the cached floor,
// the HUD blocks kept on the frame, the game's own blitters and the sliced panels, painted every
// frame by a reusing painter and by one that redraws all, through the shop and the video offer
// over the menu, keys that light the buttons' key names, walking, standing among bots (their
// punches, floating numbers and labels pass under the HUD), the pause, a lost match's results,
// a restart, Chinese text and the way home.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PaintedFrame.h"
#include "WindowShapes.h"
#include "match/GameControlMap2.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/ScenePainter.h"
#include "platform/render/Video.h"
#include "platform/ui/Keys.h"
#include "platform/ui/UiInput.h"
#include "scene/GameScene.h"

namespace arena {
namespace {

using test::Size;

class CachedFramePlay : public ::testing::TestWithParam<Size> {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    SceneConfig config;
    config.seed = 3;
    config.screenWidth = static_cast<float>(GetParam().w);
    config.screenHeight = static_cast<float>(GetParam().h);
    scene = std::make_unique<Scene>(config);
    BuildGameScene(*scene);
  }

  void Frames(int n, const char* what) {
    for (int i = 0; i < n && !HasFailure(); ++i) {
      scene->Tick(1.f / 60.f);
      const std::vector<Uint32>& a = reused.Paint(*scene);
      const std::vector<Uint32>& b = afresh.Paint(*scene);
      if (const std::string diff = test::FirstDifference(a, b, GetParam().w); !diff.empty()) {
        ADD_FAILURE() << what << ", frame " << i << ": " << diff;
        return;
      }
    }
  }

  void Click(const char* path) {
    GameObject* o = scene->Find(path);
    ASSERT_NE(o, nullptr) << path;
    ASSERT_TRUE(scene->System<UiInput>().ClickAt(*o)) << path;
  }

  void Tap(Key k, const char* what) {
    KeyState& keys = scene->System<Keys>().state;
    keys.Press(k);
    Frames(1, what);
    keys.Release(k);
  }

  void Hold(Key k, int frames, const char* what) {
    KeyState& keys = scene->System<Keys>().state;
    keys.Press(k);
    Frames(frames, what);
    keys.Release(k);
  }

  std::unique_ptr<Scene> scene;
  test::PaintedFrame reused{GetParam().w, GetParam().h, true},
      afresh{GetParam().w, GetParam().h, false};
};

TEST_P(CachedFramePlay, EveryFrameOfAPlayIsWhatAFreshDrawShows) {
  Frames(60, "menu, the banner coming");
  Click("btShop");
  Frames(20, "shop open");
  Click("btCloseShop");
  Frames(20, "shop closed");
  Click("ClickShowPanelVIdeos");
  Frames(20, "video offer open");
  Tap(Key::Escape, "video offer closing");
  Frames(20, "video offer closed");
  Click("btPlayGame");
  Frames(60, "match starting");
  Tap(Key::Q, "a key: the buttons name their keys");
  Frames(20, "hidden");
  Hold(Key::D, 40, "walking right");
  Hold(Key::W, 30, "walking up");
  Frames(150, "standing among the bots");
  Tap(Key::Space, "a punch");
  Frames(30, "after the punch");
  Tap(Key::Escape, "pausing");
  Frames(20, "paused");
  Click("CanvasPopup/MainMenuGO/Options/btLanguage");
  Frames(20, "paused, in Chinese");
  Tap(Key::Escape, "continuing");
  Frames(120, "back in the match, in Chinese");
  ASSERT_NE(GameControlMap2::Instance, nullptr);
  GameControlMap2::Instance->YouLost();
  Frames(30, "the results");
  ASSERT_TRUE(GameControlMap2::Instance->PanelFail->activeInHierarchy());
  Click("ReStart");
  Frames(90, "restarted");
  Click("CanvastControl/MainMenu");
  Frames(10, "paused again");
  Click("CanvasPopup/MainMenuGO/btHome");
  Frames(40, "home");
}

// A small laptop's window, the design size, an ultrawide screen filled.
INSTANTIATE_TEST_SUITE_P(WindowShapes, CachedFramePlay,
                         ::testing::Values(Size{720, 405}, Size{1280, 720}, Size{2560, 1080}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
}  // namespace arena
