/*
 * Drives UiInput with scripted fingers and checks which widget receives each press, drag, release
 * and click. Small fixtures build a scene, attach listeners that write into the fixture, and wake
 * the new objects before a test touches them. A test then calls Press, Drag and Release, runs
 * Frame, and only afterwards reads the recorded names, events or counters. Because the listeners
 * keep a pointer to their fixture, a fixture has to stay at one address for as long as its scene
 * can call them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/ui/PointerTarget.h"

namespace arena {
namespace {

using test::UiScene;

// The middle of the 1280 x 720 canvas, where a widget with offset {0, 0} has its centre.
const Vec2 kCentre = UiScene::Px(640, 360);

/// Counts the clicks of buttons by name.
struct Clicks {
  std::vector<std::string> names;
  // The listener keeps this object's address and a reference to the button, so both must still be
  // there when the click comes. The name is read at click time.
  void Watch(Button& b) {
    b.AddListener([this, &b] { names.push_back(b.gameObject().name); });
  }
};

// Two canvases and a stack of widgets all covering the screen's centre:
//   Low (order 0):  btnLow
//   High (order 5): panel (image) > btnChild > label (image);  btnLater after panel
struct Stack {
  // Owns the widgets that the pointers below refer to.
  UiScene s;
  Canvas* high;
  Button *low, *child, *later;
  GameObject* panel;
  Clicks clicks;

  Stack() {
    low = &s.NewButton("btnLow", *s.canvas, {0, 0}, {300, 300});
    high = &s.NewCanvas("High", 5);
    panel = &s.Box("panel", *high, {0, 0}, {300, 300});
    panel->AddComponent<Image>();
    child = &s.NewButton("btnChild", *panel->GetComponent<RectTransform>(), {0, 0}, {200, 200});
    // The label is a child of btnChild and has an image of its own, so it is what a finger at the
    // centre meets first; the click must still be credited to the button.
    s.Box("label", *child, {0, 0}, {150, 40}).AddComponent<Image>();
    later = &s.NewButton("btnLater", *high, {0, 0}, {100, 100});
    for (Button* b : {low, child, later}) clicks.Watch(*b);
    s.scene.AwakePending();
  }
};

// Each case removes or reorders layers of the stack, and the click must move to the next one down:
// btnLater, then btnChild, then the bare panel, then btnLow on the lower canvas.
TEST(UiRouting, PressGoesToTheTopmostShownWidget) {
  struct Case {
    const char* what;
    std::function<void(Stack&)> setUp;
    const char* clicked;  // "" when the finger is stopped by a bare image
  } cases[] = {
      {"later sibling draws over the panel", [](Stack&) {}, "btnLater"},
      {"deeper child over its parent; its label counts as the button",
       [](Stack& k) { k.later->gameObject().SetActive(false); }, "btnChild"},
      {"a bare image stops the finger",
       [](Stack& k) {
         k.later->gameObject().SetActive(false);
         k.child->gameObject().SetActive(false);
       },
       ""},
      {"an image that is no raycast target lets it through",
       [](Stack& k) {
         k.later->gameObject().SetActive(false);
         k.child->gameObject().SetActive(false);
         k.panel->GetComponent<Image>()->raycastTarget = false;
       },
       "btnLow"},
      {"a hidden canvas takes nothing", [](Stack& k) { k.high->gameObject().SetActive(false); },
       "btnLow"},
      {"sortingOrder beats creation order", [](Stack& k) { k.high->sortingOrder = -1; }, "btnLow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each case, since setUp changes the widgets.
    Stack k;
    c.setUp(k);
    k.s.ui().Press(1, kCentre);
    k.s.Frame();
    k.s.ui().Release(1);
    k.s.Frame();
    std::vector<std::string> want;
    // An empty name leaves the list empty, so that case demands that no button at all was clicked,
    // btnLow under the panel included.
    if (*c.clicked) want.push_back(c.clicked);
    EXPECT_EQ(k.clicks.names, want);
  }
}

/// A pad on the left half that records its raw finger events, and a button on the right.
struct PadAndButton {
  UiScene s;
  PointerTarget* pad;
  Button* button;
  // One entry per event as "kind finger x,y", with the coordinates cut to whole pixels, such as
  // "down 7 100,300".
  std::vector<std::string> log;
  int clicks = 0;

  PadAndButton() {
    // At 1280 x 720 the pad covers x from 0 to 640 over the full height. The button below is
    // centred on x = 640 + 400 = 1040 and covers x 940 to 1140, y 260 to 460.
    GameObject& area = s.Box("Pad", *s.canvas, {-320, 0}, {640, 720});
    pad = &area.AddComponent<PointerTarget>();
    // Makes one handler per event kind; kind may be kept as a bare pointer because string literals
    // last for the whole program.
    auto rec = [this](const char* kind) {
      return [this, kind](const PointerEvent& e) {
        log.push_back(std::string(kind) + " " + std::to_string(e.fingerId) + " " +
                      std::to_string(int(e.position.x)) + "," + std::to_string(int(e.position.y)));
      };
    };
    pad->onPointerDown = rec("down");
    pad->onDrag = rec("drag");
    pad->onPointerUp = rec("up");
    button = &s.NewButton("ClickSkill1", *s.canvas, {400, 0}, {200, 200});
    button->AddListener([this] { ++clicks; });
    s.scene.AwakePending();
  }
};

TEST(UiRouting, DragAndReleaseStayWithTheWidgetThatTookThePress) {
  PadAndButton f;
  f.s.ui().Press(7, {100, 300});
  f.s.ui().Drag(7, {1040, 360});   // over the button
  // Positions are passed on unclamped, so the log must show 5000,-200.
  f.s.ui().Drag(7, {5000, -200});  // off the screen
  f.s.Frame();
  EXPECT_FALSE(f.button->pressed);
  f.s.ui().Drag(7, {1040, 360});
  // Release takes no position: the up event reports the finger's last one, 1040,360.
  f.s.ui().Release(7);  // lifted over the button
  f.s.Frame();
  EXPECT_EQ(f.log,
            (std::vector<std::string>{"down 7 100,300", "drag 7 1040,360", "drag 7 5000,-200",
                                      "drag 7 1040,360", "up 7 1040,360"}));
  EXPECT_EQ(f.clicks, 0);
  EXPECT_EQ(f.s.ui().HeldFingers(), 0u);
}

TEST(UiRouting, TheUiIsLaidOutOnlyForFingersThatNeedItAndThenWhereItIsNow) {
  PadAndButton f;
  UiInput& ui = f.s.ui();
  f.s.Frame();
  uint64_t walks = ui.walks();
  // Returns the layout walks since its previous call and moves the baseline, so each check covers
  // only the steps just before it.
  auto walked = [&] {
    uint64_t w = ui.walks() - walks;
    walks = ui.walks();
    return w;
  };
  f.s.Frame();
  EXPECT_EQ(walked(), 0u) << "nothing arrived: nothing to route";
  ui.Press(7, {100, 300});
  f.s.Frame();
  EXPECT_EQ(walked(), 0u) << "a press hits the layout that still stands, without a walk";
  ui.Drag(7, {200, 300});
  f.s.Frame();
  ui.Drag(7, {300, 300});
  ui.Key(UiKey::Enter);
  ui.TextInput("x");
  f.s.Frame();
  EXPECT_EQ(walked(), 0u) << "drags, keys and typing go to who holds them";
  EXPECT_EQ(f.log.back(), "drag 7 300,300");
  ui.Release(7);
  f.s.Frame();
  EXPECT_EQ(walked(), 0u);

  // Moved since the last layout: the next press finds the button where it is now.
  f.button->GetComponent<RectTransform>()->SetAnchoredPosition({-400, 0});
  // Moving a widget costs no walk by itself; the layout waits until a press needs it.
  f.s.Frame();
  EXPECT_EQ(walked(), 0u);
  // The button's new centre is 640 - 400 = 240, which is also over the pad. The button was created
  // later, so it lies on top and takes the press.
  ui.Press(8, UiScene::Px(240, 360));
  ui.Release(8);
  f.s.Frame();
  EXPECT_EQ(walked(), 1u) << "a press lays the moved button out once, and hits what it laid out";
  EXPECT_EQ(f.clicks, 1);
}

TEST(UiRouting, ButtonClicksOnlyWhenLiftedInsideItsRectangle) {
  struct Case {
    const char* what;
    std::vector<Vec2> drags;
    bool interactable;
    int clicks;
  } cases[] = {
      {"tap", {}, true, 1},
      {"slid inside", {{1100, 400}}, true, 1},
      {"dragged out", {{640, 360}}, true, 0},
      {"out and back in", {{640, 360}, {1000, 300}}, true, 1},
      {"not interactable", {}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PadAndButton f;
    f.button->interactable = c.interactable;
    f.s.ui().Press(2, {1040, 360});
    // The button's rectangle is x 940 to 1140, y 260 to 460: {1100, 400} and {1000, 300} are
    // inside, {640, 360} is outside. Only the last position before the release decides the click.
    for (Vec2 d : c.drags) f.s.ui().Drag(2, d);
    f.s.Frame();
    // Checked after the drags, so in "dragged out" the button still counts as pressed with its
    // finger at x = 640.
    EXPECT_EQ(f.button->pressed, c.interactable);  // the pressed look holds while down
    f.s.ui().Release(2);
    f.s.Frame();
    EXPECT_FALSE(f.button->pressed);
    EXPECT_EQ(f.clicks, c.clicks);
  }
}

// The player steers with one thumb and taps skills with the other.
TEST(UiRouting, FingersAreIndependent) {
  PadAndButton f;
  f.s.ui().Press(1, {200, 400});
  f.s.ui().Press(2, {1040, 360});
  f.s.Frame();
  EXPECT_EQ(f.s.ui().HeldFingers(), 2u);
  f.s.ui().Drag(1, {250, 400});
  f.s.ui().Release(2);
  // Finger 1 moves both before and after finger 2 lifts, so a release that disturbed the other
  // finger would lose the second drag.
  f.s.ui().Drag(1, {300, 400});
  f.s.Frame();
  EXPECT_EQ(f.clicks, 1);
  EXPECT_EQ(f.log,
            (std::vector<std::string>{"down 1 200,400", "drag 1 250,400", "drag 1 300,400"}));
  f.s.ui().Release(1);
  f.s.Frame();
  EXPECT_EQ(f.log.back(), "up 1 300,400");
}

TEST(UiRouting, ClickAtTapsTheWidgetCentreInOneFrameOrTwo) {
  for (bool sameFrame : {true, false}) {
    SCOPED_TRACE(sameFrame ? "same frame" : "consecutive frames");
    PadAndButton f;
    // Asked before any frame has run, so the centre must be available without one.
    auto centre = f.s.ui().ScreenCenter(f.button->gameObject());
    ASSERT_TRUE(centre);
    EXPECT_FLOAT_EQ(centre->x, 1040);
    EXPECT_FLOAT_EQ(centre->y, 360);
    if (sameFrame) {
      ASSERT_TRUE(f.s.ui().ClickAt(f.button->gameObject()));
    } else {
      f.s.ui().Press(UiInput::kScriptFinger, *centre);
      f.s.Frame();
      // The press alone must not click; the click comes with the release.
      EXPECT_EQ(f.clicks, 0);
      f.s.ui().Release(UiInput::kScriptFinger);
    }
    f.s.Frame();
    EXPECT_EQ(f.clicks, 1);
  }
}

TEST(UiRouting, ClickAtRefusesHiddenWidgetsAndIsBlockedByCovers) {
  PadAndButton f;
  f.button->gameObject().SetActive(false);
  EXPECT_FALSE(f.s.ui().ClickAt(f.button->gameObject()));
  f.button->gameObject().SetActive(true);

  Canvas& popup = f.s.NewCanvas("Popup", 10);
  f.s.Box("Cover", popup, {0, 0}, {2000, 2000}).AddComponent<Image>();
  f.s.scene.AwakePending();
  // True means only that the tap was sent to the button's centre. The cover on the higher canvas
  // then takes it, so the click count stays 0.
  EXPECT_TRUE(f.s.ui().ClickAt(f.button->gameObject()));
  f.s.Frame();
  EXPECT_EQ(f.clicks, 0);
}

TEST(UiRouting, RemovingAHeldWidgetDropsItsFinger) {
  PadAndButton f;
  f.s.ui().Press(3, {100, 100});
  f.s.Frame();
  f.s.scene.Destroy(f.pad->gameObject());
  f.s.Frame();  // removed at the end of this frame
  EXPECT_EQ(f.s.ui().HeldFingers(), 0u);
  // The finger no longer belongs to any widget, so its later drag and release must add nothing to
  // the log, not even an "up".
  f.s.ui().Drag(3, {120, 100});
  f.s.ui().Release(3);
  f.s.Frame();
  EXPECT_EQ(f.log, std::vector<std::string>{"down 3 100,100"});
}

}  // namespace
}  // namespace arena
