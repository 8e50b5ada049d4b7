// The HUD never covers the fighter: at each wall and in each corner, in every window shape of
// the layout check (with and without a banner across the top), the player's fighter and its
// label lie clear of every HUD button on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "WindowShapes.h"
#include "fighters/PlayerControlOffline.h"
#include "match/AutoAddEnemy.h"
#include "match/HudSafeArea.h"
#include "menu/MenuControl.h"
#include "platform/core/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiInput.h"
#include "scene/GameScene.h"

namespace arena {
namespace {

bool CircleTouches(Vec2 c, float r, const PixelRect& b) {
  const float nx = std::clamp(c.x, b.x, b.x + b.w), ny = std::clamp(c.y, b.y, b.y + b.h);
  return (c.x - nx) * (c.x - nx) + (c.y - ny) * (c.y - ny) < r * r;
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
  return a.x + a.w > b.x && b.x + b.w > a.x && a.y + a.h > b.y && b.y + b.h > a.y;
}

TEST(HudClearance, TheFighterAndItsLabelStayClearOfTheHudAtEveryWall) {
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
  const Transform& label = scene.Find("Player/Label")->transform();
  // Just inside each wall and in each corner.
  const float x = ArenaSize::kHalfWidth + ArenaSize::kWallGap - radius - 0.05f;
  const float y = ArenaSize::kHalfHeight + ArenaSize::kWallGap - radius - 0.05f;
  const Vec2 spots[] = {{x, 0}, {-x, 0}, {0, y}, {0, -y}, {x, y}, {-x, y}, {x, -y}, {-x, -y}};
  for (float banner : {0.f, 80.f})
    for (const test::Size& s : test::kWindowShapes) {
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
        std::vector<PixelRect> labels;
        for (const UiNode& n : ui.DrawOrder())
          if (n.rect->transform().IsChildOf(label) && &n.rect->transform() != &label)
            labels.push_back(n.screen);
        ASSERT_FALSE(labels.empty());
        for (const UiNode& n : ui.DrawOrder()) {
          if (n.canvas != hud || !n.rect->gameObject().GetComponent<Button>()) continue;
          EXPECT_FALSE(CircleTouches(centre, r, n.screen))
              << "the fighter is under " << n.rect->gameObject().name;
          for (const PixelRect& l : labels)
            EXPECT_FALSE(Overlap(l, n.screen))
                << "its label is under " << n.rect->gameObject().name;
        }
      }
    }
}

TEST(HudClearance, TheInsetsLeaveTheLargestClearRectangleRoundTheCentre) {
  const Vec2 screen{1000, 600};
  const HudSafeArea::Reach dot{10, 10, 10, 10};
  // Nothing in the way: nothing to keep clear of.
  HudSafeArea::Insets none = HudSafeArea::Fit(screen, {}, dot);
  EXPECT_EQ(none.left + none.right + none.top + none.bottom, 0.f);
  // A column of buttons down the right edge and a strip along the top: the right inset clears
  // the column, the top one the strip, and nothing else is given up.
  HudSafeArea::Insets both =
      HudSafeArea::Fit(screen, {{900, 100, 100, 500}, {0, 0, 1000, 50}}, dot);
  EXPECT_FLOAT_EQ(both.right, 110);
  EXPECT_FLOAT_EQ(both.top, 60);
  EXPECT_EQ(both.left, 0.f);
  EXPECT_EQ(both.bottom, 0.f);
  // A button over the centre itself leaves no rectangle round it: no insets rather than a
  // view that runs away.
  HudSafeArea::Insets blocked = HudSafeArea::Fit(screen, {{450, 250, 100, 100}}, dot);
  EXPECT_EQ(blocked.left + blocked.right + blocked.top + blocked.bottom, 0.f);
}

}  // namespace
}  // namespace arena
