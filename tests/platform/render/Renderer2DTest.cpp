// Drawing calls checked by where colour lands in a small off-screen picture.
#include <gtest/gtest.h>

#include "platform/render/FontCache.h"
#include "platform/render/RenderTestUtil.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Video.h"

namespace arena {
namespace {

constexpr SDL_Color kRed{255, 0, 0, 255};
constexpr SDL_Color kBlack{0, 0, 0, 255};

// Gives each test a black 200 x 200 off-screen picture and fresh draw counts. `video` is declared
// before `draw` because members are built in that order and `draw` needs its renderer. There is no
// font cache here, so text is tested apart from this fixture.
class Renderer2DTest : public ::testing::Test {
 protected:
  std::unique_ptr<Video> video = Video::OpenHeadless(200, 200);
  Renderer2D draw{video->Renderer(), nullptr};
  void SetUp() override {
    video->BeginFrame(Color::Black());
    draw.BeginFrame();
  }
  test::Pixels Read() { return test::ReadBack(video->Renderer()); }
};

TEST_F(Renderer2DTest, FilledTextureShowsOnlyTheFilledPart) {
  // Probes show which way each mode grows: horizontal from the left, vertical from the bottom,
  // radial clockwise from twelve o'clock. A radial fill of 0.9 ends at 324 degrees, so 25,25 at
  // 315 is filled while 40,10 at about 346 is not.
  struct Probe {
    int x, y;
    bool filled;
  };
  struct Case {
    FillMode mode;
    // A fill below zero must draw nothing, just as zero does.
    float fill;
    std::vector<Probe> probes;
    // The last two cases replace this square with a 100 x 40 box centred on 50,20. A fill of 0.15
    // ends at 54 degrees; 90,2 lies at about 66 and stays empty, though on a box stretched to a
    // square it would lie at about 42 and be filled.
    SDL_FRect dst = {0, 0, 100, 100};
  } cases[] = {
      {FillMode::Horizontal,
       0.5f,
       {{25, 50, true}, {45, 90, true}, {55, 50, false}, {90, 10, false}}},
      {FillMode::Vertical,
       0.5f,
       {{50, 75, true}, {10, 55, true}, {50, 45, false}, {90, 10, false}}},
      {FillMode::Radial360,
       0.25f,
       {{75, 25, true}, {52, 5, true}, {75, 75, false}, {25, 25, false}}},
      {FillMode::Radial360,
       0.5f,
       {{75, 75, true}, {52, 95, true}, {25, 75, false}, {25, 25, false}}},
      {FillMode::Radial360, 0.75f, {{25, 75, true}, {5, 52, true}, {25, 25, false}}},
      {FillMode::Radial360, 0.9f, {{25, 25, true}, {2, 2, true}, {40, 10, false}}},
      {FillMode::Radial360, 0.f, {{75, 25, false}, {50, 50, false}}},
      {FillMode::Horizontal, -1.f, {{1, 1, false}}},
      {FillMode::Radial360, 1.f, {{1, 1, true}, {98, 98, true}, {40, 10, true}}},
      // A wide image: the sweep follows the true corner angles, not those of a square.
      {FillMode::Radial360, 0.15f, {{60, 2, true}, {90, 2, false}}, {0, 0, 100, 40}},
      {FillMode::Radial360, 0.2f, {{97, 2, true}, {97, 15, false}}, {0, 0, 100, 40}},
  };
  SDL_Texture* white = test::WhiteTexture(video->Renderer(), 32, 32);
  for (const Case& c : cases) {
    video->BeginFrame(Color::Black());
    draw.DrawTextureFilled(white, c.dst, Color::Red(), c.fill, c.mode);
    test::Pixels px = Read();
    for (const Probe& p : c.probes)
      EXPECT_TRUE(px.Near(p.x, p.y, p.filled ? kRed : kBlack, 10))
          << "mode " << static_cast<int>(c.mode) << " fill " << c.fill << " at " << p.x << ","
          << p.y;
    // The two boxes together cover everything but the top left 100 x 100 square, and a tolerance
    // of 0 lets no stray tint through.
    EXPECT_EQ(px.CountDiffering({100, 0, 100, 200}, kBlack, 0) +
                  px.CountDiffering({0, 100, 100, 100}, kBlack, 0),
              0);  // never outside the image
  }
  SDL_DestroyTexture(white);
}

TEST_F(Renderer2DTest, ShapesLandWhereAsked) {
  draw.FillCircle({100, 100}, 40, Color::Red());
  draw.DrawRect({10, 10, 50, 30}, Color::Green(), 3);
  test::Pixels px = Read();
  EXPECT_TRUE(px.Near(100, 100, kRed, 10));
  EXPECT_TRUE(px.Near(100 + 26, 100 + 26, kRed, 10));    // inside, near the rim (r*0.92)
  EXPECT_TRUE(px.Near(100 + 31, 100 + 31, kBlack, 10));  // outside (r*1.1)
  // This is 42 pixels above the centre, just past the radius of 40.
  EXPECT_TRUE(px.Near(100, 58, kBlack, 10));
  EXPECT_TRUE(px.Near(11, 25, {0, 255, 0, 255}, 10));  // left side of the outline
  // The outline grows inwards: the rectangle ends at 60,40, so a thickness of 3 covers columns 57
  // to 59 and rows 37 to 39 at this corner.
  EXPECT_TRUE(px.Near(58, 38, {0, 255, 0, 255}, 10));  // bottom-right corner
  EXPECT_TRUE(px.Near(35, 25, kBlack, 10));            // hollow middle
  EXPECT_EQ(draw.Stats().drawCalls, 5);                // the disc, and the outline's four sides
  EXPECT_GT(draw.Stats().vertices, 12);
}

TEST_F(Renderer2DTest, TranslucentDrawsBlendAndTintMultiplies) {
  SDL_Texture* white = test::WhiteTexture(video->Renderer(), 8, 8);
  draw.FillRect({0, 0, 50, 50}, {1, 1, 1, 0.5f});
  draw.DrawTexture(white, {100, 0, 50, 50}, 0, {0, 0, 1, 1});
  draw.DrawTexture(white, {100, 100, 50, 50}, 45, Color::Green());  // rotated about centre
  draw.DrawTexture(nullptr, {0, 0, 10, 10});                        // ignored, not counted
  test::Pixels px = Read();
  // Half-transparent white over black gives 0.5 * 255, about 128; the tolerance leaves room for
  // rounding.
  EXPECT_TRUE(px.Near(25, 25, {128, 128, 128, 255}, 6));
  EXPECT_TRUE(px.Near(125, 25, {0, 0, 255, 255}, 6));
  // Half the diagonal of a 50 pixel square is about 35, so the turned square centred on 125,125
  // reaches up to about row 90, and row 92 is inside it.
  EXPECT_TRUE(px.Near(125, 100 - 8, {0, 255, 0, 255}, 10));  // the diamond pokes above its box
  EXPECT_TRUE(px.Near(101, 101, kBlack, 10));                // and leaves the corner empty
  EXPECT_EQ(draw.Stats().drawCalls, 3);
  SDL_DestroyTexture(white);
}

TEST_F(Renderer2DTest, TilesRepeatAndCutTheLastOneInsteadOfSquashing) {
  // 2x1 texture: left texel red, right texel blue.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
  static_cast<Uint32*>(s->pixels)[0] = SDL_MapRGBA(s->format, 255, 0, 0, 255);
  static_cast<Uint32*>(s->pixels)[1] = SDL_MapRGBA(s->format, 0, 0, 255, 255);
  SDL_Texture* tex = SDL_CreateTextureFromSurface(video->Renderer(), s);
  SDL_FreeSurface(s);
  // Tiles of 20 across 50 pixels make two whole ones and a half. The half shows only the texture's
  // red left side, so column 48 is red; a squashed tile would be blue there.
  draw.DrawTextureTiled(tex, {0, 0, 50, 20}, {20, 20});
  test::Pixels px = Read();
  const SDL_Color blue{0, 0, 255, 255};
  const std::pair<int, SDL_Color> probes[] = {{5, kRed},  {15, blue}, {25, kRed},  {35, blue},
                                              {45, kRed}, {48, kRed}, {55, kBlack}};
  for (auto [x, c] : probes) EXPECT_TRUE(px.Near(x, 10, c, 10)) << x;
  EXPECT_TRUE(px.Near(10, 25, kBlack, 10));
  EXPECT_EQ(draw.Stats().drawCalls, 3);

  // Starts the counts again, so the three tiles above are not part of the limit checked next.
  draw.BeginFrame();
  draw.DrawTextureTiled(tex, {0, 0, 200, 200}, {1, 1});  // 40000 tiles asked for
  EXPECT_LE(draw.Stats().drawCalls, 2048);
  // Keeping under the limit must not leave the far corner bare.
  EXPECT_FALSE(Read().Near(199, 199, kBlack, 10));  // still covers the whole area
  SDL_DestroyTexture(tex);
}

TEST(Renderer2DText, AnchorAndAlignPlaceTheBox) {
  auto video = Video::OpenHeadless(400, 200);
  FontCache fonts(video->Renderer());
  ASSERT_TRUE(fonts.Ok());
  Renderer2D draw(video->Renderer(), &fonts);
  const SDL_FPoint a{200, 100};
  struct Case {
    Align align;
    // Fractions of the box's size: with 0.5 the box's left edge plus half its width must come to
    // 200, the anchor's x.
    float wantX, wantY;  // where the box's align point must be
  } cases[] = {{{HAlign::Left, VAlign::Top}, 0, 0},
               {{HAlign::Centre, VAlign::Middle}, 0.5f, 0.5f},
               {{HAlign::Right, VAlign::Bottom}, 1, 1}};
  for (const Case& c : cases) {
    video->BeginFrame(Color::Black());
    SDL_FRect box = draw.DrawText("Level 1 电脑", 32, a, c.align, {1, 1, 0, 1});
    ASSERT_GT(box.w, 0);
    EXPECT_NEAR(box.x + box.w * c.wantX, a.x, 1);
    EXPECT_NEAR(box.y + box.h * c.wantY, a.y, 1);
    // TextBox must give the same place as DrawText without drawing, so layout can rely on it.
    SDL_FRect predicted = draw.TextBox("Level 1 电脑", 32, a, c.align);
    EXPECT_EQ(predicted.x, box.x);
    EXPECT_EQ(predicted.w, box.w);
    test::Pixels px = test::ReadBack(video->Renderer());
    SDL_Rect r{static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.w),
               static_cast<int>(box.h)};
    EXPECT_GT(px.CountDiffering(r, kBlack), 100);
    // Equal counts for the whole picture and for the box mean that no ink falls outside the box.
    EXPECT_EQ(px.CountDiffering({0, 0, 400, 200}, kBlack) - px.CountDiffering(r, kBlack), 0);
  }
  EXPECT_EQ(draw.DrawText("", 32, a, {}, Color::White()).w, 0);

  // Outlined: the stroke shows in its own colour around the white glyphs, and is cached too.
  size_t before = fonts.RenderCount();
  for (int frame = 0; frame < 3; ++frame) {
    video->BeginFrame(Color::Black());
    // Resets the draw counts each frame, so the two calls expected below belong to the last frame
    // alone, while the font cache's render count runs on over all three.
    draw.BeginFrame();
    draw.DrawText("Level 1", 40, a, {HAlign::Centre, VAlign::Middle}, Color::White(), 3,
                  Color::Red());
  }
  EXPECT_EQ(fonts.RenderCount(), before + 2);  // plain + stroke, rendered once
  EXPECT_EQ(draw.Stats().drawCalls, 2);
  test::Pixels px = test::ReadBack(video->Renderer());
  int red = 0, white = 0;
  for (int y = 0; y < px.h; ++y)
    for (int x = 0; x < px.w; ++x) {
      // Each match adds one. The narrow tolerance leaves out the blended pixels at glyph edges, so
      // the totals count clear stroke and clear fill.
      red += px.Near(x, y, kRed, 30);
      white += px.Near(x, y, {255, 255, 255, 255}, 30);
    }
  EXPECT_GT(red, 200);
  EXPECT_GT(white, 200);
}

}  // namespace
}  // namespace arena
