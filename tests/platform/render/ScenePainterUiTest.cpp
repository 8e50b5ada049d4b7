// The canvases as drawn: screen text at its anchored edge at any window size, labels that
// follow their fighter, fill amounts, the pressed look, and the stacking of canvases.
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/ScenePainterFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace arena {
namespace {

using test::BoxOf;
using test::kBackground;
using test::kBlue;
using test::kGreen;
using test::kRed;
using test::PaintScene;

// Builds small scenes in code, paints them and checks the pixels that come out. Most tests let the
// scene settle first, while the button test steps through single frames of one scene because it
// compares states. Checks either measure the box around a colour or sample single points, so
// widgets get flat, distinct colours and the expected places are worked out by hand from the
// window and widget sizes. With 720 rows, a screen canvas unit is one pixel.
constexpr SDL_Color kYellow{255, 220, 0, 255};
// The tests set no colour on the texts and images they look for in this one, so it stands for the
// widgets' default.
constexpr SDL_Color kWhite{255, 255, 255, 255};

// The offset runs from the parent's centre with y upwards, so {0, -40} lands 40 units below it.
// The image is returned so that a test can go on to change its fill or keep a pointer to it.
Image& Fill(PaintScene& s, Component& parent, Vec2 size, Color c, Vec2 pos = {0, 0}) {
  Image& img = s.Box("Image", parent, {0.5f, 0.5f}, pos, size).AddComponent<Image>();
  img.color = c;
  return img;
}

// The 960, 1280 and 1600 wide cases share a height of 720, so they change only the aspect ratio.
// 1920x1080 is the case that changes the scale.
TEST(ScenePainterUi, ScreenTextSitsAtItsAnchoredEdgeAtAnyWindowSize) {
  struct Case {
    int w, h;
    Vec2 corner;  // anchor and pivot of the label's rectangle
    Text::Align align;
  };
  const Case cases[] = {
      {1280, 720, {1, 1}, Text::Align::Right}, {1920, 1080, {1, 1}, Text::Align::Right},
      {1600, 720, {1, 1}, Text::Align::Right}, {1280, 720, {0, 0}, Text::Align::Left},
      {960, 720, {0, 0}, Text::Align::Left},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " corner " << c.corner.x);
    PaintScene s(c.w, c.h);
    Canvas& hud = s.ScreenCanvas("HUD");
    // The sign pulls the label inwards from whichever corner it is anchored to: left and down from
    // {1, 1}, right and up from {0, 0}.
    const Vec2 inset{c.corner.x > 0 ? -10.f : 10.f, c.corner.y > 0 ? -10.f : 10.f};
    Text& t = s.Box("txtLevel", hud, c.corner, inset, {400, 60}).AddComponent<Text>();
    t.text = "Level 12";
    t.fontSize = 40;
    t.color = {1, 220 / 255.f, 0, 1};
    t.alignment = c.align;
    auto px = s.Settled();

    // Height alone sets the scale. At 1920x1080 k is 1.5, so a right-aligned label should end near
    // x = 1920 - 15 = 1905, and its glyphs must lie between rows 15 and 105.
    const float k = c.h / 720.f;  // output pixels per design unit
    SDL_Rect box = BoxOf(px, kYellow, 50);
    // Without any yellow the edge checks would measure nothing. A failure here ends the whole
    // test, so later sizes are not tried.
    ASSERT_GT(box.w, 0);
    EXPECT_GT(box.h, 20 * k) << "the font scales with the window";
    if (c.corner.x > 0) {
      EXPECT_NEAR(box.x + box.w, c.w - 10 * k, 8 * k);
      EXPECT_GT(box.y, 10 * k);
      EXPECT_LT(box.y + box.h, 70 * k);
    } else {
      EXPECT_NEAR(box.x, 10 * k, 8 * k);
      EXPECT_GT(box.y, c.h - 70 * k);
      EXPECT_LT(box.y + box.h, c.h - 10 * k);
    }
    // The outline is a black stroke around the yellow glyphs.
    SDL_Rect stroke = BoxOf(px, {0, 0, 0, 255}, 12);
    EXPECT_GT(stroke.w, box.w);
  }
}

// The blue body is 3 by 1 units, which is 300 by 100 pixels around the canvas's centre. That
// covers both the name and the bar, so if it were drawn last neither colour would be found.
TEST(ScenePainterUi, WorldLabelAndBarFollowTheirFighterAboveEverySprite) {
  PaintScene s;
  GameObject& fighter = s.scene.CreateObject("Bot");
  fighter.transform().SetLocalPosition({-2, 0, 0});
  // A sprite sorted far above everything still sits under the labels.
  s.Put("Body", s.Svg("blue", "#0000ff"), {0, 1}, 1000, &fighter.transform()).size = {3, 1};
  GameObject& canvasObject = s.scene.CreateObject("Canvas", &fighter.transform());
  canvasObject.transform().SetLocalPosition({0, 1, 0});
  canvasObject.transform().SetLocalScale({0.01f, 0.01f, 0.01f});  // a canvas unit is 0.01 units
  canvasObject.AddComponent<RectTransform>().SetSizeDelta({300, 100});
  Canvas& canvas = canvasObject.AddComponent<Canvas>();
  canvas.renderMode = Canvas::Mode::World;
  Text& name = s.Box("Name", canvas, {0.5f, 0.5f}, {0, 0}, {300, 60}).AddComponent<Text>();
  name.text = "电脑 Bot";
  name.fontSize = 40;
  name.outline = false;
  // At 0.01 world units per canvas unit and 100 pixels per world unit, canvas units come out as
  // pixels: a 200 by 20 bar, 40 pixels below the label's centre.
  Fill(s, canvas, {200, 20}, {0, 1, 0, 1}, {0, -40});

  // The first place is where the fighter already stands. The second moves it after a paint, so a
  // position kept from the earlier picture would show.
  for (Vec2 at : {Vec2{-2, 0}, Vec2{3, -1.5f}}) {
    SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
    fighter.transform().SetLocalPosition({at.x, at.y, 0});
    auto px = s.Settled();
    // The canvas hangs one unit above the fighter: for {3, -1.5} the label's centre is at world
    // {3, -0.5}.
    SDL_Point label = PaintScene::Px({at.x, at.y + 1});
    SDL_Rect text = BoxOf(px, kWhite, 40);
    ASSERT_GT(text.w, 0);
    EXPECT_NEAR(text.x + text.w / 2.f, label.x, 6);
    EXPECT_NEAR(text.y + text.h / 2.f, label.y, 8);
    EXPECT_GT(text.h, 20);  // 40 canvas units = 0.4 world units = 40 pixels of font
    EXPECT_LT(text.h, 50);
    SDL_Rect bar = BoxOf(px, kGreen, 40);
    EXPECT_NEAR(bar.w, 200, 3);
    EXPECT_NEAR(bar.h, 20, 3);
    EXPECT_NEAR(bar.x + bar.w / 2.f, label.x, 2);
    EXPECT_NEAR(bar.y + bar.h / 2.f, label.y + 40, 2);
  }
}

// None ignores the amount, so both ends show at 0.3. Horizontal grows from the left, Vertical from
// the bottom, and a quarter of Radial360 is the top-right quadrant. An amount of 0 draws nothing.
TEST(ScenePainterUi, FilledImageShowsOnlyItsFilledPart) {
  struct Case {
    Image::FillMethod method;
    float amount;
    std::vector<Vec2> filled, empty;  // fractions of the image box, from its top-left
  };
  using M = Image::FillMethod;
  const Case cases[] = {
      {M::None, 0.3f, {{0.1f, 0.5f}, {0.9f, 0.5f}}, {}},
      {M::Horizontal, 0.5f, {{0.25f, 0.5f}}, {{0.75f, 0.5f}}},
      {M::Vertical, 0.25f, {{0.5f, 0.9f}}, {{0.5f, 0.5f}}},
      {M::Radial360, 0.25f, {{0.75f, 0.25f}}, {{0.25f, 0.25f}, {0.75f, 0.75f}}},
      {M::Horizontal, 0.f, {}, {{0.1f, 0.5f}, {0.9f, 0.5f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " " << c.amount);
    PaintScene s;
    Image& img = Fill(s, s.ScreenCanvas("HUD"), {400, 200}, {0, 1, 0, 1});
    img.fillMethod = c.method;
    img.fillAmount = c.amount;
    auto px = s.Settled();
    // A 400x200 image centred on 1280x720 has its top-left at 440, 260, so {0.75, 0.25} is sampled
    // at 740, 310.
    auto at = [](Vec2 f) {
      return SDL_Point{440 + static_cast<int>(400 * f.x), 260 + static_cast<int>(200 * f.y)};
    };
    for (Vec2 f : c.filled) EXPECT_TRUE(px.Near(at(f).x, at(f).y, kGreen)) << f.x << "," << f.y;
    for (Vec2 f : c.empty) EXPECT_TRUE(px.Near(at(f).x, at(f).y, kBackground)) << f.x << "," << f.y;
  }
}

// The 200-wide button starts at x = 540, so 543 lies just inside its resting edge. When held, 543
// must be bare and 548 covered, which allows a scale between about 0.92 and 0.97.
TEST(ScenePainterUi, AHeldButtonLooksPressedUntilTheFingerLifts) {
  PaintScene s;
  GameObject& b = s.Box("btPlayGame", s.ScreenCanvas("Menu"), {0.5f, 0.5f}, {0, 0}, {200, 100});
  b.AddComponent<Image>();
  b.AddComponent<Button>();
  auto& ui = s.scene.System<UiInput>();
  auto released = s.Frame();
  EXPECT_TRUE(released.Near(640, 360, kWhite, 10));
  EXPECT_TRUE(released.Near(543, 360, kWhite, 10));

  ui.Press(0, {640, 360});
  auto held = s.Frame();
  SDL_Color face = held.At(640, 360);
  EXPECT_LT(face.r, 225) << "darker";
  EXPECT_GT(face.r, 170);
  EXPECT_TRUE(held.Near(543, 360, kBackground)) << "shrunk about its centre";
  EXPECT_TRUE(held.Near(548, 360, {face.r, face.g, face.b, 255}, 10));

  // The release names the same pointer id, 0, as the press. The scene is the same one, so the full
  // size has to come back by itself.
  ui.Release(0);
  auto again = s.Frame();
  EXPECT_TRUE(again.Near(543, 360, kWhite, 10));
}

// Each layer is larger than the one above it, with half-widths of 100, 200, 300 and 600 pixels.
// Samples at 0, 150, 250 and 350 from the centre therefore each hit a different topmost layer.
TEST(ScenePainterUi, ScreenCanvasesStackByOrderAboveWorldCanvasesAboveTheArena) {
  PaintScene s;
  s.Put("Arena", s.Svg("red", "#ff0000"), {0, 0}, 1000).size = {12, 7};
  GameObject& wc = s.scene.CreateObject("WorldCanvas");
  wc.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
  wc.AddComponent<RectTransform>().SetSizeDelta({600, 600});
  Canvas& world = wc.AddComponent<Canvas>();
  world.renderMode = Canvas::Mode::World;
  world.sortingOrder = 50;  // world canvases stay under every screen canvas whatever the order
  Fill(s, world, {600, 600}, {0, 0, 1, 1});
  // Created before the canvas that belongs beneath it, so stacking by creation order would fail.
  Fill(s, s.ScreenCanvas("Top", 2), {200, 200}, {0, 1, 0, 1});
  Fill(s, s.ScreenCanvas("Under", 1), {400, 400}, {1, 1, 1, 1});
  auto px = s.Settled();
  EXPECT_TRUE(px.Near(640, 360, kGreen));
  EXPECT_TRUE(px.Near(640 + 150, 360, kWhite));
  EXPECT_TRUE(px.Near(640 + 250, 360, kBlue));
  EXPECT_TRUE(px.Near(640 + 350, 360, kRed));
}

TEST(ScenePainterUi, HiddenOrDisabledWidgetsAreNotDrawn) {
  // Borrowed pointers into one case's scene, valid only while that scene lives.
  struct Parts {
    Canvas* canvas;
    GameObject* panel;
    Image* image;
    Text* text;
  };
  const std::pair<const char*, std::function<void(Parts&)>> cases[] = {
      {"panel hidden", [](Parts& p) { p.panel->SetActive(false); }},
      {"canvas hidden", [](Parts& p) { p.canvas->gameObject().SetActive(false); }},
      {"canvas disabled", [](Parts& p) { p.canvas->enabled = false; }},
      {"widgets disabled", [](Parts& p) { p.image->enabled = p.text->enabled = false; }},
      {"transparent", [](Parts& p) { p.image->color.a = p.text->color.a = 0; }},
  };
  for (const auto& [what, hide] : cases) {
    SCOPED_TRACE(what);
    PaintScene s;
    Parts p{&s.ScreenCanvas("PanelFail"), nullptr, nullptr, nullptr};
    p.panel = &s.Box("Panel", *p.canvas, {0.5f, 0.5f}, {0, 0}, {400, 200});
    auto& rect = *p.panel->GetComponent<RectTransform>();
    p.image = &Fill(s, rect, {300, 100}, {0, 1, 0, 1});
    p.text = &s.Box("Label", rect, {0.5f, 0.5f}, {0, 0}, {300, 100}).AddComponent<Text>();
    p.text->text = "Game Over";
    // Wakes the widgets before hiding them, so each case hides something already live.
    s.scene.AwakePending();
    hide(p);
    auto px = s.Settled();
    // The rectangle is the whole 400x200 panel, centred. A single pixel left by either the image
    // or the text fails the case.
    EXPECT_EQ(px.CountDiffering({440, 260, 400, 200}, kBackground, 20), 0);
  }
}

// At its nominal size of 30, 200 Chinese characters would need about ten lines of 21, some 300
// units in a box 160 high. Even the short text therefore does not fit as it stands.
TEST(ScenePainterUi, AWrappingTextOfAnyLengthStaysInsideItsBox) {
  // The age-rating panel's case: a host's text of 200 or 18,000 characters, Chinese with no
  // spaces or Latin with them, in a 640 x 160 box on a 1280 x 720 screen.
  std::string chinese, latin;
  while (chinese.size() < 18000 * 3) chinese += "\xE9\x80\x82\xE9\xBE\x84\xE6\x8F\x90\xE7\xA4\xBA";
  while (latin.size() < 18000) latin += "Play in moderation and take a break every hour. ";
  // Lengths are in bytes. Each Chinese character takes three, so 600 bytes are 200 characters and
  // the cut falls between two of them; another length could split one.
  for (const std::string& text :
       {chinese.substr(0, 600), chinese, latin.substr(0, 200), latin.substr(0, 18000)}) {
    SCOPED_TRACE(text.size());
    PaintScene s(1280, 720);
    Canvas& ui = s.ScreenCanvas("Panel");
    Text& t = s.Box("ageText", ui, {0.5f, 0.5f}, {0, 0}, {640, 160}).AddComponent<Text>();
    t.text = text;
    t.fontSize = 30;
    t.outline = false;
    t.wrap = true;
    t.color = {1, 220 / 255.f, 0, 1};
    auto px = s.Settled();
    const SDL_Rect box = BoxOf(px, kYellow, 50);
    ASSERT_GT(box.w, 0);
    // The centred box spans x 320 to 960 and y 280 to 440, with one pixel of slack for rounding.
    EXPECT_GE(box.x, 320 - 1);
    EXPECT_LE(box.x + box.w, 960 + 1);
    EXPECT_GE(box.y, 280 - 1);
    EXPECT_LE(box.y + box.h, 440 + 1);
    EXPECT_GT(box.h, 60) << "more than one line";
    EXPECT_GT(box.w, 500) << "the lines use the box's width";
  }
}

}  // namespace
}  // namespace arena
