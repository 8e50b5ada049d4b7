// Headless output end to end: shapes, an SVG sprite and Chinese text drawn off-screen, saved
// as a PNG and read back, checked by what the picture shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Sdl.h"
#include "platform/render/Capture.h"
#include "platform/render/FontCache.h"
#include "platform/render/RenderTestUtil.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/TextureCache.h"
#include "platform/render/Video.h"

namespace arena {
namespace {

// The disc leaves its corners see-through, which lets the test tell sprite from background: drawn
// 128 wide, its radius is 90 * 0.64 = 57.6, while the sample 2 pixels in from the corner lies
// about 88 from the centre.
constexpr char kGreenDisc[] =
    "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='200'>"
    "<circle cx='100' cy='100' r='90' fill='#00ff00'/></svg>";

TEST(Video, HeadlessFrameWithShapesSpriteAndTextSavesAsPng) {
  test::TempDir dir;
  auto video = Video::OpenHeadless();
  ASSERT_TRUE(video);
  EXPECT_TRUE(video->IsHeadless());
  SDL_Point size = video->OutputSize();
  EXPECT_EQ(size.x, 1280);
  EXPECT_EQ(size.y, 720);

  TextureCache textures(video->Renderer());
  FontCache fonts(video->Renderer());
  ASSERT_TRUE(fonts.Ok());
  Renderer2D draw(video->Renderer(), &fonts);
  const SpriteTexture& disc = textures.Get(dir.File("disc.svg", kGreenDisc), 128);
  ASSERT_FALSE(disc.placeholder);

  const Color bg{0.1f, 0.1f, 0.2f, 1};
  video->BeginFrame(bg);
  draw.BeginFrame();
  draw.FillRect({100, 100, 200, 100}, Color::Red());
  draw.DrawTexture(disc.texture, {400, 100, 128, 128});
  SDL_FRect text = draw.DrawText("电脑 Level 1", 48, {640, 500}, {HAlign::Centre, VAlign::Middle},
                                 Color::White());
  // One call each for the rectangle, the sprite and the text: the background fill is not counted,
  // and the mixed Chinese and Latin string goes out as a single call.
  EXPECT_EQ(draw.Stats().drawCalls, 3);

  std::string shots = dir.Path("shots/run1");
  ASSERT_TRUE(CreateFolder(shots));
  std::string png = NumberedPngPath(shots, "frame", 7);
  EXPECT_EQ(png, shots + "/frame_000007.png");
  // The save comes before EndFrame, because SDL leaves the back buffer undefined once a frame is
  // presented.
  ASSERT_TRUE(video->SavePng(png));
  video->EndFrame();

  SDL_Surface* loaded = IMG_Load(png.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  test::Pixels px = test::FromSurface(loaded);
  // px is read from here on, so it must hold its own copy of the pixels.
  SDL_FreeSurface(loaded);
  ASSERT_EQ(px.w, 1280);
  ASSERT_EQ(px.h, 720);
  const SDL_Color bgc = ToSdl(bg);
  EXPECT_TRUE(px.Near(200, 150, {255, 0, 0, 255}, 10));  // rect
  EXPECT_TRUE(px.Near(464, 164, {0, 255, 0, 255}, 10));  // sprite centre
  EXPECT_TRUE(px.Near(402, 102, bgc, 10));               // sprite corner, outside the disc
  EXPECT_TRUE(px.Near(900, 300, bgc, 0));                // nothing drawn here
  // Text: a real box around the anchor with a good share of lit pixels inside it.
  EXPECT_GT(text.w, 150);
  EXPECT_NEAR(text.x + text.w / 2, 640, 1);
  SDL_Rect box{static_cast<int>(text.x), static_cast<int>(text.y), static_cast<int>(text.w),
               static_cast<int>(text.h)};
  EXPECT_GT(px.CountDiffering(box, bgc), box.w * box.h / 20);
  // The two Chinese glyphs sit at the left of the box; they must have ink too.
  EXPECT_GT(px.CountDiffering({box.x, box.y, 96, box.h}, bgc), 200);
}

TEST(Video, WindowModeDrawsAndSavesToo) {
  // Under the dummy video driver a window opens with the software fallback renderer.
  if (!Video::DisplayAvailable(nullptr)) GTEST_SKIP() << "no video driver";
  std::string why;
  auto video = Video::OpenWindow(&why);
  ASSERT_TRUE(video) << why;
  EXPECT_FALSE(video->IsHeadless());
  // The window's size is not fixed here, so the test checks its shape and samples only near the
  // top left corner.
  SDL_Point size = video->OutputSize();
  EXPECT_GT(size.x, size.y);  // landscape
  Renderer2D draw(video->Renderer(), nullptr);
  video->BeginFrame(Color::Black());
  draw.FillRect({0, 0, 40, 40}, Color::Green());
  test::TempDir dir;
  ASSERT_TRUE(video->SavePng(dir.Path("w.png")));
  video->EndFrame();
  SDL_Surface* loaded = IMG_Load(dir.Path("w.png").c_str());
  ASSERT_NE(loaded, nullptr);
  test::Pixels px = test::FromSurface(loaded);
  SDL_FreeSurface(loaded);
  EXPECT_EQ(px.w, size.x);
  EXPECT_TRUE(px.Near(20, 20, {0, 255, 0, 255}, 10));
  EXPECT_TRUE(px.Near(60, 60, {0, 0, 0, 255}, 10));
}

TEST(Video, SavePngToUnwritablePathFailsWithOneLogLine) {
  auto video = Video::OpenHeadless(64, 32);
  ASSERT_TRUE(video);
  video->BeginFrame(Color::Black());
  // Emptied after BeginFrame so that the count covers the save alone.
  Log::Clear();
  EXPECT_FALSE(video->SavePng("/nonexistent-folder/x/y.png"));
  EXPECT_EQ(Log::Lines().size(), 1u);
}

TEST(Video, DisplayAvailableFollowsTheRequestedDriver) {
  const char* old = std::getenv("SDL_VIDEODRIVER");
  // Copied because the setenv calls below may overwrite or free the text getenv points to; later
  // the pointer only tells whether the variable was set at all. The checks in between are EXPECT,
  // so a failure still reaches the restore.
  std::string saved = old ? old : "";
  setenv("SDL_VIDEODRIVER", "offscreen", 1);  // asked for explicitly: usable
  EXPECT_TRUE(Video::DisplayAvailable(nullptr));
  setenv("SDL_VIDEODRIVER", "no_such_driver", 1);
  std::string why;
  EXPECT_FALSE(Video::DisplayAvailable(&why));
  EXPECT_FALSE(why.empty());
  std::string whyWindow;
  EXPECT_EQ(Video::OpenWindow(&whyWindow), nullptr);
  EXPECT_FALSE(whyWindow.empty());
  if (old)
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_VIDEODRIVER");
}

TEST(Capture, CreateFolderReportsInsteadOfThrowing) {
  test::TempDir dir;
  std::string why;
  EXPECT_TRUE(CreateFolder(dir.Path("a/b/c")));
  EXPECT_TRUE(CreateFolder(dir.Path("a/b/c")));  // already there is fine
  // A plain file where a folder is wanted, or in the middle of the path, is a failure, as is an
  // empty path; the reason goes to the optional string.
  std::string file = dir.File("plain.txt", "x");
  EXPECT_FALSE(CreateFolder(file, &why));
  EXPECT_FALSE(why.empty());
  EXPECT_FALSE(CreateFolder(file + "/sub", &why));
  EXPECT_FALSE(CreateFolder("", &why));
}

}  // namespace
// The word LLVM cannot be the mark of a software renderer, since the radeonsi GPU driver carries
// it as well as llvmpipe. An empty or null name counts as a GPU.
TEST(Video, AutoTellsSoftwareRasterisersFromGpuDrivers) {
  const std::pair<const char*, bool> cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Google SwiftShader", true},
      {"Software Rasterizer", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
      {"", false},
      {nullptr, false},
  };
  for (auto [name, soft] : cases)
    EXPECT_EQ(IsSoftwareRasteriser(name), soft) << (name ? name : "null");
}

TEST(Video, AKeptDisplayProbeLeavesTheDisplayUpForTheWindow) {
  const char* old = std::getenv("SDL_VIDEODRIVER");
  std::string saved = old ? old : "";
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // With true, the probe leaves the video subsystem initialised and its caller holds that
  // reference.
  ASSERT_TRUE(Video::DisplayAvailable(nullptr, true));
  EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  // SDL counts initialisations per subsystem: this gives back the one the kept probe took, so the
  // final zero shows that a plain probe shuts down what it started.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  EXPECT_TRUE(Video::DisplayAvailable(nullptr));
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  if (old)
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace arena
