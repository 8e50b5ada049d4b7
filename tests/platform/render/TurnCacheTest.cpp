// A turn drawn from the turn cache is, to the pixel, what SDL's software renderer draws when
// it turns the sprite itself: at odd and quarter turns, flipped, tinted, faded, at fractional
// places and half off the picture.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/render/TurnCache.h"
#include "platform/render/Video.h"

namespace arena {
namespace {

struct Draw {
  float angle;
  SDL_RendererFlip flip;
  SDL_FRect dst;
  SDL_Color tint;
};

/// The frame after a background of noise and the draws, each made live or from the cache.
std::vector<Uint32> Paint(SDL_Texture* sprite, Video& video, TurnCache* cache,
                          const std::vector<Draw>& draws) {
  SDL_Renderer* r = video.Renderer();
  SDL_Surface* frame = video.FrameSurface();
  std::mt19937 rng(7);
  SDL_RenderFlush(r);
  for (int y = 0; y < frame->h; ++y)
    for (int x = 0; x < frame->w; ++x)
      static_cast<Uint32*>(frame->pixels)[y * frame->pitch / 4 + x] = rng() | 0xff000000u;
  for (const Draw& d : draws) {
    SDL_SetTextureColorMod(sprite, d.tint.r, d.tint.g, d.tint.b);
    SDL_SetTextureAlphaMod(sprite, d.tint.a);
    SDL_SetTextureBlendMode(sprite, SDL_BLENDMODE_BLEND);
    const TurnCache::Turn* t = cache ? cache->Get(sprite, d.dst, d.angle, d.flip) : nullptr;
    if (cache) {
      EXPECT_NE(t, nullptr) << "angle " << d.angle;
    }
    if (t) {
      SDL_SetTextureColorMod(t->texture, d.tint.r, d.tint.g, d.tint.b);
      SDL_SetTextureAlphaMod(t->texture, d.tint.a);
      SDL_SetTextureBlendMode(t->texture, SDL_BLENDMODE_BLEND);
      SDL_RenderCopyF(r, t->texture, nullptr, &t->at);
    } else {
      SDL_RenderCopyExF(r, sprite, nullptr, &d.dst, d.angle, nullptr, d.flip);
    }
  }
  SDL_RenderFlush(r);
  std::vector<Uint32> out(static_cast<size_t>(frame->w) * frame->h);
  for (int y = 0; y < frame->h; ++y)
    for (int x = 0; x < frame->w; ++x)
      out[static_cast<size_t>(y) * frame->w + x] =
          static_cast<Uint32*>(frame->pixels)[y * frame->pitch / 4 + x] & 0xffffff;
  return out;
}

TEST(TurnCache, DrawsWhatSdlsOwnTurnDraws) {
  auto video = Video::OpenHeadless(160, 120);
  ASSERT_TRUE(video);
  // A sprite with soft, see-through and opaque parts, of an odd shape.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 37, 22, 32, SDL_PIXELFORMAT_ARGB8888);
  std::mt19937 rng(25);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const Uint32 kinds[] = {0, 255, static_cast<Uint32>(rng() % 256)};
      static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
          (kinds[rng() % 3] << 24) | (rng() & 0xffffff);
    }
  SDL_Texture* sprite = SDL_CreateTextureFromSurface(video->Renderer(), s);
  SDL_FreeSurface(s);
  ASSERT_NE(sprite, nullptr);

  const SDL_Color white{255, 255, 255, 255}, shadow{0, 0, 0, 56}, faded{255, 200, 90, 128};
  const std::vector<Draw> draws = {
      {107.192f, SDL_FLIP_NONE, {40, 30, 37, 22}, white},
      {89.9346f, SDL_FLIP_NONE, {80.6f, 50.3f, 37, 22}, white},
      {90.f, SDL_FLIP_NONE, {20, 70, 37, 22}, shadow},
      {-16.3501f, SDL_FLIP_HORIZONTAL, {100.2f, 10.9f, 36.4f, 21.5f}, faded},
      {180.f, SDL_FLIP_VERTICAL, {60, 80, 37, 22}, white},
      {0.f, SDL_FLIP_HORIZONTAL, {5, 5, 37, 22}, faded},
      {45.f, SDL_FLIP_NONE, {-12.7f, 100.f, 37, 22}, white},  // half off the left and bottom
      {-200.5f, SDL_FLIP_NONE, {140.f, -9.5f, 37, 22}, shadow},
  };
  const std::vector<Uint32> live = Paint(sprite, *video, nullptr, draws);
  TurnCache cache(video->Renderer());
  // The first frame only notes what is asked for; the second one makes and draws the turns.
  cache.BeginFrame();
  for (const Draw& d : draws) EXPECT_EQ(cache.Get(sprite, d.dst, d.angle, d.flip), nullptr);
  cache.BeginFrame();
  const std::vector<Uint32> cached = Paint(sprite, *video, &cache, draws);
  int differ = 0;
  for (size_t i = 0; i < live.size(); ++i)
    if (live[i] != cached[i] && ++differ < 5)
      ADD_FAILURE() << "pixel " << i % 160 << "," << i / 160 << ": " << std::hex << live[i]
                    << " vs " << cached[i];
  EXPECT_EQ(differ, 0);
  EXPECT_EQ(cache.Size(), draws.size());
  // A frame that draws none of them lets them go.
  cache.BeginFrame();
  cache.BeginFrame();
  EXPECT_EQ(cache.Size(), 0u);
  SDL_DestroyTexture(sprite);
}

}  // namespace
}  // namespace arena
