// Sliced rasters: a kept tile of a picture's repeating middle, drawn back over its band, must
// give the very pixels the full raster gives, on any background and with any tint.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>

#include "platform/render/ExactRasterCache.h"
#include "platform/render/RenderTestUtil.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/SlicedRaster.h"
#include "platform/render/SoftBlit.h"
#include "platform/render/Video.h"

namespace arena {
namespace {

constexpr int kW = 320, kH = 200;

SDL_Surface* Argb(int w, int h) {
  return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
}

void Put(SDL_Surface* s, int x, int y, Uint32 argb) {
  reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = argb;
}

/// A panel: see-through fill, a two-pixel border, a highlight strip along the top and noisy
/// corners (what a rounded, antialiased edge gives).
SDL_Surface* Panel(int w, int h, unsigned seed) {
  SDL_Surface* s = Argb(w, h);
  std::mt19937 rng(seed);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Uint32 p = 0xE01D2340u;
      if (x < 2 || y < 2 || x >= w - 2 || y >= h - 2) p = 0xFF4C548Au;
      if (y >= 6 && y < 9 && x >= 20 && x < w / 2) p = 0x30FFFFFFu;
      if ((x < 12 || x >= w - 12) && (y < 12 || y >= h - 12)) p = rng();
      Put(s, x, y, p);
    }
  return s;
}

class SlicedRasterTest : public ::testing::Test {
 protected:
  std::unique_ptr<Video> video = Video::OpenHeadless(kW, kH);
  Renderer2D draw{video->Renderer(), nullptr};
  SDL_Texture* background = nullptr;

  void SetUp() override {
    // A background with no two neighbours alike, so any pixel blended from the wrong source
    // pixel (or blended twice) shows.
    SDL_Surface* s = Argb(kW, kH);
    std::mt19937 rng(7);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) Put(s, x, y, rng() | 0xFF000000u);
    background = SDL_CreateTextureFromSurface(video->Renderer(), s);
    SDL_FreeSurface(s);
  }
  void TearDown() override { SDL_DestroyTexture(background); }

  test::Pixels Drawn(const std::function<void()>& drawPicture) {
    video->BeginFrame(Color::Black());
    draw.BeginFrame();
    SDL_SetTextureBlendMode(background, SDL_BLENDMODE_NONE);
    draw.DrawTexture(background, {0, 0, kW, kH});
    drawPicture();
    return test::ReadBack(video->Renderer());
  }

  /// Draws `full` whole and as its slices at `at` with `tint`; both must agree exactly.
  void ExpectSameAsFull(SDL_Surface* full, SDL_FPoint at, Color tint, SDL_BlendMode blend,
                        const std::string& what, int tiles = 8) {
    RasterSlices slices;
    SDL_Surface* kept = SliceRaster(full, &slices, tiles);
    ASSERT_NE(kept, nullptr) << what;
    if (tiles >= 32) {
      EXPECT_GT(slices.blockH, 0) << what;
    }
    SDL_Texture* whole = SDL_CreateTextureFromSurface(video->Renderer(), full);
    SDL_Texture* part = SDL_CreateTextureFromSurface(video->Renderer(), kept);
    SDL_SetTextureBlendMode(whole, blend);
    SDL_SetTextureBlendMode(part, blend);
    const test::Pixels a = Drawn([&] {
      draw.DrawTexture(
          whole, {at.x, at.y, static_cast<float>(full->w), static_cast<float>(full->h)}, 0, tint);
    });
    const test::Pixels b = Drawn([&] { DrawSliced(draw, part, slices, at, tint); });
    EXPECT_EQ(a.rgba, b.rgba) << what;
    SDL_DestroyTexture(whole);
    SDL_DestroyTexture(part);
    SDL_FreeSurface(kept);
  }
};

TEST_F(SlicedRasterTest, KeptTilesDrawTheFullPictureExactly) {
  struct Case {
    const char* what;
    int w, h;
    SDL_FPoint at;
    Color tint;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    int tiles = 8;
  } cases[] = {
      {"panel", 300, 180, {10, 8}, Color::White()},
      {"panel in many copies, its middle from a block of its colour",
       300,
       180,
       {3, 4},
       {0.9f, 1.f, 0.8f, 0.7f},
       SDL_BLENDMODE_BLEND,
       32},
      {"tinted and faded, as a pressed card", 250, 150, {37, 21}, {0.8f, 0.8f, 0.8f, 0.6f}},
      {"half off the frame", 300, 180, {-120, 90}, Color::White()},
      {"opaque copy", 200, 120, {5, 5}, Color::White(), SDL_BLENDMODE_NONE},
  };
  for (const Case& c : cases) {
    SDL_Surface* full = Panel(c.w, c.h, 11);
    ExpectSameAsFull(full, c.at, c.tint, c.blend, c.what, c.tiles);
    SDL_FreeSurface(full);
  }
  // A face on a clear square: only its box of ink is kept, and drawn where it lay.
  SDL_Surface* face = Argb(120, 100);
  std::mt19937 rng(5);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 120; ++x) {
      const int dx = x - 70, dy = y - 45;
      Put(face, x, y, dx * dx + dy * dy < 900 ? rng() : 0u);
    }
  RasterSlices s;
  SDL_Surface* kept = SliceRaster(face, &s, 0);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->w * kept->h, 59 * 59);
  EXPECT_EQ(s.left, 41);
  EXPECT_EQ(s.top, 16);
  SDL_FreeSurface(kept);
  for (Color tint : {Color::White(), Color{0.5f, 1.f, 0.7f, 0.4f}})
    ExpectSameAsFull(face, {13, 17}, tint, SDL_BLENDMODE_BLEND, "face", 0);
  SDL_FreeSurface(face);
}

TEST_F(SlicedRasterTest, KeepsOnlyWhatRepeatsAndRefusesWhatWouldNotPay) {
  // Columns repeat but no two rows are alike (a vertical gradient): sliced across only.
  SDL_Surface* gradient = Argb(240, 120);
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 240; ++x)
      Put(gradient, x, y, 0xFF000000u | static_cast<Uint32>(y * 2) << 8 | (x < 4 ? 0xFFu : 0u));
  RasterSlices s;
  SDL_Surface* kept = SliceRaster(gradient, &s, 8);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(s.y1, s.y0);
  EXPECT_EQ(kept->h, 120);
  EXPECT_EQ(kept->w, 4 + (236 + 7) / 8);  // a tile long enough for eight copies
  SDL_FreeSurface(kept);
  ExpectSameAsFull(gradient, {20, 30}, Color::White(), SDL_BLENDMODE_BLEND, "gradient");
  SDL_FreeSurface(gradient);

  // One odd pixel in the middle splits the band: the longer side is kept, still exact.
  SDL_Surface* odd = Panel(300, 180, 5);
  Put(odd, 200, 100, 0xFFFF0000u);
  ExpectSameAsFull(odd, {0, 0}, Color::White(), SDL_BLENDMODE_BLEND, "odd pixel");
  SDL_FreeSurface(odd);

  // Noise repeats nowhere: nothing to gain.
  SDL_Surface* noise = Argb(100, 100);
  std::mt19937 rng(3);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) Put(noise, x, y, rng());
  EXPECT_EQ(SliceRaster(noise, &s, 8), nullptr);
  SDL_FreeSurface(noise);
}

TEST(SlicedRasterOwnCopies, BandsLaidByTheGamesOwnCopiesAreSdlsPixels) {
  // In the window the game blits a band's copies itself (Renderer2D::CopyOwn), one by one.
  SDL_Surface* frames[2];
  SDL_Renderer* renderers[2];
  for (int i = 0; i < 2; ++i) {
    frames[i] = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
    std::mt19937 rng(9);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) Put(frames[i], x, y, rng() & 0xFFFFFFu);
    renderers[i] = SDL_CreateSoftwareRenderer(frames[i]);
  }
  if (!SoftBlitFits(frames[0])) GTEST_SKIP() << "SDL draws these here";
  SDL_Surface* full = Panel(300, 180, 4);
  RasterSlices slices;
  SDL_Surface* kept = SliceRaster(full, &slices, 32);
  ASSERT_NE(kept, nullptr);
  for (int i = 0; i < 2; ++i) {
    Renderer2D draw(renderers[i], nullptr);
    if (i == 0) draw.CopyOwn(frames[0]);
    SDL_Texture* t = SoftBlitTexture(renderers[i], kept);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    DrawSliced(draw, t, slices, {7, 3}, {0.9f, 0.7f, 1.f, 0.8f});
    DrawSliced(draw, t, slices, {-40, 60}, Color::White());
    SDL_RenderFlush(renderers[i]);
    SDL_DestroyTexture(t);
  }
  for (int y = 0; y < kH; ++y)
    ASSERT_EQ(std::memcmp(static_cast<Uint8*>(frames[0]->pixels) + y * frames[0]->pitch,
                          static_cast<Uint8*>(frames[1]->pixels) + y * frames[1]->pitch, kW * 4),
              0)
        << "row " << y;
  SDL_FreeSurface(kept);
  SDL_FreeSurface(full);
  for (int i = 0; i < 2; ++i) {
    SDL_DestroyRenderer(renderers[i]);
    SDL_FreeSurface(frames[i]);
  }
}

TEST_F(SlicedRasterTest, ThePanelPictureIsKeptSlicedOnlyForCallersThatDrawSlices) {
  // The game's own panel at about the pause panel's size: a fraction of the full raster, the
  // same pixels at its corners, along its edges and in its middle.
  const std::string panel = std::string(ARENA_ASSETS_DIR) + "/UI/Buttons/Panel.svg";
  ExactRasterCache exact(video->Renderer());
  const ExactRaster* whole = exact.Get(panel, 700, 500, true, false);
  const ExactRaster* sliced = exact.Get(panel, 700, 500, true, true);
  ASSERT_TRUE(whole && sliced);
  EXPECT_FALSE(whole->sliced);
  ASSERT_TRUE(sliced->sliced);
  EXPECT_EQ(sliced->width, 700);
  EXPECT_EQ(sliced->height, 500);
  EXPECT_LT(sliced->Bytes() * 4, whole->Bytes());
  EXPECT_GT(sliced->slices.blockH, 0);
  for (SDL_FPoint at : {SDL_FPoint{-5, -3}, SDL_FPoint{-207, -159}, SDL_FPoint{-395, -310}}) {
    const test::Pixels a = Drawn([&] { draw.DrawTexture(whole->texture, {at.x, at.y, 700, 500}); });
    const test::Pixels b =
        Drawn([&] { DrawSliced(draw, sliced->texture, sliced->slices, at, Color::White()); });
    EXPECT_EQ(a.rgba, b.rgba) << at.x << ", " << at.y;
  }
}

}  // namespace
}  // namespace arena
