// The desktop window fits the display it opens on: the size it picks on any display, a
// remembered size clamped to the display, and the real window on a bare X server (no window
// manager) at 800x600 and 600x900, into fullscreen with F11 and back, the HUD on screen
// throughout.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "VirtualDisplay.h"
#include "app/WindowLoop.h"
#include "app/WindowShape.h"
#include "match/AutoAddEnemy.h"
#include "menu/MenuControl.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiInput.h"
#include "scene/GameScene.h"

namespace arena {
namespace {

TEST(WindowShape, FitsEveryDisplayAndClampsARememberedSize) {
  struct Case {
    SDL_Rect bounds, usable;
    SDL_Point saved;
    SDL_Rect want;
    SDL_Point minimum;
  };
  const Case cases[] = {
      // First launch: the largest 16:9 in 90 % of the usable area, centred.
      {{0, 0, 800, 600}, {0, 0, 800, 600}, {0, 0}, {40, 97, 720, 405}, {640, 360}},
      {{0, 0, 600, 900}, {0, 0, 600, 900}, {0, 0}, {30, 298, 540, 303}, {540, 303}},
      // Never above 1280x720 on a display up to 1600x900; larger ones get more.
      {{0, 0, 1600, 900}, {0, 0, 1600, 900}, {0, 0}, {160, 90, 1280, 720}, {640, 360}},
      {{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, {0, 0}, {96, 54, 1728, 972}, {640, 360}},
      // A panel along the top: the window keeps out of it.
      {{0, 0, 1366, 768}, {0, 32, 1366, 736}, {0, 0}, {95, 69, 1176, 662}, {640, 360}},
      // A second display to the right.
      {{1920, 0, 1280, 1024}, {1920, 0, 1280, 1024}, {0, 0}, {1984, 188, 1152, 648}, {640, 360}},
      // A remembered size is kept, clamped to the display and to the minimum.
      {{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, {1000, 700}, {460, 190, 1000, 700}, {640, 360}},
      {{0, 0, 800, 600}, {0, 0, 800, 600}, {1280, 720}, {0, 0, 800, 600}, {640, 360}},
      {{0, 0, 600, 900}, {0, 0, 600, 900}, {500, 300}, {30, 298, 540, 303}, {540, 303}},
      {{0, 0, 800, 600}, {0, 0, 800, 600}, {100, 50}, {80, 120, 640, 360}, {640, 360}},
      // A damaged size is no size.
      {{0, 0, 800, 600}, {0, 0, 800, 600}, {99999, 5}, {40, 97, 720, 405}, {640, 360}},
  };
  for (const Case& c : cases) {
    const WindowShape s = FitWindow(c.bounds, c.usable, c.saved);
    SCOPED_TRACE(testing::Message()
                 << c.bounds.w << "x" << c.bounds.h << " saved " << c.saved.x << "x" << c.saved.y);
    EXPECT_EQ(s.rect.x, c.want.x);
    EXPECT_EQ(s.rect.y, c.want.y);
    EXPECT_EQ(s.rect.w, c.want.w);
    EXPECT_EQ(s.rect.h, c.want.h);
    EXPECT_EQ(s.minimum.x, c.minimum.x);
    EXPECT_EQ(s.minimum.y, c.minimum.y);
    EXPECT_LE(s.minimum.x, s.rect.w);
    EXPECT_LE(s.minimum.y, s.rect.h);
  }
}

/// Sets an environment variable (or clears it, for null) for one test.
struct EnvSet {
  std::string name;
  std::optional<std::string> old;
  EnvSet(std::string n, const char* value) : name(std::move(n)) {
    if (const char* v = std::getenv(name.c_str())) old = v;
    if (value)
      setenv(name.c_str(), value, 1);
    else
      unsetenv(name.c_str());
  }
  ~EnvSet() {
    if (old)
      setenv(name.c_str(), old->c_str(), 1);
    else
      unsetenv(name.c_str());
  }
};

/// The game window as the X server has it (not as SDL believes it), through xwininfo.
std::optional<SDL_Rect> RealWindow(const std::string& display) {
  std::string cmd = "DISPLAY=" + display + " xwininfo -name 'Arena Brawl' 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return std::nullopt;
  SDL_Rect r{-1, -1, -1, -1};
  char line[256];
  while (std::fgets(line, sizeof line, p)) {
    std::sscanf(line, " Absolute upper-left X: %d", &r.x);
    std::sscanf(line, " Absolute upper-left Y: %d", &r.y);
    std::sscanf(line, " Width: %d", &r.w);
    std::sscanf(line, " Height: %d", &r.h);
  }
  pclose(p);
  if (r.w < 0) return std::nullopt;
  return r;
}

class WindowOnABareServer : public testing::TestWithParam<SDL_Point> {
 protected:
  /// A few frames with time for the X server to answer in between.
  void Settle(WindowLoop& loop) {
    for (int i = 0; i < 8; ++i) {
      loop.Frame();
      SDL_Delay(25);
    }
  }
  static void PressF11() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F11;
    e.key.keysym.scancode = SDL_SCANCODE_F11;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
  }
  /// The window lies inside the screen, the layout is for the window's real size, and every
  /// HUD widget is wholly inside it.
  void ExpectFits(Scene& scene, const std::string& display, SDL_Rect want) {
    auto real = RealWindow(display);
    ASSERT_TRUE(real) << "xwininfo finds the window";
    EXPECT_EQ(real->x, want.x);
    EXPECT_EQ(real->y, want.y);
    EXPECT_EQ(real->w, want.w);
    EXPECT_EQ(real->h, want.h);
    EXPECT_EQ(scene.config().screenWidth, static_cast<float>(real->w)) << "laid out for it";
    EXPECT_EQ(scene.config().screenHeight, static_cast<float>(real->h));
    int buttons = 0;
    for (const UiNode& n : scene.System<UiInput>().DrawOrder()) {
      if (&n.canvas->gameObject() != AutoAddEnemy::Instance->CanvastControl) continue;
      if (!n.rect->gameObject().GetComponent<Button>()) continue;
      ++buttons;
      const PixelRect& r = n.screen;
      EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= real->w + 0.5f &&
                  r.y + r.h <= real->h + 0.5f)
          << n.rect->gameObject().name << " leaves the window";
    }
    EXPECT_GE(buttons, 9) << "the HUD is up";
  }
};

TEST_P(WindowOnABareServer, OpensInsideTheScreenAndF11GoesThereAndBack) {
  if (std::system("command -v Xvfb >/dev/null 2>&1 && command -v xwininfo >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "no Xvfb or xwininfo";
  const SDL_Point screen = GetParam();
  VirtualDisplay display(screen.x, screen.y);
  ASSERT_TRUE(display.ok());
  EnvSet x11("DISPLAY", display.name().c_str()), wayland("WAYLAND_DISPLAY", nullptr),
      driver("SDL_VIDEODRIVER", nullptr);
  Log::SetEcho(false);
  Scene scene;
  BuildGameScene(scene);
  std::string why;
  auto loop = WindowLoop::Open(scene, {}, &why);
  ASSERT_TRUE(loop) << why;
  Settle(*loop);  // the launch frame shows the menu
  MenuControl::Instance->ClickPlayGame();
  Settle(*loop);
  const WindowShape first = FitWindow({0, 0, screen.x, screen.y}, {0, 0, screen.x, screen.y}, {});
  {
    SCOPED_TRACE("opened");
    ExpectFits(scene, display.name(), first.rect);
  }
  PressF11();
  Settle(*loop);
  {
    SCOPED_TRACE("fullscreen");
    ExpectFits(scene, display.name(), {0, 0, screen.x, screen.y});
  }
  PressF11();
  Settle(*loop);
  {
    SCOPED_TRACE("and back");
    ExpectFits(scene, display.name(), first.rect);
  }
  loop.reset();
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowOnABareServer,
                         testing::Values(SDL_Point{800, 600}, SDL_Point{600, 900}),
                         [](const testing::TestParamInfo<SDL_Point>& i) {
                           return std::to_string(i.param.x) + "x" + std::to_string(i.param.y);
                         });

}  // namespace
}  // namespace arena
