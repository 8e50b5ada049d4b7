// The UI keeps its layout and draw order until something it depends on changes. A change it
// missed would draw a widget where it was, or hit one that is gone: every case below is
// compared with a layout built from nothing.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "UiTestScene.h"
#include "platform/core/Camera.h"
#include "platform/ui/ModalPanel.h"

namespace arena {
namespace {

using test::UiScene;

// A button with a label on the screen canvas, a second canvas above it, a canvas inside a
// plain holder object, a panel not yet open, and a label over a "fighter" on a world canvas.
struct Screen {
  UiScene s;
  Button* button;
  GameObject* label;
  Canvas* over;
  GameObject* holder;
  GameObject* panel;
  GameObject* fighter;
  Button* tag;

  Screen() {
    GameObject& cam = s.scene.CreateObject("Main Camera");
    cam.transform().SetLocalPosition({0, 0, -10});
    cam.AddComponent<Camera>().orthographicSize = 3.6f;  // 100 pixels per world unit
    button = &s.NewButton("Button", *s.canvas, {-200, 0}, {160, 80});
    label = &s.Box("Label", *button, {0, 0}, {100, 40});
    over = &s.NewCanvas("Over", 5);
    s.NewButton("OverButton", *over, {300, 200}, {120, 60});
    holder = &s.scene.CreateObject("Holder");
    Canvas& held = s.NewCanvas("Held", 2);
    held.transform().SetParent(&holder->transform());
    s.NewButton("HeldButton", held, {0, -250}, {120, 60});
    panel = &s.Box("Panel", *s.canvas, {0, 0}, {400, 300});
    panel->AddComponent<Image>();
    panel->AddComponent<ModalPanel>();
    panel->SetActive(false);
    fighter = &s.scene.CreateObject("Fighter");
    fighter->transform().SetLocalPosition({-3, 2, 0});
    Canvas& world = s.NewCanvas("FighterLabel", 0);
    world.renderMode = Canvas::Mode::World;
    world.transform().SetParent(&fighter->transform(), false);
    world.transform().SetLocalScale({0.01f, 0.01f, 1});
    world.GetComponent<RectTransform>()->SetSizeDelta({200, 100});
    tag = &s.NewButton("Tag", world, {0, 0}, {100, 50});
    s.scene.AwakePending();
    s.Frame();
    s.ui().DrawOrder();
  }

  /// The draw order a UI that never saw this scene builds.
  std::vector<UiNode> Afresh() {
    UiInput fresh(s.scene);
    for (const char* name : {"Canvas", "Over", "Held", "FighterLabel", "Hit"})
      if (GameObject* o = s.scene.Find(name)) fresh.Register(*o->GetComponent<Canvas>());
    fresh.Register(*panel->GetComponent<ModalPanel>());
    return fresh.DrawOrder();
  }
};

void ExpectSame(const std::vector<UiNode>& got, const std::vector<UiNode>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].rect, want[i].rect) << "node " << i;
    EXPECT_EQ(got[i].canvas, want[i].canvas) << "node " << i;
    const PixelRect a = got[i].screen, b = want[i].screen;
    EXPECT_TRUE(a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h)
        << got[i].rect->gameObject().name;
  }
}

TEST(UiLayoutReuse, EveryChangeOfTheLayoutIsSeenAndNothingElseWalksTheUi) {
  struct Case {
    const char* what;
    std::function<void(Screen&)> change;
    uint64_t walks;
  } cases[] = {
      {"nothing", [](Screen&) {}, 0},
      {"the fighter walks",
       [](Screen& f) {
         f.fighter->transform().SetLocalPosition({1, -1, 0});
       },
       0},
      {"the fighter grows",
       [](Screen& f) {
         f.fighter->transform().SetLocalScale({2, 2, 1});
       },
       0},
      {"the camera moves",
       [](Screen& f) {
         f.s.scene.Find("Main Camera")->transform().SetLocalPosition({1, 1, -10});
       },
       0},
      {"set to where it is",
       [](Screen& f) {
         f.button->GetComponent<RectTransform>()->SetAnchoredPosition({-200, 0});
         f.button->transform().SetLocalScale({1, 1, 1});
         f.button->gameObject().SetActive(true);
       },
       0},
      {"moved by its anchors",
       [](Screen& f) {
         f.button->GetComponent<RectTransform>()->SetAnchoredPosition({50, 60});
       },
       1},
      {"resized",
       [](Screen& f) {
         f.button->GetComponent<RectTransform>()->SetSizeDelta({10, 10});
       },
       1},
      {"stretched",
       [](Screen& f) {
         f.label->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
       },
       1},
      {"pivot",
       [](Screen& f) {
         f.button->GetComponent<RectTransform>()->SetPivot({0, 0});
       },
       1},
      {"moved by its transform",
       [](Screen& f) {
         f.button->transform().SetLocalPosition({300, -100, 0});
       },
       1},
      {"scaled",
       [](Screen& f) {
         f.button->transform().SetLocalScale({2, 2, 1});
       },
       1},
      {"hidden", [](Screen& f) { f.button->gameObject().SetActive(false); }, 1},
      {"its label hidden", [](Screen& f) { f.label->SetActive(false); }, 1},
      {"a new widget, not yet awake",
       [](Screen& f) {
         f.s.NewButton("New", *f.over, {-300, -200}, {50, 50});
       },
       1},
      {"removed", [](Screen& f) { f.s.scene.Destroy(f.button->gameObject()); }, 1},
      {"its label moves to the canvas above",
       [](Screen& f) { f.label->transform().SetParent(&f.over->transform()); }, 1},
      {"a canvas switched off", [](Screen& f) { f.over->enabled = false; }, 1},
      {"a canvas sorted under", [](Screen& f) { f.over->sortingOrder = -1; }, 1},
      {"a banner above the canvas", [](Screen& f) { f.s.canvas->topInset = 90; }, 1},
      {"the canvas's holder hidden", [](Screen& f) { f.holder->SetActive(false); }, 1},
      {"the fighter hidden", [](Screen& f) { f.fighter->SetActive(false); }, 1},
      {"a panel opens", [](Screen& f) { f.panel->SetActive(true); }, 1},
      {"the window resized", [](Screen& f) { f.s.scene.SetScreenSize(800, 600); }, 1},
      {"the tag moved on its label",
       [](Screen& f) {
         f.tag->GetComponent<RectTransform>()->SetAnchoredPosition({30, 0});
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen f;
    UiInput& ui = f.s.ui();
    c.change(f);
    const uint64_t before = ui.walks();
    const std::vector<UiNode> got = ui.DrawOrder();
    EXPECT_EQ(ui.walks() - before, c.walks);
    ExpectSame(got, f.Afresh());
    // Laid out now: the next frame reuses it, and so do the hit tests keys ask for.
    f.s.Frame();
    const uint64_t settled = ui.walks();
    ui.DrawOrder();
    GameObject& other = *f.s.scene.Find("OverButton");
    for (int i = 0; i < 5; ++i) ui.IsOnTop(other);
    EXPECT_EQ(ui.walks(), settled);
  }
}

TEST(UiLayoutReuse, FingersFindWidgetsWhereTheyAreNowWithoutAWalkAtRest) {
  Screen f;
  UiInput& ui = f.s.ui();
  auto centre = [&](Component& c) { return *ui.ScreenCenter(c.gameObject()); };
  const uint64_t before = ui.walks();
  EXPECT_EQ(ui.Raycast(centre(*f.button)), &f.button->gameObject());
  EXPECT_TRUE(ui.IsOnTop(f.tag->gameObject()));
  EXPECT_EQ(ui.walks(), before) << "nothing changed since the last layout";

  // The fighter walks: its label is hit where it stands now, still without a walk.
  const Vec2 was = centre(*f.tag);
  f.fighter->transform().SetLocalPosition({2, -1, 0});
  EXPECT_EQ(ui.Raycast(was), nullptr);
  EXPECT_EQ(ui.Raycast(centre(*f.tag)), &f.tag->gameObject());
  EXPECT_EQ(ui.walks(), before);

  // The button moves by a field: the next hit finds it there, and the old place is empty.
  const Vec2 old = centre(*f.button);
  f.button->GetComponent<RectTransform>()->SetAnchoredPosition({200, -100});
  EXPECT_EQ(ui.Raycast(old), nullptr);
  EXPECT_EQ(ui.Raycast(centre(*f.button)), &f.button->gameObject());
  // A panel opens over it: the button is out of reach at once.
  f.panel->SetActive(true);
  EXPECT_FALSE(ui.IsOnTop(f.button->gameObject()));
}

// The HUD's joystick knob and a damage number over a fighter change one canvas each: only
// that canvas is laid out again, and in a screen canvas only the branch (the canvas's child)
// that changed; the others keep their nodes (world ones placed anew where the fighter stands
// now), and fingers, keys and the draw order find what a layout from nothing finds.
TEST(UiLayoutReuse, AChangeUnderOneCanvasLaysOutThatCanvasAlone) {
  struct Case {
    const char* what;
    std::function<void(Screen&)> change;
    uint64_t canvases;  // of 4: Canvas, Over, Held and the world one
    uint64_t branches;  // of 5: Canvas's button and panel, one each on the others
  } cases[] = {
      {"a button on the bottom canvas moves",
       [](Screen& f) {
         f.button->transform().SetLocalPosition({300, -100, 0});
       },
       1, 1},
      {"the label inside that button moves (a knob in its ring)",
       [](Screen& f) {
         f.label->transform().SetLocalPosition({10, 5, 0});
       },
       1, 1},
      {"two children of the bottom canvas swap places",
       [](Screen& f) {
         f.button->transform().SetParent(nullptr);
         f.button->transform().SetParent(&f.s.canvas->transform(), false);
       },
       1, 1},
      {"the bottom canvas's own pivot moves everything on it",
       [](Screen& f) {
         f.s.canvas->GetComponent<RectTransform>()->SetPivot({0, 0});
       },
       1, 2},
      {"a new widget on the canvas above",
       [](Screen& f) {
         f.s.NewButton("New", *f.over, {-300, -200}, {50, 50});
       },
       1, 1},
      {"the canvas above sorted under", [](Screen& f) { f.over->sortingOrder = -1; }, 1, 1},
      {"the held canvas's holder hidden", [](Screen& f) { f.holder->SetActive(false); }, 0, 0},
      {"its label moves to the canvas above, keeping its local place",
       [](Screen& f) { f.label->transform().SetParent(&f.over->transform(), false); }, 2, 2},
      {"the tag moved on its label",
       [](Screen& f) {
         f.tag->GetComponent<RectTransform>()->SetAnchoredPosition({30, 0});
       },
       1, 1},
      {"a damage number over the fighter",
       [](Screen& f) {
         Canvas& hit = f.s.NewCanvas("Hit", 0);
         hit.renderMode = Canvas::Mode::World;
         hit.transform().SetParent(&f.fighter->transform(), false);
         hit.transform().SetLocalScale({0.01f, 0.01f, 1});
         f.s.Box("Number", hit, {0, 40}, {60, 30});
         f.s.scene.AwakePending();
       },
       1, 1},
      {"a panel opens", [](Screen& f) { f.panel->SetActive(true); }, 4, 5},
      {"the window resized", [](Screen& f) { f.s.scene.SetScreenSize(800, 600); }, 4, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen f;
    UiInput& ui = f.s.ui();
    c.change(f);
    f.fighter->transform().SetLocalPosition({1, -1, 0});  // the kept label must follow
    UiInput fresh(f.s.scene);
    for (const char* n : {"Canvas", "Over", "Held", "FighterLabel", "Hit"})
      if (GameObject* o = f.s.scene.Find(n)) fresh.Register(*o->GetComponent<Canvas>());
    fresh.Register(*f.panel->GetComponent<ModalPanel>());
    GameObject& tag = f.tag->gameObject();
    const bool tagOnTop = fresh.IsOnTop(tag);
    // A tap on the label where it stands now: the frame's routing lays out once.
    const uint64_t walks = ui.walks(), canvases = ui.canvasWalks(), branches = ui.branchWalks();
    ASSERT_TRUE(ui.ClickAt(tag));
    f.s.Frame();
    EXPECT_EQ(ui.walks() - walks, 1u);
    EXPECT_EQ(ui.canvasWalks() - canvases, c.canvases);
    EXPECT_EQ(ui.branchWalks() - branches, c.branches);
    EXPECT_EQ(ui.lastPressed() == &tag, tagOnTop);
    ExpectSame(ui.DrawOrder(), f.Afresh());
    for (const char* name : {"Button", "OverButton", "HeldButton", "Tag"}) {
      GameObject& w = *f.s.scene.Find(name);
      EXPECT_EQ(ui.IsOnTop(w), fresh.IsOnTop(w)) << name;
    }
  }
}

}  // namespace
}  // namespace arena
