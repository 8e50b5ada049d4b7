// Any window shape: at every size from 640 x 360 to 3840 x 2160 and every aspect from 4:3 to
// 21:9 (and phones held upright), no two widgets of the menu, the HUD or the pause panel
// overlap, and each lies wholly on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fighters/PlayerControlOffline.h"
#include "match/AutoAddEnemy.h"
#include "match/GameControlMap2.h"
#include "menu/MenuControl.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiInput.h"
#include "scene/GameScene.h"

namespace arena {
namespace {

struct Placed {
  std::string name;
  PixelRect r;
};

/// What a player sees as one thing: every button, field and bar, and the pieces that are
/// not buttons but must not be covered (the board, the logo, the skin preview, the stick, the
/// quest panel).
bool IsWidget(const GameObject& o) {
  static const char* kShown[] = {"Leaderboard", "Logo",      "txtLevel",    "Preview",
                                 "BGButton",    "txtPaused", "QuestControl"};
  for (const char* n : kShown)
    if (o.name == n) return true;
  return o.GetComponent<Button>() || o.GetComponent<InputField>() || o.GetComponent<Slider>();
}

std::string Path(const GameObject& o) {
  std::string p = o.name;
  for (Transform* t = o.transform().parent(); t; t = t->parent())
    p = t->gameObject().name + "/" + p;
  return p;
}

std::vector<Placed> WidgetsOn(UiInput& ui, const GameObject& canvas) {
  std::vector<Placed> out;
  for (const UiNode& n : ui.DrawOrder()) {
    GameObject& o = n.rect->gameObject();
    if (&n.canvas->gameObject() != &canvas || !IsWidget(o)) continue;
    // A button on a panel counts; the panel's own pieces inside a widget do not.
    bool insideWidget = false;
    for (Transform* t = o.transform().parent(); t; t = t->parent())
      if (IsWidget(t->gameObject())) insideWidget = true;
    if (!insideWidget) out.push_back({Path(o), n.screen});
  }
  return out;
}

struct Size {
  int w, h;
};
const Size kSizes[] = {{640, 360},   {800, 600},   {960, 720},   {1024, 768},  {1280, 720},
                       {1366, 768},  {1280, 1024}, {1920, 1080}, {2340, 1080}, {2560, 1080},
                       {3440, 1440}, {3840, 1646}, {3840, 2160}, {900, 1600},  {600, 900},
                       {1080, 2340}, {720, 1280}};

bool Overlap(const PixelRect& a, const PixelRect& b) {
  constexpr float kSlack = 0.5f;  // shared edges are fine
  return a.x + a.w > b.x + kSlack && b.x + b.w > a.x + kSlack && a.y + a.h > b.y + kSlack &&
         b.y + b.h > a.y + kSlack;
}

TEST(Layout, NoWidgetsOverlapOrLeaveTheScreenAtAnyWindowShape) {
  Log::SetEcho(false);
  Scene scene;
  BuildGameScene(scene);
  scene.Tick(1.f / 60);
  // Every screen at once; each canvas is checked on its own.
  AutoAddEnemy::Instance->CanvastControl->SetActive(true);
  GameControlMap2::Instance->MainMenuGO->SetActive(true);
  GameObject* screens[] = {AutoAddEnemy::Instance->CanvastMenu,
                           AutoAddEnemy::Instance->CanvastControl,
                           GameControlMap2::Instance->MainMenuGO};
  UiInput& ui = scene.System<UiInput>();
  // Without a banner, and with one across the top that the menu and the HUD keep clear of.
  for (float banner : {0.f, 80.f})
    for (const Size& s : kSizes) {
      SCOPED_TRACE(testing::Message() << "banner " << banner);
      for (GameObject* screen : screens)
        if (auto* c = screen->GetComponent<Canvas>()) c->topInset = banner;
      scene.SetScreenSize(static_cast<float>(s.w), static_cast<float>(s.h));
      for (GameObject* screen : screens) {
        Transform* top = &screen->transform();
        while (top->parent()) top = top->parent();
        GameObject& canvas = top->gameObject();
        std::vector<Placed> w = WidgetsOn(ui, canvas);
        if (screen == GameControlMap2::Instance->MainMenuGO) {
          // The popup canvas holds the fail panel too; only the pause panel's pieces count.
          std::erase_if(
              w, [](const Placed& p) { return p.name.find("MainMenuGO") == std::string::npos; });
        }
        ASSERT_GE(w.size(), 3u) << screen->name;
        for (size_t i = 0; i < w.size(); ++i) {
          const PixelRect& r = w[i].r;
          EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= s.w + 0.5f &&
                      r.y + r.h <= s.h + 0.5f)
              << w[i].name << " leaves a " << s.w << "x" << s.h << " screen";
          for (size_t j = i + 1; j < w.size(); ++j)
            EXPECT_FALSE(Overlap(w[i].r, w[j].r))
                << w[i].name << " overlaps " << w[j].name << " at " << s.w << "x" << s.h;
        }
      }
    }
}

/// Whether a circle (screen pixels) touches a rectangle.
bool CircleTouches(Vec2 c, float r, const PixelRect& b) {
  const float nx = std::clamp(c.x, b.x, b.x + b.w), ny = std::clamp(c.y, b.y, b.y + b.h);
  return (c.x - nx) * (c.x - nx) + (c.y - ny) * (c.y - ny) < r * r;
}

TEST(Layout, TheFighterAndItsLabelStayClearOfTheHudAtEveryWall) {
  Log::SetEcho(false);
  Scene scene;
  BuildGameScene(scene);
  scene.Tick(1.f / 60);
  MenuControl::Instance->ClickPlayGame();
  scene.Tick(1.f / 60);
  auto* player = PlayerControlOffline::Instance;
  player->MaxHealth = player->Health = 1e9f;  // the bots may punch all they like
  auto* body = player->GetComponent<Rigidbody2D>();
  const float radius = player->GetComponent<CircleCollider2D>()->radius;
  UiInput& ui = scene.System<UiInput>();
  Canvas* hud = AutoAddEnemy::Instance->CanvastControl->GetComponent<Canvas>();
  // Just inside each wall and in each corner.
  const float x = ArenaSize::kHalfWidth + ArenaSize::kWallGap - radius - 0.05f;
  const float y = ArenaSize::kHalfHeight + ArenaSize::kWallGap - radius - 0.05f;
  const Vec2 spots[] = {{x, 0}, {-x, 0}, {0, y}, {0, -y}, {x, y}, {-x, y}, {x, -y}, {-x, -y}};
  for (float banner : {0.f, 80.f})
    for (const Size& s : kSizes) {
      hud->topInset = banner;
      scene.SetScreenSize(static_cast<float>(s.w), static_cast<float>(s.h));
      for (const Vec2& at : spots) {
        SCOPED_TRACE(testing::Message()
                     << s.w << "x" << s.h << " banner " << banner << " at " << at.x << "," << at.y);
        body->Teleport({at.x, at.y, 0});
        for (int i = 0; i < 3; ++i) scene.Tick(1.f / 60);
        const Vec3 p = Camera::main->WorldToScreenPoint(player->transform().position());
        const Vec2 centre{p.x, s.h - p.y};
        const float r = radius * player->transform().lossyScale().x / Camera::main->UnitsPerPixel();
        std::vector<PixelRect> label;
        for (const UiNode& n : ui.DrawOrder()) {
          GameObject& o = n.rect->gameObject();
          if (n.canvas->renderMode == Canvas::Mode::World &&
              o.transform().IsChildOf(scene.Find("Player/Label")->transform()) && o.name != "Label")
            label.push_back(n.screen);
        }
        ASSERT_FALSE(label.empty());
        for (const UiNode& n : ui.DrawOrder()) {
          if (n.canvas != hud || !n.rect->gameObject().GetComponent<Button>()) continue;
          EXPECT_FALSE(CircleTouches(centre, r, n.screen))
              << "the fighter is under " << n.rect->gameObject().name;
          for (const PixelRect& l : label)
            EXPECT_FALSE(Overlap(l, n.screen))
                << "its label is under " << n.rect->gameObject().name;
        }
      }
    }
}

}  // namespace
}  // namespace arena
