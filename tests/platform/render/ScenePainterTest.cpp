// The arena as drawn: sprites where the camera puts them, at their size, turned, tiled,
// stacked by sort order, hidden when hidden; particles; and caches that stay warm.
#include <gtest/gtest.h>

#include <functional>

#include "platform/anim/ParticleSystem.h"
#include "platform/render/ScenePainterFixture.h"

namespace arena {
namespace {

using test::kBackground;
using test::kBlue;
using test::kGreen;
using test::kRed;
using test::PaintScene;

TEST(ScenePainter, SpriteLandsWhereTheCameraPutsItAtItsDrawnSize) {
  struct Case {
    const char* what;
    Vec2 at;
    Vec2 size;          // SpriteRenderer.size; zero keeps the sprite's own 1 x 1 unit
    float parentScale;  // lossyScale multiplies the size
    Vec2 camera;
    Vec2 halfPx;  // expected half extent on screen
  };
  const Case cases[] = {
      {"own size", {2, 1}, {0, 0}, 1, {0, 0}, {50, 50}},
      {"size override", {-3, -1}, {2, 0.5f}, 1, {0, 0}, {100, 25}},
      {"parent scale", {0, 1.5f}, {0, 0}, 1.5f, {0, 0}, {75, 75}},
      {"camera moved", {2, 1}, {0, 0}, 1, {1.5f, -0.5f}, {50, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PaintScene s;
    s.camera->transform().SetLocalPosition({c.camera.x, c.camera.y, -10});
    GameObject& parent = s.scene.CreateObject("Parent");
    parent.transform().SetLocalScale({c.parentScale, c.parentScale, 1});
    SpriteRenderer& r = s.Put("Red", s.Svg("red", "#ff0000"), {0, 0}, 0, &parent.transform());
    r.transform().SetPosition({c.at.x, c.at.y, 0});
    r.size = c.size;
    // The first frame draws from the size buckets, later ones from exact rasters.
    for (int frame = 0; frame < 3; ++frame) {
      SCOPED_TRACE(frame);
      auto px = s.Frame();
      SDL_Point p = PaintScene::Px(c.at - c.camera);
      const int hx = static_cast<int>(c.halfPx.x), hy = static_cast<int>(c.halfPx.y);
      EXPECT_TRUE(px.Near(p.x, p.y, kRed));
      EXPECT_TRUE(px.Near(p.x - hx + 3, p.y - hy + 3, kRed));
      EXPECT_TRUE(px.Near(p.x + hx - 3, p.y + hy - 3, kRed));
      EXPECT_TRUE(px.Near(p.x - hx - 3, p.y, kBackground));
      EXPECT_TRUE(px.Near(p.x + hx + 3, p.y, kBackground));
      EXPECT_TRUE(px.Near(p.x, p.y - hy - 3, kBackground));
      EXPECT_TRUE(px.Near(p.x, p.y + hy + 3, kBackground));
    }
  }
}

TEST(ScenePainter, RotationTurnsCounterClockwiseAndNegativeScaleMirrors) {
  PaintScene s;
  // Two units wide: red on its left (-x) half, blue on its right (+x) half.
  const Sprite& half = s.Svg("halves", "#ff0000", "#0000ff", 200, 100);
  SpriteRenderer& turned = s.Put("Turned", half, {-3, 0});
  turned.transform().SetLocalEulerAngles({0, 0, 90});
  SpriteRenderer& mirrored = s.Put("Mirrored", half, {3, 0});
  mirrored.transform().SetLocalScale({-1, 1, 1});
  auto px = s.Settled();

  // A quarter turn counter-clockwise takes the +x half up: blue above, red below.
  SDL_Point t = PaintScene::Px({-3, 0});
  EXPECT_TRUE(px.Near(t.x, t.y - 60, kBlue));
  EXPECT_TRUE(px.Near(t.x, t.y + 60, kRed));
  EXPECT_TRUE(px.Near(t.x - 80, t.y, kBackground)) << "turned, it is one unit wide";
  SDL_Point m = PaintScene::Px({3, 0});
  EXPECT_TRUE(px.Near(m.x - 60, m.y, kBlue));
  EXPECT_TRUE(px.Near(m.x + 60, m.y, kRed));
}

TEST(ScenePainter, TiledSpriteRepeatsAtItsOwnSizeAndAHugeFloorCostsOnlyTheView) {
  PaintScene s;
  const Sprite& tile = s.Svg("tile", "#ff0000", "#00ff00");  // 1 x 1 unit, red | green
  SpriteRenderer& strip = s.Put("Strip", tile, {0, 2});
  strip.size = {4, 1};
  strip.tiled = true;
  SpriteRenderer& floor = s.Put("Floor", tile, {0, 0}, -10);
  floor.size = {200, 2};  // far wider than the view
  floor.tiled = true;
  auto px = s.Settled();

  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    SDL_Point left = PaintScene::Px({-2 + k + 0.25f, 2}),
              right = PaintScene::Px({-2 + k + 0.75f, 2});
    EXPECT_TRUE(px.Near(left.x, left.y, kRed));
    EXPECT_TRUE(px.Near(right.x, right.y, kGreen));
  }
  SDL_Point past = PaintScene::Px({2.2f, 2});
  EXPECT_TRUE(px.Near(past.x, past.y, kBackground));
  // The floor's grid stays anchored to the floor even though only the view is drawn.
  for (float x : {-6.f, -1.f, 5.f}) {
    SDL_Point p = PaintScene::Px({x + 0.25f, 0.5f});
    EXPECT_TRUE(px.Near(p.x, p.y, kRed)) << x;
  }
  // 4 strip tiles, 14 x 2 visible floor tiles (13 and a bit across 12.8 units).
  EXPECT_LT(s.painter->Stats().drawCalls, 60);
}

TEST(ScenePainter, HigherSortingOrderDrawsOnTopThenLaterCreated) {
  struct Case {
    int first, second;
    SDL_Color top;
  };
  for (const Case& c :
       {Case{0, 0, kBlue}, Case{1, 0, kRed}, Case{0, 1, kBlue}, Case{-5, -6, kRed}}) {
    SCOPED_TRACE(testing::Message() << c.first << " vs " << c.second);
    PaintScene s;
    s.Put("First", s.Svg("red", "#ff0000"), {0, 0}, c.first);
    s.Put("Second", s.Svg("blue", "#0000ff"), {0.3f, 0}, c.second);
    auto px = s.Settled();
    SDL_Point p = PaintScene::Px({0.15f, 0});
    EXPECT_TRUE(px.Near(p.x, p.y, c.top));
  }
}

TEST(ScenePainter, HiddenOrTransparentSpritesAreNotDrawn) {
  const std::pair<const char*, std::function<void(SpriteRenderer&, GameObject & parent)>> cases[] =
      {
          {"object hidden",
           [](SpriteRenderer& r, GameObject&) { r.gameObject().SetActive(false); }},
          {"parent hidden", [](SpriteRenderer&, GameObject& p) { p.SetActive(false); }},
          {"renderer disabled", [](SpriteRenderer& r, GameObject&) { r.enabled = false; }},
          {"no sprite", [](SpriteRenderer& r, GameObject&) { r.sprite = nullptr; }},
          {"alpha zero", [](SpriteRenderer& r, GameObject&) { r.color.a = 0; }},
      };
  for (const auto& [what, hide] : cases) {
    SCOPED_TRACE(what);
    PaintScene s;
    GameObject& parent = s.scene.CreateObject("Parent");
    SpriteRenderer& r = s.Put("Red", s.Svg("red", "#ff0000"), {1, 1}, 0, &parent.transform());
    s.scene.AwakePending();
    hide(r, parent);
    auto px = s.Settled();
    SDL_Point p = PaintScene::Px({1, 1});
    EXPECT_EQ(px.CountDiffering({p.x - 60, p.y - 60, 120, 120}, kBackground), 0);
  }
}

TEST(ScenePainter, TintMultipliesAndItsAlphaBlendsOverWhatIsBelow) {
  PaintScene s;
  const Sprite& white = s.Svg("white", "#ffffff");
  s.Put("Green", white, {-2, 0}).color = {0, 1, 0, 1};
  s.Put("White", white, {2, 0}).size = {2, 2};
  s.Put("HalfRed", white, {2, 0}, 1).color = {1, 0, 0, 0.5f};
  auto px = s.Settled();
  SDL_Point g = PaintScene::Px({-2, 0}), h = PaintScene::Px({2, 0});
  EXPECT_TRUE(px.Near(g.x, g.y, kGreen));
  SDL_Color mix = px.At(h.x, h.y);  // half red over white
  EXPECT_GT(mix.r, 230);
  EXPECT_GT(mix.g, 100);
  EXPECT_LT(mix.g, 160);
}

TEST(ScenePainter, ParticlesOfAShownEmitterDrawInTheirColour) {
  for (bool shown : {true, false}) {
    SCOPED_TRACE(shown);
    PaintScene s;
    GameObject& fx = s.scene.CreateObject("Sparks");
    fx.transform().SetLocalPosition({-1, 1, 0});
    auto& p = fx.AddComponent<ParticleSystem>();
    p.startColor = {0, 1, 0, 1};
    p.speed = 0;
    p.size = 0.3f;
    s.scene.AwakePending();
    fx.SetActive(shown);
    auto px = s.Frame();
    SDL_Point at = PaintScene::Px({-1, 1});
    if (shown)
      EXPECT_TRUE(px.Near(at.x, at.y, kGreen));
    else
      EXPECT_EQ(px.CountDiffering({at.x - 30, at.y - 30, 60, 60}, kBackground), 0);
  }
}

TEST(ScenePainter, SpritesAreRasterisedAtTheirDrawnSizeOnceItSettles) {
  PaintScene s;
  const Sprite& red = s.Svg("red", "#ff0000");
  s.Put("Small", red, {-3, 0}).size = {0.3f, 0.3f};
  s.Put("Big", red, {2, 0}).size = {3, 3};
  SpriteRenderer& growing = s.Put("Growing", s.Svg("blue", "#0000ff"), {0, 2});
  growing.size = {0.5f, 0.5f};
  auto& exact = s.painter->ExactRasters();
  auto& buckets = s.painter->Textures();
  s.Frame();
  // The sizes of a picture's first frame are rasterised exactly at once.
  EXPECT_EQ(exact.MadeCount(), 3u);
  EXPECT_EQ(buckets.Size(), 0u);
  // A size that comes later draws from a bucket until it was asked for in two frames running.
  s.Put("Late", red, {-1, -2}).size = {2, 2};
  s.Frame();
  EXPECT_EQ(exact.MadeCount(), 3u);
  EXPECT_EQ(buckets.Size(), 1u);
  for (int frame = 2; frame < 7; ++frame) {
    growing.size = {0.5f + 0.1f * frame, 0.5f + 0.1f * frame};
    s.Frame();
  }
  // The steady sizes have exact rasters; a size that changes every frame gets none.
  EXPECT_EQ(exact.MadeCount(), 4u);
  const size_t textures = buckets.Size();
  const size_t texts = s.painter->Fonts().RenderCount();
  for (int frame = 0; frame < 3; ++frame) s.Frame();
  EXPECT_EQ(exact.MadeCount(), 5u) << "the grown sprite settled";
  EXPECT_EQ(buckets.Size(), textures) << "settled sprites draw from their exact rasters";
  EXPECT_EQ(s.painter->Fonts().RenderCount(), texts);
  // A while later a new size with no bucket at hand (a panel opened) is made at once.
  for (int frame = 0; frame < ExactRasterCache::kAtOnceGap; ++frame) s.Frame();
  s.Put("Opened", red, {3, -2}).size = {1.5f, 1.5f};
  s.Frame();
  EXPECT_EQ(exact.MadeCount(), 6u);
  EXPECT_EQ(buckets.Size(), textures);
}

TEST(ScenePainter, TilesRasterisedAtAnOddScaleLeaveNoSeams) {
  PaintScene s;
  s.camera->orthographicSize = 6;  // 60 pixels a unit: a 400 px tile is drawn 240 wide
  const Sprite& tile = s.Svg("floor", "#ff0000", "", 400, 400);
  SpriteRenderer& floor = s.Put("Floor", tile, {0, 0});
  floor.size = {30, 2};
  floor.tiled = true;
  auto px = s.Settled();
  int gaps = 0;
  for (int x = 0; x < px.w; ++x) gaps += px.Near(x, 360, kRed) ? 0 : 1;
  EXPECT_EQ(gaps, 0);
  // Drawn from a raster of exactly the tile's size: the cheap, unscaled blit.
  const ExactRaster* raster = s.painter->ExactRasters().Get(tile.file.string(), 240, 240);
  ASSERT_NE(raster, nullptr);
  EXPECT_EQ(raster->width, 240);
  EXPECT_TRUE(raster->opaque);
}

}  // namespace
}  // namespace arena
