#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "controls/Joystick.h"
#include "platform/ui/UiSpace.h"
#include "platform/ui/UiTestScene.h"

namespace arena {
namespace {

using test::UiScene;

constexpr float kRestriction = 100.f;

/// The match screen's stick: the touch area is the left half of a 1280 × 720
/// screen (its pivot at canvas point 320, 360), the ring sits at the area's
/// centre, the knob on the ring.
struct Stick {
  explicit Stick(bool snapsBack) {
    GameObject& area = s.Box("TouchArea", *s.canvas, {0, 0}, {0, 0});
    auto* ar = area.GetComponent<RectTransform>();
    ar->SetAnchorMin({0, 0});
    ar->SetAnchorMax({0.5f, 1});
    area.AddComponent<Image>().color.a = 0;
    ring = &s.Box("BGButton", *ar, {0, 0}, {200, 200}).transform();
    knob = &s.Box("Stick", *ring->gameObject().GetComponent<RectTransform>(), {30, 0}, {80, 80})
                .transform();
    joy = &area.AddComponent<Joystick>();
    joy->restriction = kRestriction;
    joy->snapsBack = snapsBack;
    joy->touchArea = ar;
    joy->BGButton = ring;
    joy->stick = knob;
    s.scene.AwakePending();
    s.Frame();
  }
  /// Screen pixels of a point in touch-area coordinates.
  static Vec2 At(Vec2 local) { return UiScene::Px(320 + local.x, 360 + local.y); }
  void Press(Vec2 local) {
    s.ui().Press(1, At(local));
    s.Frame();
  }
  void Drag(Vec2 local) {
    s.ui().Drag(1, At(local));
    s.Frame();
  }
  void Release() {
    s.ui().Release(1);
    s.Frame();
  }
  void ExpectOutput(float x, float y, float progress) const {
    EXPECT_NEAR(joy->xValue, x, 1e-4f);
    EXPECT_NEAR(joy->yValue, y, 1e-4f);
    EXPECT_NEAR(joy->progress, progress, 1e-4f);
  }
  void ExpectRingAt(Vec2 local) const {
    EXPECT_NEAR(ring->localPosition.x, local.x, 1e-3f);
    EXPECT_NEAR(ring->localPosition.y, local.y, 1e-3f);
  }

  UiScene s;
  Joystick* joy;
  Transform *ring, *knob;
};

TEST(Joystick, PublishesItselfAndHidesTheKnobUntilAFingerLands) {
  auto stick = std::make_unique<Stick>(true);
  EXPECT_EQ(Joystick::Instance, stick->joy);
  EXPECT_FALSE(stick->knob->gameObject().activeSelf());
  EXPECT_EQ(stick->knob->localPosition, Vec3(0, 0, 0));
  stick->ExpectOutput(0, 0, 0);
  stick.reset();
  EXPECT_EQ(Joystick::Instance, nullptr);
}

TEST(Joystick, FirstFrameOfAPressMovesTheRingUnderTheFingerWithNoDeflection) {
  Stick k(true);
  k.Press({-120, 80});
  k.ExpectRingAt({-120, 80});
  EXPECT_EQ(k.knob->localPosition, Vec3(0, 0, 0));
  EXPECT_TRUE(k.knob->gameObject().activeSelf());
  EXPECT_TRUE(k.joy->isHolding);
  k.ExpectOutput(0, 0, 0);
  // The ring's centre is now drawn right under the finger.
  PixelRect r = ScreenRectPx(*k.ring->gameObject().GetComponent<RectTransform>());
  EXPECT_NEAR(r.center().x, Stick::At({-120, 80}).x, 1e-3f);
  EXPECT_NEAR(r.center().y, Stick::At({-120, 80}).y, 1e-3f);
}

TEST(Joystick, DeflectionIsTheDragFromTheLandingPointHeldInsideTheCircle) {
  const float d45 = 3 * kRestriction / std::sqrt(2.f);  // three times the radius at 45°
  struct Case {
    Vec2 drag;
    float x, y, progress;
  } cases[] = {
      {{50, 0}, 0.5f, 0, 0.5f},
      {{-30, 40}, -0.3f, 0.4f, 0.5f},
      {{0, -kRestriction}, 0, -1, 1},
      {{d45, d45}, 0.70711f, 0.70711f, 1},
  };
  const Vec2 landing{-100, -50};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "drag " << c.drag.x << "," << c.drag.y);
    Stick k(true);
    k.Press(landing);
    k.Drag(landing + c.drag);
    k.ExpectOutput(c.x, c.y, c.progress);
    EXPECT_NEAR(k.knob->localPosition.x, c.x * kRestriction, 1e-2f);
    EXPECT_NEAR(k.knob->localPosition.y, c.y * kRestriction, 1e-2f);
    k.ExpectRingAt(landing);  // dragging past the rim never drags the ring along
  }
}

TEST(Joystick, ReleaseHidesTheKnobAndSnapsBackOnlyWhenAskedTo) {
  for (bool snapsBack : {true, false}) {
    SCOPED_TRACE(snapsBack ? "snaps back" : "stays");
    Stick k(snapsBack);
    k.Press({40, 40});
    k.Drag({90, 40});
    k.Release();
    EXPECT_FALSE(k.joy->isHolding);
    EXPECT_FALSE(k.knob->gameObject().activeSelf());
    if (snapsBack) {
      k.ExpectOutput(0, 0, 0);
      k.ExpectRingAt({0, 0});
    } else {
      k.ExpectOutput(0.5f, 0, 0.5f);  // the fighter keeps walking
      k.ExpectRingAt({40, 40});
    }
    k.s.Frame();  // and it stays that way
    EXPECT_NEAR(k.joy->xValue, snapsBack ? 0.f : 0.5f, 1e-4f);
  }
}

TEST(Joystick, ASecondPressAnchorsAfresh) {
  Stick k(false);
  k.Press({-200, 0});
  k.Drag({-150, 0});
  k.Release();
  k.Press({100, 100});
  k.ExpectRingAt({100, 100});
  k.ExpectOutput(0, 0, 0);
  k.Drag({100, 150});
  k.ExpectOutput(0, 0.5f, 0.5f);
}

// The menu hides the match canvas while a thumb still holds the stick.
TEST(Joystick, HiddenItLetsGoOfItsFingerAndReadsZeroUntilANewPress) {
  Stick k(true);
  k.Press({0, 0});
  k.Drag({60, 0});
  k.ExpectOutput(0.6f, 0, 0.6f);
  k.joy->gameObject().SetActive(false);
  k.ExpectOutput(0, 0, 0);
  EXPECT_FALSE(k.joy->isHolding);
  k.s.Frame();
  k.joy->gameObject().SetActive(true);
  k.Drag({80, 0});  // the same finger, still down, steers nothing
  k.ExpectOutput(0, 0, 0);
  k.Release();
  k.Press({0, 0});
  k.Drag({0, 50});
  k.ExpectOutput(0, 0.5f, 0.5f);
}

// Steering with one thumb while the other taps a skill.
TEST(Joystick, KeepsItsFingerWhileAnotherTapsAButton) {
  Stick k(true);
  int clicks = 0;
  k.s.NewButton("ClickSkill1", *k.s.canvas, {500, -200}, {120, 120}).AddListener([&] { ++clicks; });
  k.s.scene.AwakePending();
  k.Press({0, 0});
  k.s.ui().Press(2, UiScene::Px(1140, 160));
  k.s.ui().Release(2);
  k.Drag({0, 60});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(k.joy->isHolding);
  k.ExpectOutput(0, 0.6f, 0.6f);
}

}  // namespace
}  // namespace arena
