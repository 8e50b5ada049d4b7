// The arena's own copies onto the software frame give exactly what SDL's software renderer
// gives for the same copy: every alpha class, untinted, faded, tinted, at whole, fractional and
// negative places, cut at every edge of the frame, stretched a little (labels) or a lot, and
// parts of a picture (bars).
#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <vector>

#include "platform/render/SoftBlit.h"

namespace arena {
namespace {

constexpr int kW = 100, kH = 80;

/// Pixels of every kind: clear, opaque, the edges 1 and 254, halfway, and any alpha.
std::vector<Uint32> Picture(std::mt19937& rng, int w, int h) {
  std::vector<Uint32> px(static_cast<size_t>(w) * h);
  const Uint32 alphas[] = {0, 255, 1, 254, 128};
  for (size_t i = 0; i < px.size();) {
    const Uint32 kind = rng() % 6;
    for (size_t run = 1 + rng() % 13; run > 0 && i < px.size(); --run, ++i)
      px[i] = ((kind < 5 ? alphas[kind] : rng() % 256) << 24) | (rng() & 0xffffff);
  }
  return px;
}

struct Frames {
  SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdl);
  ~Frames() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(sdl);
    SDL_FreeSurface(ours);
  }
  /// The same noise in both, the padding byte too.
  void Fill(std::mt19937& rng) {
    for (int i = 0; i < kW * kH; ++i)
      static_cast<Uint32*>(sdl->pixels)[i] = static_cast<Uint32*>(ours->pixels)[i] = rng();
  }
};

/// Draws `t` (holding `px`, `size`) both ways for every modulation and place given, and
/// compares every pixel.
void Compare(Frames& f, std::mt19937& rng, SDL_Texture* t, const std::vector<Uint32>& px,
             SDL_Point size, const SDL_Rect* part, SDL_FPoint scale,
             std::initializer_list<SDL_FPoint> places) {
  const SDL_Color mods[] = {{255, 255, 255, 255}, {255, 255, 255, 56}, {0, 0, 0, 56},
                            {61, 204, 107, 255},  {255, 153, 31, 14},  {255, 255, 254, 255},
                            {255, 255, 255, 0}};
  const SDL_Rect src = part ? *part : SDL_Rect{0, 0, size.x, size.y};
  for (const SDL_Color& m : mods)
    for (const SDL_FPoint& at : places) {
      f.Fill(rng);
      const SDL_FRect dst{at.x, at.y, src.w * scale.x, src.h * scale.y};
      SDL_SetTextureColorMod(t, m.r, m.g, m.b);
      SDL_SetTextureAlphaMod(t, m.a);
      SDL_RenderCopyF(f.renderer, t, part, &dst);
      SDL_RenderFlush(f.renderer);
      ASSERT_TRUE(SoftCopy(f.ours, px.data(), size.x * 4, src, dst, m));
      int differ = 0;
      for (int i = 0; i < kW * kH; ++i) {
        const Uint32 a = static_cast<Uint32*>(f.sdl->pixels)[i];
        const Uint32 b = static_cast<Uint32*>(f.ours->pixels)[i];
        if (a != b && ++differ < 3)
          ADD_FAILURE() << size.x << "x" << size.y << " scaled " << scale.x << "," << scale.y
                        << " at " << at.x << "," << at.y << " mod " << int(m.r) << "," << int(m.g)
                        << "," << int(m.b) << "," << int(m.a) << ": pixel " << i % kW << ","
                        << i / kW << std::hex << " " << a << " vs " << b;
      }
      EXPECT_EQ(differ, 0);
    }
}

TEST(SoftBlit, CopiesAsSdlsSoftwareRendererDoes) {
  Frames f;
  ASSERT_TRUE(f.sdl && f.ours && f.renderer) << SDL_GetError();
  if (!SoftBlitFits(f.ours)) GTEST_SKIP() << "SDL draws these here";
  std::mt19937 rng(25);
  for (SDL_Point size : {SDL_Point{37, 5}, SDL_Point{64, 64}, SDL_Point{1, 1}, SDL_Point{9, 17}}) {
    std::vector<Uint32> px = Picture(rng, size.x, size.y);
    SDL_Texture* t = SDL_CreateTexture(f.renderer, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STREAMING, size.x, size.y);
    ASSERT_NE(t, nullptr) << SDL_GetError();
    SDL_UpdateTexture(t, nullptr, px.data(), size.x * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    Compare(f, rng, t, px, size, nullptr, {1, 1},
            {{30, 11},
             {30.7f, 11.2f},
             {-5.5f, -3.9f},
             {-0.5f, 0.5f},
             {90, 75},
             {99.9f, 79.9f},
             {-36.5f, 20},
             {100, 10},
             {-37, -70},
             {0, 0}});
    // Inside the frame only: SDL stretches a copy cut by the edge through a picture of its own.
    for (SDL_FPoint scale : {SDL_FPoint{0.975f, 0.975f}, {1.03f, 0.96f}, {0.5f, 1.2f}})
      if (size.x > 1)
        Compare(f, rng, t, px, size, nullptr, scale, {{10, 3}, {10.6f, 3.5f}, {0, 0}});
    if (size.x > 4) {
      const SDL_Rect part{2, 1, size.x / 2, size.y - 1};
      Compare(f, rng, t, px, size, &part, {1, 1}, {{30, 11}, {-1.5f, 70.2f}});
      Compare(f, rng, t, px, size, &part, {1.5f, 1}, {{20, 11}});
    }
    SDL_DestroyTexture(t);
  }
}

TEST(SoftBlit, TurnsAsSdlsSoftwareRendererDoes) {
  Frames f;
  ASSERT_TRUE(f.sdl && f.ours && f.renderer) << SDL_GetError();
  if (!SoftBlitFits(f.ours)) GTEST_SKIP() << "SDL draws these here";
  std::mt19937 rng(7);
  const SDL_Color mods[] = {{255, 255, 255, 255}, {61, 204, 107, 255}, {255, 255, 255, 90}};
  const SDL_FPoint places[] = {{30, 11}, {30.6f, 11.4f}, {-20.5f, -9.2f}, {80, 60}};
  for (SDL_Point size : {SDL_Point{56, 42}, SDL_Point{9, 17}, SDL_Point{2, 1}}) {
    std::vector<Uint32> px = Picture(rng, size.x, size.y);
    SDL_Texture* t = SDL_CreateTexture(f.renderer, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STREAMING, size.x, size.y);
    ASSERT_NE(t, nullptr) << SDL_GetError();
    SDL_UpdateTexture(t, nullptr, px.data(), size.x * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    for (double angle : {6.1, 19.8, 45.0, -30.25, 135.5, 359.0, 400.0, 0.0, 90.0, -180.0, 270.0})
      for (SDL_RendererFlip flip : {SDL_FLIP_NONE, SDL_FLIP_HORIZONTAL, SDL_FLIP_VERTICAL})
        for (const SDL_Color& m : mods)
          for (const SDL_FPoint& at : places) {
            f.Fill(rng);
            // Whole pixels wide, as a picture drawn at its exact size is.
            const SDL_FRect dst{at.x, at.y, static_cast<float>(size.x), static_cast<float>(size.y)};
            SDL_SetTextureColorMod(t, m.r, m.g, m.b);
            SDL_SetTextureAlphaMod(t, m.a);
            SDL_RenderCopyExF(f.renderer, t, nullptr, &dst, angle, nullptr, flip);
            SDL_RenderFlush(f.renderer);
            ASSERT_TRUE(
                SoftTurn(f.ours, px.data(), size.x * 4, size.x, size.y, dst, angle, flip, m));
            int differ = 0;
            for (int i = 0; i < kW * kH; ++i)
              if (static_cast<Uint32*>(f.sdl->pixels)[i] !=
                      static_cast<Uint32*>(f.ours->pixels)[i] &&
                  ++differ < 3)
                ADD_FAILURE() << size.x << "x" << size.y << " turned " << angle << " flip " << flip
                              << " at " << at.x << "," << at.y << ": pixel " << i % kW << ","
                              << i / kW;
            EXPECT_EQ(differ, 0);
          }
    SDL_DestroyTexture(t);
  }
  // Turns that also scale are SDL's own.
  std::vector<Uint32> px(16 * 16, 0x80ffffff);
  const SDL_Color white{255, 255, 255, 255};
  EXPECT_FALSE(
      SoftTurn(f.ours, px.data(), 64, 16, 16, {2, 2, 15.5f, 16}, 30, SDL_FLIP_NONE, white));
}

TEST(SoftBlit, LeavesCutStretchesAndOtherFramesToSdl) {
  std::vector<Uint32> px(16 * 16, 0x80ffffff);
  Frames f;
  ASSERT_TRUE(f.ours);
  const SDL_Rect all{0, 0, 16, 16};
  const SDL_Color white{255, 255, 255, 255};
  // A stretch the frame's edge cuts is SDL's: it goes through a picture of its own there.
  EXPECT_TRUE(SoftCopy(f.ours, px.data(), 64, all, {2, 2, 15.9f, 16}, white));
  EXPECT_FALSE(SoftCopy(f.ours, px.data(), 64, all, {-2, 2, 15.9f, 16}, white));
  EXPECT_FALSE(SoftCopy(f.ours, px.data(), 64, all, {90, 70, 16, 32}, white));
  EXPECT_FALSE(SoftCopy(f.ours, px.data(), 64, all, {2, 2, 0.5f, 16}, white));
  for (Uint32 format :
       {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_RGB565}) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, format);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(SoftBlitFits(s)) << SDL_GetPixelFormatName(format);
    SDL_FreeSurface(s);
  }
  EXPECT_FALSE(SoftBlitFits(nullptr));
}

}  // namespace
}  // namespace arena
