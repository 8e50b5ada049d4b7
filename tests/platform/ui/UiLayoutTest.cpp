#include <gtest/gtest.h>

#include <algorithm>

#include "UiTestScene.h"
#include "platform/core/Camera.h"
#include "platform/ui/UiSpace.h"

namespace arena {
namespace {

using test::UiScene;

void ExpectRect(PixelRect r, PixelRect want) {
  EXPECT_NEAR(r.x, want.x, 1e-3f);
  EXPECT_NEAR(r.y, want.y, 1e-3f);
  EXPECT_NEAR(r.w, want.w, 1e-3f);
  EXPECT_NEAR(r.h, want.h, 1e-3f);
}

// The HUD is authored once at 1280 × 720; on other windows it must keep to its edges
// at the same design size, and a press on a widget's drawn centre must find it.
TEST(UiLayout, EdgeAnchorsKeepWidgetsOnTheirEdgesOnEveryScreen) {
  struct Case {
    float w, h;
  } cases[] = {{1280, 720}, {2560, 1440}, {1560, 720}, {960, 720}, {640, 480}, {900, 1600}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    UiScene s(c.w, c.h);
    // Pixels per canvas unit: the canvas is at least 1280 x 720, so a window narrower than
    // 16:9 matches its width.
    float px = std::min(c.w / 1280.f, c.h / 720.f);
    Button& corner = s.NewButton("Pause", *s.canvas, {-20, -20}, {100, 50});
    auto* cr = corner.GetComponent<RectTransform>();
    cr->SetAnchors({1, 1}, {1, 1});
    cr->SetPivot({1, 1});
    GameObject& bar = s.Box("Bar", *s.canvas, {0, 10}, {-40, 60});
    auto* br = bar.GetComponent<RectTransform>();
    br->SetAnchorMin({0, 0});
    br->SetAnchorMax({1, 0});
    br->SetPivot({0.5f, 0});
    s.scene.AwakePending();
    s.Frame();

    ExpectRect(ScreenRectPx(*cr), {c.w - 120 * px, 20 * px, 100 * px, 50 * px});
    ExpectRect(ScreenRectPx(*br), {20 * px, c.h - 70 * px, c.w - 40 * px, 60 * px});
    auto centre = s.ui().ScreenCenter(corner.gameObject());
    ASSERT_TRUE(centre);
    EXPECT_EQ(s.ui().Raycast(*centre), &corner.gameObject());
  }
}

TEST(UiLayout, FollowsTheWindowWhenItResizes) {
  UiScene s;
  Button& corner = s.NewButton("Pause", *s.canvas, {-50, -50}, {100, 100});
  auto* r = corner.GetComponent<RectTransform>();
  r->SetAnchors({1, 1}, {1, 1});
  s.scene.AwakePending();
  s.Frame();
  EXPECT_FLOAT_EQ(corner.transform().localPosition.x, 640 - 50);

  s.scene.SetScreenSize(1560, 720);                     // a wider phone: the canvas is 1560 wide
  EXPECT_FLOAT_EQ(ScreenRectPx(*r).x, 1560 - 50 - 50);  // centre 50 in, half a width left
  s.Frame();
  EXPECT_FLOAT_EQ(corner.transform().localPosition.x, 780 - 50);
}

// Game code moves widgets through their transform (the joystick) or through
// anchoredPosition (the scene author); whichever was written last must win.
TEST(UiLayout, TransformAndAnchoredPositionStayInStep) {
  UiScene s;
  GameObject& panel = s.Box("Panel", *s.canvas, {0, 0}, {400, 400});
  GameObject& knob = s.Box("Knob", *panel.GetComponent<RectTransform>(), {10, 0}, {20, 20});
  auto* kr = knob.GetComponent<RectTransform>();
  kr->SetAnchors({0, 0}, {0, 0});  // pinned to the panel's lower-left corner
  s.scene.AwakePending();
  EXPECT_FLOAT_EQ(knob.transform().localPosition.x, -190);

  knob.transform().SetLocalPosition({30, 40, 0});          // relative to the panel's pivot
  EXPECT_FLOAT_EQ(kr->CanvasRect().center().x, 640 + 30);  // moves at once, before layout
  s.Frame();
  s.scene.System<UiInput>().DrawOrder();  // the layout before drawing folds them
  EXPECT_FLOAT_EQ(kr->anchoredPosition.x, 230);
  EXPECT_FLOAT_EQ(kr->anchoredPosition.y, 240);
  EXPECT_FLOAT_EQ(knob.transform().localPosition.x, 30);

  kr->SetAnchoredPosition({0, 0});
  EXPECT_FLOAT_EQ(kr->CanvasRect().center().x, 640 - 200);
  s.Frame();
  s.scene.System<UiInput>().DrawOrder();  // the layout before drawing folds them
  EXPECT_FLOAT_EQ(knob.transform().localPosition.x, -200);
  EXPECT_FLOAT_EQ(knob.transform().localPosition.y, -200);
}

// The joystick puts its ring at the local point of the finger; whatever the pivots
// and scales on the way, the ring must land under the finger.
TEST(UiLayout, LocalPointOfAFingerPlacesAChildUnderIt) {
  UiScene s(2560, 1440);
  GameObject& area = s.Box("Area", *s.canvas, {-200, -100}, {500, 300});
  area.transform().SetLocalScale({2, 0.5f, 1});
  auto* ar = area.GetComponent<RectTransform>();
  ar->SetPivot({0.25f, 0.75f});
  GameObject& ring = s.Box("Ring", *ar, {0, 0}, {10, 10});
  s.scene.AwakePending();
  s.Frame();

  const Vec2 finger{900, 1000};
  Vec2 local;
  ASSERT_TRUE(ScreenPointToLocalPointInRectangle(*ar, finger, &local));
  ring.transform().SetLocalPosition({local.x, local.y, 0});
  PixelRect r = ScreenRectPx(*ring.GetComponent<RectTransform>());
  EXPECT_NEAR(r.center().x, finger.x, 1e-2f);
  EXPECT_NEAR(r.center().y, finger.y, 1e-2f);

  // The pivot itself is local (0, 0).
  Vec2 pivotPx = CanvasToScreenPx(s.scene, ar->Frame().origin);
  ASSERT_TRUE(ScreenPointToLocalPointInRectangle(*ar, pivotPx, &local));
  EXPECT_NEAR(local.x, 0, 1e-3f);
  EXPECT_NEAR(local.y, 0, 1e-3f);
}

// Name labels float over fighters on world canvases; they are drawn and hit
// through the main camera.
TEST(UiLayout, WorldCanvasGoesThroughTheMainCamera) {
  UiScene s;
  GameObject& cam = s.scene.CreateObject("Main Camera");
  cam.transform().SetLocalPosition({0, 0, -10});
  cam.AddComponent<Camera>().orthographicSize = 3.6f;  // 100 pixels per world unit
  Canvas& world = s.NewCanvas("Label", 0);
  world.renderMode = Canvas::Mode::World;
  world.transform().SetLocalPosition({2, 1, 0});
  world.transform().SetLocalScale({0.01f, 0.01f, 1});
  world.GetComponent<RectTransform>()->SetSizeDelta({200, 100});
  Button& tag = s.NewButton("Tag", world, {0, 0}, {100, 50});
  s.scene.AwakePending();
  s.Frame();

  ExpectRect(ScreenRectPx(*tag.GetComponent<RectTransform>()), {840 - 50, 260 - 25, 100, 50});
  EXPECT_EQ(s.ui().Raycast({840, 260}), &tag.gameObject());
  EXPECT_EQ(s.ui().Raycast({640, 360}), nullptr);
}

}  // namespace
}  // namespace arena
