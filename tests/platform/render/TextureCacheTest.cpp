// SpriteTexture loading: SVG sizes, raster buckets, caching, and bad files as placeholders.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Sdl.h"
#include "platform/render/ExactRasterCache.h"
#include "platform/render/RenderTestUtil.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/TextureCache.h"
#include "platform/render/Video.h"

namespace arena {
namespace {

// Absolute units come out at 96 per inch, so 2in is 192 and 72pt is 96. A side that is missing or
// given in percent comes from the viewBox: width 100 with a 50 by 25 box gives height 50. Given
// sides win over the viewBox, and input with no closed svg root tag, or with no size on it, yields
// 0 by 0.
TEST(SvgNativeSize, ReadsRootSizeInSvgPixels) {
  struct Case {
    const char* svg;
    float w, h;
  } cases[] = {
      {"<svg width='200' height='100'>", 200, 100},
      {"<?xml version='1.0'?><!-- <svgish> --><svg\n xmlns='x' width=\"2in\" height=\"72pt\">", 192,
       96},
      {"<svg stroke-width='3' width = '10px' height='20'>", 10, 20},
      {"<svg viewBox='0 0 50 25'>", 50, 25},
      {"<svg viewBox='0,0,50,25' width='100'>", 100, 50},
      {"<svg width='100%' height='100%' viewBox='0 0 30 60'>", 30, 60},
      {"<svg width='10' height='20' viewBox='0 0 300 600'>", 10, 20},
      {"<svg width='12.5' height='2.5E1px'>", 12.5f, 25},  // fractions and exponents
      {"<svg width='1.5in' height='.5e2'>", 144, 50},
      {"<svg viewBox='-10 -1.5 4e1 +20'>", 40, 20},
      {"<svgfoo width='10' height='20'>", 0, 0},
      {"<svg>", 0, 0},
      {"<svg width='10' height='20'", 0, 0},  // tag never closes
      {"not an svg", 0, 0},
  };
  for (const Case& c : cases) {
    Vec2 s = SvgNativeSize(c.svg);
    EXPECT_NEAR(s.x, c.w, 0.01f) << c.svg;
    EXPECT_NEAR(s.y, c.h, 0.01f) << c.svg;
  }
}

// Buckets are the powers of two and the points halfway between them: 97 passes 96 and takes 128,
// 129 takes 192. Zero and negative widths get the smallest, 16. The top is 2048, so a request for
// 2049 gets a raster smaller than it asked for.
TEST(RasterBucket, RoundsUpToPowerOfTwoAndHalfSteps) {
  const int cases[][2] = {{0, 16},    {16, 16},   {17, 24},     {24, 24},     {25, 32}, {97, 128},
                          {129, 192}, {193, 256}, {1500, 1536}, {2049, 2048}, {-5, 16}};
  for (auto [want, bucket] : cases) EXPECT_EQ(RasterBucket(want), bucket) << want;
}

// Numbers are clamped to the range 0.125 to 1, so -1 gives 0.125 just as 0.01 does; a missing or
// unreadable value means full size.
TEST(SvgRasterScale, ReadsTheRootsShareBetweenAnEighthAndWhole) {
  const std::pair<const char*, float> cases[] = {
      {"<svg width='10' height='10'>", 1},
      {"<svg width='10' data-raster-scale='0.5' height='10'>", 0.5f},
      {"<svg data-raster-scale=\"0.25\">", 0.25f},
      {"<svg data-raster-scale='2'>", 1},
      {"<svg data-raster-scale='0.01'>", 0.125f},
      {"<svg data-raster-scale='-1'>", 0.125f},
      {"<svg data-raster-scale='soft'>", 1},
      {"<svg width='10'><g data-raster-scale='0.5'/></svg>", 1},  // only the root's counts
  };
  for (auto [svg, scale] : cases) EXPECT_FLOAT_EQ(SvgRasterScale(svg), scale) << svg;
}

class TextureCacheTest : public ::testing::Test {
 protected:
  // Declared before the cache, which is built from this renderer; members are destroyed in
  // reverse, so the cache goes while the renderer still exists.
  std::unique_ptr<Video> video = Video::OpenHeadless(256, 256);
  TextureCache cache{video->Renderer()};
  test::TempDir dir;
};

TEST_F(TextureCacheTest, SvgIsRasterisedPerBucketAndCached) {
  std::string path = dir.File("bar.svg",
                              "<svg width='200' height='100'><rect width='200' height='100' "
                              "fill='#0000ff'/></svg>");
  // Widths 100 and 110 both round up to 128, and the height follows the picture's 2:1 shape: 128 *
  // 100 / 200 = 64. The reference is read again after the later loads, so an entry has to stay put
  // while others are added.
  const SpriteTexture& a = cache.Get(path, 100);
  const SpriteTexture& b = cache.Get(path, 110);  // same bucket (128)
  const SpriteTexture& c = cache.Get(path, 300);  // bucket 384
  EXPECT_EQ(a.texture, b.texture);
  EXPECT_NE(a.texture, c.texture);
  EXPECT_EQ(a.textureWidth, 128);
  EXPECT_EQ(a.textureHeight, 64);  // aspect kept
  EXPECT_EQ(c.textureWidth, 384);
  for (const SpriteTexture* s : {&a, &c}) {
    EXPECT_FALSE(s->placeholder);
    EXPECT_EQ(s->nativeSize, Vec2(200, 100));
  }
  EXPECT_EQ(cache.NativeSize(path), Vec2(200, 100));
  EXPECT_EQ(cache.Size(), 3u);  // the two buckets plus the native-size raster
}

TEST_F(TextureCacheTest, SoftSvgIsRasterisedAtItsShareAndExactlyWhateverItsSize) {
  const char* body =
      " width='1280' height='720'><rect width='1280' height='720' fill='#0000ff'/></svg>";
  const std::string soft = dir.File("soft.svg", std::string("<svg data-raster-scale='0.5'") + body);
  const std::string sharp = dir.File("sharp.svg", std::string("<svg") + body);
  EXPECT_EQ(cache.Get(soft, 1300).textureWidth, 768);  // half of the 1536 bucket
  EXPECT_EQ(cache.Get(sharp, 1300).textureWidth, 1536);
  // Full-screen soft pictures get exact rasters on any display, stretched to its shape; sharp
  // ones that large stay on the buckets.
  ExactRasterCache exact(video->Renderer());
  const ExactRaster* r = exact.Get(soft, 2560, 1080);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->width, 2560);
  EXPECT_EQ(r->height, 1080);
  EXPECT_TRUE(r->opaque);
  // Asked twice because a size may be held back on its first request; the second null shows that
  // this is a refusal and not a wait.
  EXPECT_EQ(exact.Get(sharp, 2560, 1080), nullptr);
  EXPECT_EQ(exact.Get(sharp, 2560, 1080), nullptr);
}

TEST_F(TextureCacheTest, LargeTexturesNoFrameAsksForAreLetGoAndMadeAgainWhenAsked) {
  const std::string path = dir.File("panel.svg",
                                    "<svg width='400' height='400'><rect width='400' "
                                    "height='400' fill='#00ff00'/></svg>");
  ExactRasterCache exact(video->Renderer());
  cache.Get(path, 380);  // bucket 384: 576 KB
  cache.Get(path, 20);   // bucket 24: small, kept for good
  ASSERT_NE(exact.Get(path, 300, 300), nullptr);
  ASSERT_NE(exact.Get(path, 300, 300), nullptr);
  // The result is ignored: a second size of a picture already held need not be made on its first
  // request, only on the next.
  exact.Get(path, 30, 30);
  ASSERT_NE(exact.Get(path, 30, 30), nullptr) << "asked for twice in a frame: made";
  const size_t made = exact.MadeCount();
  for (int frame = 0; frame <= TextureCache::kUnusedFrames + 8; ++frame) cache.BeginFrame();
  EXPECT_EQ(cache.Size(), 1u) << "the large bucket went, the small one stayed";
  for (int frame = 0; frame <= ExactRasterCache::kUnusedFrames + 8; ++frame) exact.BeginFrame();
  EXPECT_EQ(exact.Size(), 1u);
  EXPECT_EQ(cache.Get(path, 380).textureWidth, 384);
  EXPECT_NE(exact.Get(path, 300, 300), nullptr) << "its first size again, made at once";
  // The count covers every raster made so far and does not fall when one is let go, so one more
  // means that one was remade.
  EXPECT_EQ(exact.MadeCount(), made + 1);
}

TEST_F(TextureCacheTest, ALargePictureMadeAtANewSizeLetsGoOfSizesThatFrameDidNotShow) {
  // The menu's vignette: shown at one size, then at another once the banner takes a strip. The
  // still menu draws few frames, so the old size must not wait for the frames that age it out.
  const std::string path = dir.File("vignette.svg",
                                    "<svg data-raster-scale='0.5' width='1280' height='720'><rect "
                                    "width='1280' height='720' fill='#0000ff'/></svg>");
  ExactRasterCache exact(video->Renderer());
  auto frame = [&](std::initializer_list<int> heights) {
    exact.BeginFrame();
    for (int h : heights) exact.Get(path, 1280, h, true);
  };
  frame({720});
  // The first of these frames may only note the new size; once it is made, 720, not shown in that
  // frame, is let go. The byte count then proves that 640 is the one left.
  for (int i = 0; i < 3; ++i) frame({640});
  ASSERT_EQ(exact.Size(), 1u);
  EXPECT_EQ(exact.Bytes(), 1280u * 640 * 4);
  // Two sizes in the same frames: the one made later does not push out the other, whichever
  // is drawn first.
  for (int i = 0; i < 4; ++i) frame({600, 640});
  EXPECT_EQ(exact.Size(), 2u);
  // Three made in all: 720, 640 and 600. Were 600 and 640 pushing each other out, rasters would be
  // made again frame after frame and the count would climb.
  frame({600, 640});
  EXPECT_EQ(exact.MadeCount(), 3u);
}

TEST_F(TextureCacheTest, PngIsLoadedOnceAtItsOwnSize) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 10, 255));
  std::string path = dir.Path("tile.png");
  ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
  SDL_FreeSurface(s);
  // The requested width has no effect on a PNG: as an SVG, 50 and 500 would fall into buckets 64
  // and 512, here both share the one 40-wide texture.
  const SpriteTexture& a = cache.Get(path, 50);
  const SpriteTexture& b = cache.Get(path, 500);
  EXPECT_FALSE(a.placeholder);
  EXPECT_EQ(a.texture, b.texture);
  EXPECT_EQ(a.nativeSize, Vec2(40, 30));
  EXPECT_EQ(a.textureWidth, 40);
}

TEST_F(TextureCacheTest, BadFilesShowMagentaPlaceholderAndLogOncePerFile) {
  const std::string bad[] = {
      dir.Path("missing.svg"),
      dir.File("garbage.svg", "this is not xml"),
      dir.File("truncated.svg", "<svg width='64' height='32'><rect x='0' y='0' width='64' "),
      dir.File("empty.svg", ""),
      dir.File("nosize.svg", "<svg><rect width='5' height='5'/></svg>"),
      dir.File("fake.png", "PNG? no"),
      dir.Path("missing.png"),
  };
  Renderer2D draw(video->Renderer(), nullptr);
  for (const std::string& path : bad) {
    Log::Clear();
    for (int frame = 0; frame < 3; ++frame) {
      // These widths fall into buckets 16, 64 and 1024, so the single log line over nine requests
      // shows that a failure is remembered by path, not by bucket.
      for (int width : {0, 64, 1000}) {
        const SpriteTexture& s = cache.Get(path, width);
        ASSERT_TRUE(s.placeholder) << path;
        ASSERT_NE(s.texture, nullptr);
        EXPECT_EQ(s.nativeSize, Vec2(100, 100));
      }
    }
    ASSERT_EQ(Log::Lines().size(), 1u) << path;
    EXPECT_NE(Log::Lines()[0].find(path), std::string::npos);

    video->BeginFrame(Color::Black());
    draw.DrawTexture(cache.Get(path, 64).texture, {0, 0, 64, 64});
    test::Pixels px = test::ReadBack(video->Renderer());
    // Needs more than 1000 of the 4096 pixels to differ from the black background, so the
    // placeholder is plainly visible; the corner pixel then checks the colour.
    EXPECT_GT(px.CountDiffering({0, 0, 64, 64}, {0, 0, 0, 255}), 1000) << path;
    EXPECT_TRUE(px.Near(1, 1, {255, 0, 255, 255}, 10)) << path;
  }
}

}  // namespace
}  // namespace arena
