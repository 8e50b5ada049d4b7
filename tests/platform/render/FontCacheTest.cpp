// Font lookup by coverage and the text texture cache.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/render/FontCache.h"
#include "platform/render/RenderTestUtil.h"
#include "platform/render/Video.h"

namespace arena {
namespace {

// The lookup is checked in two steps: it must name a file that exists, and SDL_ttf must then find
// the requested glyphs in that very face. The reason string is printed if no face comes back.
TEST(FindFontCovering, FindsAFaceWithTheGlyphsAsked) {
  std::string why;
  std::optional<FontFace> face = FindFontCovering("电脑Level 1", &why);
  ASSERT_TRUE(face) << why;
  EXPECT_TRUE(std::filesystem::exists(face->file)) << face->file;
  // Trust the file, not fontconfig's word: open it and ask for each glyph.
  ASSERT_EQ(TTF_Init(), 0);
  // The index matters because a .ttc collection holds several faces in one file, and another face
  // may lack the glyphs. The size of 16 has no bearing on which glyphs a face provides.
  TTF_Font* f = TTF_OpenFontIndex(face->file.c_str(), 16, face->index);
  ASSERT_NE(f, nullptr) << TTF_GetError();
  // 0x7535 and 0x8111 are the code points of 电 and 脑, so both the Chinese and the Latin part of
  // the text are probed.
  for (Uint32 ch : {0x7535u, 0x8111u, Uint32('L'), Uint32('1')})
    EXPECT_TRUE(TTF_GlyphIsProvided32(f, ch)) << std::hex << ch;
  TTF_CloseFont(f);
  TTF_Quit();
}

TEST(FindFontCovering, KeepsItsAnswerWhileTheFontFileIsTheSame) {
  test::TempDir dir;
  const char* was = std::getenv("XDG_CACHE_HOME");
  // The value is copied because the pointer from getenv may stop being valid once setenv changes
  // the same variable.
  const std::string before = was ? was : "";
  // This has to come before the first lookup, so that the kept answer is read from and written to
  // the temporary folder and not the user's own cache.
  setenv("XDG_CACHE_HOME", dir.path.c_str(), 1);
  const std::filesystem::path kept = dir.path / "arena" / "font-choice";
  std::optional<FontFace> first = FindFontCovering("电脑Level 1");
  ASSERT_TRUE(first);
  ASSERT_TRUE(std::filesystem::exists(kept));
  // An empty optional counts as different, so a failed lookup cannot pass as the same answer.
  auto same = [&](const std::optional<FontFace>& f) {
    return f && f->file == first->file && f->index == first->index && f->family == first->family;
  };
  EXPECT_TRUE(same(FindFontCovering("电脑Level 1")));
  {
    // The kept answer is what comes back, fontconfig unasked: a family written there shows.
    std::ifstream in(kept);
    // The kept file holds five lines in this order: coverage, stamp, face index, family, font
    // file. The first two are read back and written out unchanged so that the edited entry still
    // matches and is believed.
    std::string cover, stamp;
    std::getline(in, cover);
    std::getline(in, stamp);
    in.close();
    // The temporary stream is flushed and closed at the end of this statement, so the lookup below
    // reads a complete file.
    std::ofstream(kept) << cover << "\n"
                        << stamp << "\n"
                        << first->index << "\nKept\n"
                        << first->file << "\n";
    std::optional<FontFace> again = FindFontCovering("电脑Level 1");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->family, "Kept");
  }
  // Another coverage, a changed font file or one gone: fontconfig is asked again.
  EXPECT_TRUE(FindFontCovering("Level 1"));
  // The lookup just above asked for a different coverage; coming back to the first one must still
  // give the first answer, whatever is kept by now.
  EXPECT_TRUE(same(FindFontCovering("电脑Level 1")));
  // The real font path is appended to both texts. In the first it becomes the fifth line, so the
  // entry names the right file under a wrong stamp. In the second the fifth line is already a
  // missing file and the real path lands on a sixth. Believing either would return the family
  // "Fake", which the comparison rejects.
  const char* stale[] = {"电脑Level 1\n1 2\n0\nFake\n",
                         "电脑Level 1\n0 0\n0\nFake\n/nonexistent/font.ttc\n"};
  for (const char* text : stale) {
    std::ofstream(kept) << text << first->file << "\n";
    EXPECT_TRUE(same(FindFontCovering("电脑Level 1"))) << text;
  }
  // An unset variable and an empty one are different states, so the pointer decides here and not
  // the copied string.
  if (was)
    setenv("XDG_CACHE_HOME", before.c_str(), 1);
  else
    unsetenv("XDG_CACHE_HOME");
}

/// Points the kept font answer at a folder of the test's own for its lifetime.
struct OwnFontCache {
  test::TempDir dir;
  std::string was;
  // This initializer runs before the constructor body, so it records the state from before the
  // variable is redirected.
  bool had = std::getenv("XDG_CACHE_HOME") != nullptr;
  OwnFontCache() {
    if (had) was = std::getenv("XDG_CACHE_HOME");
    setenv("XDG_CACHE_HOME", dir.path.c_str(), 1);
  }
  // The destructor body runs before the members are destroyed, so the variable stops pointing at
  // the folder while dir still exists.
  ~OwnFontCache() {
    if (had)
      setenv("XDG_CACHE_HOME", was.c_str(), 1);
    else
      unsetenv("XDG_CACHE_HOME");
  }
  std::filesystem::path Kept() const { return dir.path / "arena" / "font-choice"; }
};

TEST(FindFontCovering, AKeptAnswerThatIsNoPlainFileIsPassedByWithoutWaiting) {
  OwnFontCache cache;
  // No lookup has run yet in this folder, and mkfifo does not create missing parent directories.
  std::filesystem::create_directories(cache.Kept().parent_path());
  // A pipe blocks whoever opens it to read until someone writes: the launch would hang.
  ASSERT_EQ(mkfifo(cache.Kept().c_str(), 0600), 0);
  EXPECT_TRUE(FindFontCovering("电脑Level 1"));
  std::filesystem::remove(cache.Kept());
  // The second obstacle is a directory standing where the file should be: it can neither be read
  // as an answer nor be overwritten by one.
  std::filesystem::create_directories(cache.Kept());
  EXPECT_TRUE(FindFontCovering("电脑Level 1"));
}

TEST(FindFontCovering, FailsWithReason) {
  // In the second case 0xC3 announces a two-byte sequence, but 0x28 is no continuation byte, so
  // the text cannot be decoded.
  const char* cases[] = {
      "\xF4\x8F\xBF\xBD",  // U+10FFFD, private use: no installed font has it
      "\xC3\x28",          // broken UTF-8
  };
  for (const char* text : cases) {
    std::string why;
    EXPECT_FALSE(FindFontCovering(text, &why));
    EXPECT_FALSE(why.empty());
  }
}

class FontCacheTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, and the font caches are locals of the test
  // bodies, so they are gone before the renderer they use.
  std::unique_ptr<Video> video = Video::OpenHeadless(64, 64);
};

TEST_F(FontCacheTest, AKeptFaceThatWillNotOpenIsAskedForAfresh) {
  OwnFontCache cache;
  std::optional<FontFace> right = FindFontCovering(FontCache::kDefaultCoverage);
  ASSERT_TRUE(right);
  // The kept answer still names the right file, so it is believed; only its face is wrong.
  std::ifstream in(cache.Kept());
  std::string cover, stamp, index, family, file;
  std::getline(in, cover), std::getline(in, stamp), std::getline(in, index);
  std::getline(in, family), std::getline(in, file);
  in.close();
  std::ofstream(cache.Kept()) << cover << "\n"
                              << stamp << "\n99\n"
                              << family << "\n"
                              << file << "\n";
  // This confirms the setup: the lookup hands back index 99 without trying to open the face, so
  // noticing the failure is left to FontCache.
  ASSERT_EQ(FindFontCovering(FontCache::kDefaultCoverage)->index, 99);
  // The first pass meets the bad index and must recover from it; the second builds a new cache
  // from whatever the first left on disk. The check after the loop shows that the kept answer
  // itself was corrected.
  for (int launch = 0; launch < 2; ++launch) {
    FontCache fonts(video->Renderer());
    ASSERT_TRUE(fonts.Ok()) << "launch " << launch;
    EXPECT_EQ(fonts.Face().index, right->index);
    EXPECT_NE(fonts.Render("Level 1", 24).texture, nullptr);
  }
  EXPECT_EQ(FindFontCovering(FontCache::kDefaultCoverage)->index, right->index);
}

TEST_F(FontCacheTest, SteadyLabelsRenderOnceAndMeasureMatches) {
  FontCache fonts(video->Renderer());
  ASSERT_TRUE(fonts.Ok());
  SDL_Point measured = fonts.Measure("Level 1", 24);
  EXPECT_EQ(fonts.RenderCount(), 0u);  // measuring a single line needs no texture
  TextTexture a = fonts.Render("Level 1", 24);
  ASSERT_NE(a.texture, nullptr);
  EXPECT_EQ(measured.x, a.width);
  EXPECT_EQ(measured.y, a.height);
  // Getting the same texture pointer back shows a cache hit, and the count of 1 below shows that a
  // hundred repeats drew nothing new.
  for (int frame = 0; frame < 100; ++frame)
    EXPECT_EQ(fonts.Render("Level 1", 24).texture, a.texture);
  EXPECT_EQ(fonts.RenderCount(), 1u);

  TextTexture big = fonts.Render("Level 1", 48);
  EXPECT_NE(big.texture, a.texture);
  EXPECT_GT(big.width, a.width);
  EXPECT_EQ(fonts.RenderCount(), 2u);

  TextTexture two = fonts.Render("电脑\nLevel 1", 24);  // lines split at '\n'
  // Two lines must be clearly taller than one: if a single line were 30 pixels high, this would
  // ask for more than 45.
  EXPECT_GT(two.height, a.height * 3 / 2);
  EXPECT_EQ(fonts.Render("", 24).texture, nullptr);
  EXPECT_EQ(fonts.Measure("", 24).x, 0);
  EXPECT_EQ(fonts.Font(1), fonts.Font(FontCache::kMinPixelSize));  // sizes are clamped
}

TEST_F(FontCacheTest, LeastRecentlyUsedTextIsEvictedFirst) {
  // The last argument limits the cache to two texts, so the third distinct text forces one out.
  FontCache fonts(video->Renderer(), FontCache::kDefaultCoverage, 2);
  ASSERT_TRUE(fonts.Ok());
  fonts.Render("A", 20);
  fonts.Render("B", 20);
  fonts.Render("A", 20);  // A is now the most recent
  fonts.Render("C", 20);  // evicts B
  EXPECT_EQ(fonts.CachedTexts(), 2u);
  EXPECT_EQ(fonts.RenderCount(), 3u);
  fonts.Render("A", 20);
  EXPECT_EQ(fonts.RenderCount(), 3u);  // still cached
  // The hit on A left C as the older entry, so rendering B pushes out C and the cache stays at two
  // texts.
  fonts.Render("B", 20);
  EXPECT_EQ(fonts.RenderCount(), 4u);  // had to render again
  EXPECT_EQ(fonts.CachedTexts(), 2u);
}

TEST_F(FontCacheTest, AFewFontsServeEverySizeAndDrawWhatAFontOpenedAtThatSizeDraws) {
  FontCache fonts(video->Renderer());
  ASSERT_TRUE(fonts.Ok());
  // The test opens fonts of its own. SDL_ttf counts its initializations, so the matching TTF_Quit
  // below does not shut the library down under the cache.
  ASSERT_EQ(TTF_Init(), 0);
  const char* text = "Level 3 电脑";
  auto drawn = [&](SDL_Texture* t, int w, int h) {
    video->BeginFrame(Color::Black());
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    const SDL_Rect dst{0, 0, w, h};
    SDL_RenderCopy(video->Renderer(), t, nullptr, &dst);
    return test::ReadBack(video->Renderer());
  };
  // More sizes and outlines than fonts kept, twice round: each text comes from a font that was
  // set to its size after serving others.
  const std::pair<int, int> styles[] = {{12, 0}, {20, 0}, {20, 2}, {31, 0}, {40, 3}, {64, 0}};
  for (int round = 0; round < 2; ++round)
    for (auto [px, outline] : styles) {
      // The round number makes the text differ between rounds ("…电脑0", then "…电脑1"), so the second
      // round cannot be answered from the text cache and has to use the fonts again.
      const std::string shown = text + std::to_string(round);
      const TextTexture t = fonts.Render(shown, px, outline);
      ASSERT_NE(t.texture, nullptr);
      TTF_Font* own = TTF_OpenFontIndex(fonts.Face().file.c_str(), px, fonts.Face().index);
      ASSERT_NE(own, nullptr);
      TTF_SetFontOutline(own, outline);
      SDL_Surface* s = TTF_RenderUTF8_Blended(own, shown.c_str(), {255, 255, 255, 255});
      TTF_CloseFont(own);
      ASSERT_NE(s, nullptr);
      ASSERT_EQ(t.width, s->w);
      ASSERT_EQ(t.height, s->h);
      SDL_Texture* expected = SDL_CreateTextureFromSurface(video->Renderer(), s);
      SDL_FreeSurface(s);
      // Width and height were asserted equal just before, so both textures are copied unscaled
      // into the same rectangle and a difference can come only from the glyph pixels.
      const test::Pixels want = drawn(expected, t.width, t.height);
      SDL_DestroyTexture(expected);
      EXPECT_EQ(drawn(t.texture, t.width, t.height).rgba, want.rgba) << px << " " << outline;
    }
  TTF_Quit();
  // Twelve renders in six styles leave both counts at kFaces, so fonts were resized for reuse and
  // not closed and opened again.
  EXPECT_EQ(fonts.FacesOpened(), FontCache::kFaces);
  EXPECT_EQ(fonts.FacesOpen(), FontCache::kFaces);
}

TEST_F(FontCacheTest, InkRowsDrawnInPlaceGiveTheWholeTextsPixels) {
  FontCache fonts(video->Renderer());
  ASSERT_TRUE(fonts.Ok());
  auto drawn = [&](SDL_Texture* t, SDL_FRect at) {
    video->BeginFrame(Color::Black());
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(video->Renderer(), t, nullptr, &at);
    return test::ReadBack(video->Renderer());
  };
  // The samples cover descenders, two lines and a lone space, which has no ink yet must still give
  // a texture.
  const char* texts[] = {"Level 1", "电脑", "gyp", "ABC\nxyz", " "};
  for (const char* text : texts)
    for (int outline : {0, 2}) {
      const TextTexture whole = fonts.Render(text, 20, outline);
      const TextTexture ink = fonts.Render(text, 20, outline, true);
      ASSERT_TRUE(whole.texture && ink.texture) << text;
      EXPECT_EQ(ink.width, whole.width);
      EXPECT_EQ(ink.height, whole.height);
      const SDL_FRect box{3, 5, static_cast<float>(whole.width), static_cast<float>(whole.height)};
      // Part turns the box of the whole text into the place of the inked rows. Rows left out of
      // the ink texture show the black background, just as the transparent rows of the whole text
      // do.
      EXPECT_EQ(drawn(ink.texture, ink.Part(box)).rgba, drawn(whole.texture, box).rgba)
          << text << " " << outline;
      if (std::string(text) == "Level 1") {
        EXPECT_LT(ink.rows, whole.height * 3 / 4);
      }
    }
}

TEST(FontCacheResampled, DrawnUnscaledGiveTheScaledDrawsPixels) {
  // A scaled label (a name at 34 px drawn at 97 %) is kept already stretched to its drawn size
  // and cut to its inked rows; drawn unscaled at the scaled box's truncated place, tinted, it
  // must show the very pixels SDL's stretch of the whole text shows, over any background.
  auto video = Video::OpenHeadless(320, 120);
  FontCache fonts(video->Renderer());
  ASSERT_TRUE(fonts.Ok());
  ASSERT_TRUE(fonts.Resamples());
  SDL_Surface* noise = SDL_CreateRGBSurfaceWithFormat(0, 320, 120, 32, SDL_PIXELFORMAT_ARGB8888);
  Uint32 seed = 12345;
  for (int i = 0; i < 320 * 120; ++i) {
    // A fixed seed and unsigned wraparound give the same noise on every run. The alpha byte is
    // then forced to 255 so the background is opaque.
    seed = seed * 1664525u + 1013904223u;
    static_cast<Uint32*>(noise->pixels)[i] = seed | 0xFF000000u;
  }
  SDL_Texture* background = SDL_CreateTextureFromSurface(video->Renderer(), noise);
  SDL_FreeSurface(noise);
  auto drawn = [&](SDL_Texture* t, SDL_FRect at, SDL_Color tint) {
    video->BeginFrame(Color::Black());
    SDL_SetTextureBlendMode(background, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(video->Renderer(), background, nullptr, nullptr);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Color and alpha modulation stay set on a texture, and the cached ones are drawn again later,
    // so both are set on each draw.
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, tint.a);
    SDL_RenderCopyF(video->Renderer(), t, nullptr, &at);
    return test::ReadBack(video->Renderer());
  };
  struct Case {
    const char* text;
    int px, outline;
    float scale;
    SDL_FPoint at;
    SDL_Color tint;
  } cases[] = {
      {"BatMan", 34, 0, 0.9706f, {3.3f, 5.7f}, {255, 209, 64, 255}},
      {"BatMan", 34, 2, 0.9706f, {1.6f, 2.2f}, {0, 0, 0, 255}},
      {"电脑39 gyp", 40, 3, 0.93f, {10.5f, 0.5f}, {0, 0, 0, 128}},
      {"WonderWoman", 36, 0, 1.06f, {0.f, 30.f}, {255, 255, 255, 200}},
      {"Level 1", 48, 2, 0.51f, {7.9f, 9.1f}, {140, 210, 255, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TextTexture whole = fonts.Render(c.text, c.px, c.outline);
    const TextTexture kept = fonts.RenderResampled(c.text, c.px, c.outline, c.scale);
    ASSERT_TRUE(whole.texture && kept.texture);
    EXPECT_EQ(kept.width, whole.width);
    EXPECT_EQ(kept.height, whole.height);
    const SDL_FRect box{c.at.x, c.at.y, whole.width * c.scale, whole.height * c.scale};
    // The drawn size is truncated, not rounded: a text 100 pixels wide at 0.9706 gives 97.06 and
    // is kept 97 wide.
    ASSERT_EQ(kept.drawnW, static_cast<int>(box.w));
    ASSERT_EQ(kept.drawnH, static_cast<int>(box.h));
    EXPECT_LT(kept.rows, kept.drawnH);
    // For the first case x 3.3 becomes 3 and y 5.7 becomes 5, then top moves the place down past
    // the blank rows cut off above. Its size equals the texture's, so SDL copies without
    // stretching.
    const SDL_FRect place{static_cast<float>(static_cast<int>(box.x)),
                          static_cast<float>(static_cast<int>(box.y) + kept.top),
                          static_cast<float>(kept.drawnW), static_cast<float>(kept.rows)};
    EXPECT_EQ(drawn(kept.texture, place, c.tint).rgba, drawn(whole.texture, box, c.tint).rgba);
  }
  SDL_DestroyTexture(background);
}

}  // namespace
TEST(FontFileTest, EverySizeOfEveryCacheReadsOneOpeningOfTheFile) {
  auto video = Video::OpenHeadless(64, 64);
  // The count is shared by the whole process and earlier tests may have raised it, so only the
  // difference is checked.
  const int before = FontFile::OpenCount();
  {
    FontCache a(video->Renderer()), b(video->Renderer());
    ASSERT_TRUE(a.Ok() && b.Ok());
    for (int size : {12, 20, 31, 64}) {
      EXPECT_NE(a.Font(size), nullptr) << size;
      EXPECT_NE(b.Font(size, 2), nullptr) << size;
    }
    EXPECT_NE(a.Render("Level 3 电脑", 40, 2).texture, nullptr);
  }
  // At most one, and not exactly one, also allows for a file that was already open before this
  // test.
  EXPECT_LE(FontFile::OpenCount() - before, 1);
  EXPECT_EQ(FontFile::Open("/nonexistent/font.ttc"), nullptr);
}

}  // namespace arena
