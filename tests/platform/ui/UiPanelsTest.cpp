// The one rule of which panel is on top, for fingers, keys and pads alike, and the focus that
// keys and pads move: on a bare canvas with a few buttons and panels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiFocus.h"

namespace arena {
namespace {

using test::UiScene;

/// A row of three buttons on the canvas, and two panels over them (each a full-screen shade
/// with an OK and a close button); the panels start hidden.
struct PanelScene : UiScene {
  PanelScene() {
    for (int i = 0; i < 3; ++i) {
      Button& b = NewButton("b" + std::to_string(i), *canvas, {-300.f + 300.f * i, 0}, {200, 80});
      b.AddListener([this, i] { clicks.push_back("b" + std::to_string(i)); });
      below.push_back(&b.gameObject());
    }
    a = &Panel("PanelA");
    b = &Panel("PanelB");
    Frame();
  }
  GameObject& Panel(const std::string& name) {
    GameObject& p = Box(name, *canvas, {0, 0}, {1280, 720});
    p.AddComponent<Image>().color = {0, 0, 0, 0.5f};  // the shade
    Button& ok = NewButton(name + "OK", *p.GetComponent<RectTransform>(), {0, 200}, {160, 70});
    ok.AddListener([this, name] { clicks.push_back(name + "OK"); });
    Button& close =
        NewButton(name + "Close", *p.GetComponent<RectTransform>(), {0, -200}, {160, 70});
    GameObject* panel = &p;
    close.AddListener([this, panel, name] {
      clicks.push_back(name + "Close");
      panel->SetActive(false);
    });
    auto& holds = p.AddComponent<ModalPanel>();
    holds.cancelButton = &close;
    scene.AwakePending();
    p.SetActive(false);
    return p;
  }
  void Tap(Key k) {
    keys().Press(k);
    Frame();
    keys().Release(k);
  }
  KeyState& keys() { return scene.System<Keys>().state; }
  UiFocus& focus() { return scene.System<UiFocus>(); }
  std::string Focused() { return focus().focused() ? focus().focused()->name : "none"; }
  void TapAt(const GameObject& o) {
    ASSERT_TRUE(ui().ClickAt(o));
    Frame();
  }

  std::vector<GameObject*> below;
  GameObject *a = nullptr, *b = nullptr;
  std::vector<std::string> clicks;
};

TEST(UiPanels, TheTopPanelTakesEveryFingerAndIsDrawnOverWhatItCovers) {
  PanelScene s;
  s.a->SetActive(true);
  s.Frame();
  for (GameObject* o : s.below) s.TapAt(*o);
  EXPECT_TRUE(s.clicks.empty()) << "nothing under the panel takes a tap";
  EXPECT_FALSE(s.ui().IsOnTop(*s.below[1]));
  EXPECT_TRUE(s.ui().IsOnTop(*s.scene.Find("PanelAOK")));

  // Created after the panels, a widget still lies under an open one: the panel draws last.
  Button& late = s.NewButton("late", *s.canvas, {0, -100}, {160, 70});
  late.AddListener([&s] { s.clicks.push_back("late"); });
  s.Frame();
  s.TapAt(late.gameObject());
  EXPECT_TRUE(s.clicks.empty()) << "a later sibling is covered too";
  const auto& order = s.ui().DrawOrder();
  size_t lateAt = 0, shadeAt = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    if (&order[i].rect->gameObject() == &late.gameObject()) lateAt = i;
    if (&order[i].rect->gameObject() == s.a) shadeAt = i;
  }
  EXPECT_GT(shadeAt, lateAt) << "the shade dims it";

  // A second panel opened later lies over the first, on the same canvas.
  s.b->SetActive(true);
  s.Frame();
  s.TapAt(*s.scene.Find("PanelBOK"));
  EXPECT_EQ(s.clicks, std::vector<std::string>{"PanelBOK"});
  EXPECT_EQ(s.ui().TopPanel(), s.b->GetComponent<ModalPanel>());
  s.b->SetActive(false);
  EXPECT_EQ(s.ui().TopPanel(), s.a->GetComponent<ModalPanel>()) << "the first is on top again";

  // A panel on a higher canvas is on top whenever it opened.
  Canvas& high = s.NewCanvas("High", 5);
  GameObject& overlay = s.Box("Overlay", high, {0, 0}, {400, 300});
  overlay.AddComponent<Image>();
  overlay.AddComponent<ModalPanel>();
  s.scene.AwakePending();
  s.b->SetActive(true);
  s.Frame();
  EXPECT_EQ(s.ui().TopPanel(), overlay.GetComponent<ModalPanel>());
}

TEST(UiPanels, KeysMoveTheFocusPressAndCloseThePanelAndTheFocusComesBack) {
  PanelScene s;
  s.Tap(Key::Tab);
  EXPECT_EQ(s.Focused(), "b0") << "the first key shows the focus where it starts";
  EXPECT_TRUE(s.below[0]->GetComponent<RectTransform>()->focusRing);
  s.Tap(Key::Right);
  EXPECT_EQ(s.Focused(), "b1");
  EXPECT_FALSE(s.below[0]->GetComponent<RectTransform>()->focusRing) << "one ring at a time";
  EXPECT_TRUE(s.below[1]->GetComponent<RectTransform>()->focusRing);
  s.Tap(Key::D);
  EXPECT_EQ(s.Focused(), "b2");
  s.Tap(Key::Tab);
  EXPECT_EQ(s.Focused(), "b0") << "Tab goes round";
  s.keys().Press(Key::Shift);
  s.Tap(Key::Tab);
  s.keys().Release(Key::Shift);
  EXPECT_EQ(s.Focused(), "b2") << "Shift+Tab goes back";
  s.Tap(Key::PadLeft);
  EXPECT_EQ(s.Focused(), "b1");

  // A button opens a panel: its first widget takes the focus, and Esc closes it again.
  s.below[1]->GetComponent<Button>()->AddListener([&s] { s.a->SetActive(true); });
  s.Tap(Key::Enter);
  EXPECT_EQ(s.clicks, std::vector<std::string>{"b1"});
  s.Frame();
  EXPECT_EQ(s.Focused(), "PanelAOK");
  s.Tap(Key::Down);
  EXPECT_EQ(s.Focused(), "PanelAClose");
  s.Tap(Key::Down);
  EXPECT_EQ(s.Focused(), "PanelAOK") << "the focus stays in the panel";
  for (Key k : {Key::Left, Key::Right, Key::Tab, Key::PadRB}) {
    s.Tap(k);
    EXPECT_NE(s.Focused().find("PanelA"), std::string::npos);
  }
  s.clicks.clear();
  s.Tap(Key::Escape);
  EXPECT_EQ(s.clicks, std::vector<std::string>{"PanelAClose"}) << "Esc presses its cancel button";
  s.Frame();
  EXPECT_EQ(s.Focused(), "b1") << "back on the button that opened it";

  // Space and the pad's A press too; the pad's B is Esc.
  s.clicks.clear();
  s.Tap(Key::Space);
  s.Frame();
  s.Tap(Key::PadA);
  EXPECT_EQ(s.clicks, (std::vector<std::string>{"b1", "PanelAOK"}));
  s.Tap(Key::PadB);
  EXPECT_FALSE(s.a->activeSelf());
  // Esc with no panel open does nothing and is left to the game.
  s.clicks.clear();
  s.keys().Press(Key::Escape);
  s.Frame();
  EXPECT_TRUE(s.clicks.empty());
}

TEST(UiPanels, AKeyLaysTheUiOutOnceHoweverManyWidgetsItWeighs) {
  PanelScene s;
  s.Frame();
  const uint64_t before = s.ui().walks();
  s.Frame();
  EXPECT_EQ(s.ui().walks(), before) << "no key, no finger: the focus leaves the UI alone";
  s.Tap(Key::Tab);
  s.Tap(Key::Right);
  EXPECT_EQ(s.Focused(), "b1");
  EXPECT_EQ(s.ui().walks(), before) << "the layout stands: keys reuse it, widget after widget";
}

TEST(UiPanels, AWayHeldDownMovesAgainAndAgain) {
  PanelScene s;
  s.Tap(Key::Tab);
  s.keys().Press(Key::Right);
  s.Frame();
  EXPECT_EQ(s.Focused(), "b1");
  for (int i = 0; i < 20; ++i) s.Frame();  // a third of a second: not yet
  EXPECT_EQ(s.Focused(), "b1");
  for (int i = 0; i < 8; ++i) s.Frame();
  EXPECT_EQ(s.Focused(), "b2") << "held, it goes on";
  s.keys().Release(Key::Right);
  for (int i = 0; i < 60; ++i) s.Frame();
  EXPECT_EQ(s.Focused(), "b2") << "let go, it stops";
}

TEST(UiPanels, ATapHidesTheRingAndTheFocusFollowsIt) {
  PanelScene s;
  s.Tap(Key::Tab);
  s.TapAt(*s.below[2]);
  EXPECT_FALSE(s.focus().ringShown());
  EXPECT_FALSE(s.below[0]->GetComponent<RectTransform>()->focusRing);
  EXPECT_EQ(s.Focused(), "b2");
  s.Tap(Key::Left);
  EXPECT_EQ(s.Focused(), "b2") << "the first key after a tap only shows the ring again";
  EXPECT_TRUE(s.below[2]->GetComponent<RectTransform>()->focusRing);
}

TEST(UiPanels, ABarTakesLeftAndRightAndHiddenOrDisabledWidgetsAreSkipped) {
  PanelScene s;
  GameObject& bar = s.Box("bar", *s.canvas, {0, -200}, {300, 40});
  bar.AddComponent<Image>();
  auto& slider = bar.AddComponent<Slider>();
  slider.value = 0.5f;
  s.below[1]->GetComponent<Button>()->interactable = false;
  s.scene.AwakePending();
  s.Frame();
  s.Tap(Key::Tab);
  EXPECT_EQ(s.Focused(), "b0");
  s.Tap(Key::Tab);
  EXPECT_EQ(s.Focused(), "b2") << "a button that cannot be pressed takes no focus";
  s.Tap(Key::Down);
  EXPECT_EQ(s.Focused(), "bar");
  s.Tap(Key::Right);
  EXPECT_NEAR(slider.value, 0.6f, 1e-5f);
  s.Tap(Key::Left);
  s.Tap(Key::Left);
  EXPECT_NEAR(slider.value, 0.4f, 1e-5f);
  bar.SetActive(false);
  s.Frame();
  s.Tap(Key::Up);
  EXPECT_NE(s.Focused(), "bar") << "a hidden widget loses the focus";
}

TEST(UiPanels, APanelThatHandsOverToAnotherGivesTheFocusBackToWhatOpenedTheFirst) {
  // As the gift offer's WATCH does: it shows the video over the menu and closes its panel (in
  // either order); the video closes, or (a stand-in ad) is destroyed, when it ends.
  for (const bool byKey : {true, false})
    for (const bool destroyed : {false, true})
      for (const bool showFirst : {false, true}) {
        SCOPED_TRACE(std::string(byKey ? "by key" : "by tap") + (destroyed ? ", destroyed" : "") +
                     (showFirst ? ", shown first" : ""));
        PanelScene s;
        s.below[1]->GetComponent<Button>()->AddListener([&s] { s.a->SetActive(true); });
        s.scene.Find("PanelAOK")->GetComponent<Button>()->AddListener([&s, showFirst] {
          if (showFirst) s.b->SetActive(true);
          s.a->SetActive(false);
          if (!showFirst) s.b->SetActive(true);
        });
        s.Tap(Key::Tab);
        s.Tap(Key::Right);
        s.Tap(Key::Enter);
        s.Frame();
        ASSERT_EQ(s.Focused(), "PanelAOK");
        if (byKey)
          s.Tap(Key::Enter);
        else
          s.TapAt(*s.scene.Find("PanelAOK"));
        s.Frame();
        ASSERT_TRUE(s.b->activeSelf());
        if (destroyed)
          s.scene.Destroy(*s.b);
        else
          s.Tap(Key::Escape);
        s.Frame();
        s.Frame();
        EXPECT_EQ(s.Focused(), "b1") << "not the hidden button of the panel that closed";
      }
}

}  // namespace
}  // namespace arena
