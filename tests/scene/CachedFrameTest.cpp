// The cached floor and HUD layer draw exactly what drawing everything afresh draws: the game
// scene with one seed, painted every frame by two painters (one reusing its caches, one
// redrawing all), gives the same pixels through the menu, a match with the stick held and
// moving, a skill's cooldown, the pause panel and back, while the reusing one redraws only
// what changed.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PaintedFrame.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/ScenePainter.h"
#include "platform/render/Video.h"
#include "platform/ui/UiInput.h"
#include "scene/GameScene.h"

namespace arena {
namespace {

class CachedFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    SceneConfig config;
    config.seed = 7;
    scene = std::make_unique<Scene>(config);
    BuildGameScene(*scene);
  }

  /// Runs frames, painting each with both painters; false at the first frame that differs.
  void Frames(int n, const char* what) {
    for (int i = 0; i < n && !HasFailure(); ++i) {
      scene->Tick(1.f / 60.f);
      const std::vector<Uint32>& a = reused.Paint(*scene);
      const std::vector<Uint32>& b = afresh.Paint(*scene);
      if (const std::string diff = test::FirstDifference(a, b, 1280); !diff.empty()) {
        ADD_FAILURE() << what << ", frame " << i << ": " << diff;
        return;
      }
      const UiLayer::Counts& c = reused.painter->LayerCounts();
      totalBlocks += c.blocksRedrawn;
      const int shown = c.copies + c.kept;  // blocks blended, or still on the frame
      if (shown == 0) ++directFrames;
      if (c.blocksRedrawn == 0 && shown > 0) ++untouchedFrames;
      if (c.kept > 0) ++keptFrames;
      if (c.blocksRedrawn > 0 && c.blocksRedrawn < 40) ++partFrames;
    }
  }

  void Click(const char* path) {
    GameObject* o = scene->Find(path);
    ASSERT_NE(o, nullptr) << path;
    ASSERT_TRUE(scene->System<UiInput>().ClickAt(*o)) << path;
  }

  std::unique_ptr<Scene> scene;
  test::PaintedFrame reused{1280, 720, true}, afresh{1280, 720, false};
  int untouchedFrames = 0, partFrames = 0, directFrames = 0, keptFrames = 0, totalBlocks = 0;
};

TEST_F(CachedFrame, ReusedCachesDrawWhatAFreshDrawDraws) {
  Frames(20, "menu");
  Click("btPlayGame");
  Frames(150, "match starting");
  // A finger on the stick, circling: the knob moves every frame.
  UiInput& ui = scene->System<UiInput>();
  ui.Press(7, {250, 520});
  for (int i = 0; i < 90 && !HasFailure(); ++i) {
    const float a = static_cast<float>(i) * 0.15f;
    ui.Drag(7, {250 + 80 * std::cos(a), 520 + 80 * std::sin(a)});
    Frames(1, "steering");
  }
  ui.Release(7);
  Click("ClickSkill1");  // its cooldown cover sweeps
  Frames(60, "cooldown");
  Click("CanvastControl/MainMenu");
  Frames(30, "paused");
  Click("CanvasPopup/MainMenuGO/Continue");
  Frames(60, "back in the match");

  // Reuse did its job: frames with nothing to redraw, and frames that redrew a few blocks
  // (while the stick moves every frame the layer steps aside, drawing directly).
  EXPECT_GT(untouchedFrames, 10);
  EXPECT_GT(partFrames, 0);
  EXPECT_GT(directFrames, 30);
  // Blocks that did not change over a floor that did not move are left on the frame.
  EXPECT_GT(keptFrames, 10);
}

}  // namespace
}  // namespace arena
