// The HUD layer's blocks blend exactly as SDL's run-length alpha blit does, onto both frame
// formats a software window gets, so the cached HUD looks as it did to the pixel.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/render/InkBlock.h"

namespace arena {
namespace {

/// A block with every kind of pixel: clear, opaque and see-through (edges 1 and 254 too), in
/// runs of all lengths, so the eight-at-a-time mixing meets every tail length.
std::vector<Uint32> RandomInk(std::mt19937& rng, int w, int h) {
  std::vector<Uint32> px(static_cast<size_t>(w) * h);
  const Uint32 alphas[] = {0, 255, 1, 254, 128};
  size_t i = 0;
  while (i < px.size()) {
    // Kinds 0 to 4 give the whole run one alpha from the table; kind 5 draws a new alpha for each
    // pixel, so neighbours in such a run rarely agree.
    const Uint32 kind = rng() % 6;
    // A run is 1 to 23 pixels, up to two groups of eight and a tail of seven. It ignores row ends,
    // so it may wrap into the next row, and the last one is cut at the block's end.
    const size_t run = 1 + rng() % 23;
    for (size_t k = 0; k < run && i < px.size(); ++k, ++i) {
      const Uint32 a = kind < 5 ? alphas[kind] : rng() % 256;
      // The colour bits are random even under zero alpha, so a clear pixel that was blended by
      // mistake would show.
      px[i] = (a << 24) | (rng() & 0xffffff);
    }
  }
  return px;
}

// SDL and InkBlock each blend the same ink onto their own copy of one noisy frame, and the two
// frames are then compared pixel by pixel.
TEST(InkBlock, BlendsAsSdlsRunLengthBlitDoes) {
  std::mt19937 rng(25);
  for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
    for (SDL_Point size : {SDL_Point{64, 64}, SDL_Point{37, 5}, SDL_Point{1, 1}}) {
      const int w = size.x, h = size.y;
      std::vector<Uint32> ink = RandomInk(rng, w, h);
      // The surface borrows the memory of `ink` instead of copying it, so the vector must stay
      // alive and unresized until `src` is freed.
      SDL_Surface* src =
          SDL_CreateRGBSurfaceWithFormatFrom(ink.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
      SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, 100, 80, 32, format);
      SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, 100, 80, 32, format);
      ASSERT_TRUE(src && sdl && ours) << SDL_GetError();
      ASSERT_TRUE(InkBlock::FrameFits(ours));
      for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x) {
          // One random value goes to both frames, so a later difference can only come from the
          // blending. The pitch is in bytes, hence the division by 4 to step in pixels.
          const Uint32 v = rng();
          static_cast<Uint32*>(sdl->pixels)[y * sdl->pitch / 4 + x] = v;
          static_cast<Uint32*>(ours->pixels)[y * ours->pitch / 4 + x] = v;
        }
      SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
      // Without this flag SDL would pick another alpha blitter, and the run-length one would not
      // be what the block is measured against.
      SDL_SetSurfaceRLE(src, 1);
      // Even the largest block fits: 30 + 64 = 94 of 100 columns and 11 + 64 = 75 of 80 rows, so
      // clipping plays no part here.
      SDL_Rect at{30, 11, w, h};
      ASSERT_EQ(SDL_BlitSurface(src, nullptr, sdl, &at), 0) << SDL_GetError();
      InkBlock block;
      block.Code(ink.data(), w, w, h);
      block.BlendOnto(ours, 30, 11);
      int differ = 0;
      for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x) {
          // An xRGB frame's top byte is padding: only the colour counts there.
          const Uint32 mask = format == SDL_PIXELFORMAT_RGB888 ? 0xffffffu : 0xffffffffu;
          const Uint32 a = static_cast<Uint32*>(sdl->pixels)[y * sdl->pitch / 4 + x];
          const Uint32 b = static_cast<Uint32*>(ours->pixels)[y * ours->pitch / 4 + x];
          // All differences are counted, but only the first three are printed, which keeps a
          // broken blend from flooding the log.
          if ((a & mask) != (b & mask) && ++differ < 4)
            ADD_FAILURE() << SDL_GetPixelFormatName(format) << " " << w << "x" << h << " at " << x
                          << "," << y << ": " << std::hex << a << " vs " << b;
        }
      EXPECT_EQ(differ, 0);
      SDL_FreeSurface(src);
      SDL_FreeSurface(sdl);
      SDL_FreeSurface(ours);
    }
  }
}

TEST(InkBlock, BlendsOnlyInsideThePartAskedFor) {
  std::mt19937 rng(32);
  std::vector<Uint32> ink = RandomInk(rng, 64, 64);
  InkBlock block;
  ASSERT_TRUE(block.Code(ink.data(), 64, 64, 64));
  // Parts are given in the block's own coordinates, not the frame's. The third starts at column 5
  // and row 33, so it can cut through the middle of a run.
  for (SDL_Rect part : {SDL_Rect{0, 0, 32, 32}, SDL_Rect{32, 0, 32, 32}, SDL_Rect{5, 33, 27, 31},
                        SDL_Rect{0, 0, 64, 64}, SDL_Rect{63, 63, 1, 1}}) {
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, 80, 70, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* cut = SDL_CreateRGBSurfaceWithFormat(0, 80, 70, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_TRUE(whole && cut);
    // Indexing by i alone works because a row of 80 four-byte pixels is 320 bytes with no padding.
    for (int i = 0; i < 80 * 70; ++i)
      static_cast<Uint32*>(whole->pixels)[i] = static_cast<Uint32*>(cut->pixels)[i] = rng();
    // Blending overwrites `cut` in place, so its noise is saved first to check the pixels outside
    // the part.
    std::vector<Uint32> before(static_cast<Uint32*>(cut->pixels),
                               static_cast<Uint32*>(cut->pixels) + 80 * 70);
    block.BlendOnto(whole, 9, 4);
    block.BlendOnto(cut, 9, 4, part);
    int differ = 0;
    for (int y = 0; y < 70; ++y)
      for (int x = 0; x < 80; ++x) {
        // The block sits at 9,4, so subtracting that turns a frame pixel into a block pixel. The
        // part {32, 0, 32, 32} covers frame columns 41 to 72 and rows 4 to 35.
        const bool inside = x - 9 >= part.x && x - 9 < part.x + part.w && y - 4 >= part.y &&
                            y - 4 < part.y + part.h;
        const Uint32 want = inside ? static_cast<Uint32*>(whole->pixels)[y * 80 + x]
                                   : before[static_cast<size_t>(y) * 80 + x];
        if (static_cast<Uint32*>(cut->pixels)[y * 80 + x] != want) ++differ;
      }
    EXPECT_EQ(differ, 0) << part.x << "," << part.y << " " << part.w << "x" << part.h;
    SDL_FreeSurface(whole);
    SDL_FreeSurface(cut);
  }
}

TEST(InkBlock, KeepsNothingForAClearBlockAndTakesOnlyPlainFrames) {
  std::vector<Uint32> clear(64 * 64, 0x00ffffff);  // colour under zero alpha is still clear
  InkBlock block;
  EXPECT_FALSE(block.Code(clear.data(), 64, 64, 64));
  // ABGR8888 is also 32 bits wide but swaps red and blue, and RGB565 has 16-bit pixels, so both
  // the channel order and the pixel size must match.
  for (auto [format, fits] : {std::pair{SDL_PIXELFORMAT_RGB888, true},
                              {SDL_PIXELFORMAT_ARGB8888, true},
                              {SDL_PIXELFORMAT_ABGR8888, false},
                              {SDL_PIXELFORMAT_RGB565, false}}) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, format);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(InkBlock::FrameFits(s), fits) << SDL_GetPixelFormatName(format);
    SDL_FreeSurface(s);
  }
  EXPECT_FALSE(InkBlock::FrameFits(nullptr));
}

}  // namespace
}  // namespace arena
