#include "platform/render/SlicedRaster.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/render/Renderer2D.h"

namespace arena {
namespace {

const Uint32* Row(const SDL_Surface* s, int y) {
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
}

/// The longest stretch [first, end) of `n` elements in which each equals the one before it
/// (`same(i)`: element i equals element i - 1).
template <class Same>
void LongestRun(int n, Same same, int* first, int* end) {
  int best = 0, bestLen = n > 0 ? 1 : 0, start = 0;
  for (int i = 1; i < n; ++i) {
    if (!same(i)) start = i;
    if (i + 1 - start > bestLen) {
      bestLen = i + 1 - start;
      best = start;
    }
  }
  *first = best;
  *end = best + bestLen;
}

/// Keeps a band only where a tile of it is shorter than the band itself.
void Band(int first, int end, int maxTiles, int* x0, int* x1, int* tile) {
  const int len = end - first;
  const int t =
      maxTiles > 0 ? std::max(std::min(len, kMinTile), (len + maxTiles - 1) / maxTiles) : len;
  if (len > t) {
    *x0 = first;
    *x1 = end;
    *tile = t;
  } else {
    *x0 = *x1 = first;
    *tile = 0;
  }
}

/// The box of pixels that are not fully clear; empty when none is. Searched from the edges
/// inward, so a picture inked to its edges costs a row and a column, not every pixel.
SDL_Rect InkBox(const SDL_Surface* s) {
  const Uint32 alpha = s->format->Amask;
  if (!alpha) return {0, 0, s->w, s->h};
  auto rowInked = [&](int y) {
    const Uint32* r = Row(s, y);
    for (int x = 0; x < s->w; ++x)
      if (r[x] & alpha) return true;
    return false;
  };
  int y0 = 0, y1 = s->h - 1;
  while (y0 < s->h && !rowInked(y0)) ++y0;
  if (y0 == s->h) return {0, 0, 0, 0};
  while (!rowInked(y1)) --y1;
  int x0 = s->w, x1 = -1;
  for (int y = y0; y <= y1; ++y) {
    const Uint32* r = Row(s, y);
    for (int x = 0; x < x0; ++x)
      if (r[x] & alpha) x0 = x;
    for (int x = s->w - 1; x > x1; --x)
      if (r[x] & alpha) x1 = x;
  }
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

/// Whether some run of more than kMinTile columns is still all alike.
bool LongRunLeft(const std::vector<bool>& same) {
  int run = 1;
  for (size_t x = 1; x < same.size(); ++x) {
    run = same[x] ? run + 1 : 1;
    if (run > kMinTile) return true;
  }
  return false;
}

/// One stretch of an axis: `len` output pixels from `dst`, copied from `src` on, or, with a
/// tile, that many source pixels over and over.
struct Segment {
  int src, dst, len, tile;
};

int Segments(int full, int b0, int b1, int tile, Segment out[3]) {
  if (b1 <= b0) {
    out[0] = {0, 0, full, 0};
    return 1;
  }
  int n = 0;
  if (b0 > 0) out[n++] = {0, 0, b0, 0};
  out[n++] = {b0, b0, b1 - b0, tile};
  if (b1 < full) out[n++] = {b0 + tile, b1, full - b1, 0};
  return n;
}

}  // namespace

SDL_Surface* SliceRaster(const SDL_Surface* full, RasterSlices* slices, int maxTiles) {
  if (!full || full->format->BytesPerPixel != 4) return nullptr;
  const SDL_Rect ink = InkBox(full);
  if (ink.w <= 0 || ink.h <= 0) return nullptr;
  const int w = ink.w, h = ink.h;
  // Pixel (x, y) of the ink box.
  auto row = [&](int y) { return Row(full, ink.y + y) + ink.x; };
  RasterSlices s;
  s.left = ink.x;
  s.top = ink.y;
  s.fullW = w;
  s.fullH = h;
  int first = 0, end = 0;
  if (maxTiles > 0) {
    std::vector<bool> columnSame(static_cast<size_t>(w), true);
    bool longRun = true;  // a band shorter than a tile is not kept: stop looking once none is
    for (int y = 0; y < h && longRun; ++y) {
      const Uint32* r = row(y);
      for (int x = 1; x < w; ++x)
        if (r[x] != r[x - 1]) columnSame[static_cast<size_t>(x)] = false;
      if (y % 8 == 0) longRun = LongRunLeft(columnSame);
    }
    if (!longRun) columnSame.assign(columnSame.size(), false);
    LongestRun(
        w, [&](int x) { return columnSame[static_cast<size_t>(x)]; }, &first, &end);
    Band(first, end, maxTiles, &s.x0, &s.x1, &s.tileW);
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    LongestRun(
        h, [&](int y) { return std::memcmp(row(y), row(y - 1), rowBytes) == 0; }, &first, &end);
    Band(first, end, maxTiles, &s.y0, &s.y1, &s.tileH);
  }
  if (s.x1 > s.x0 && s.y1 > s.y0) {
    // The middle in tiles of tileW x tileH would take the most copies by far: rows of its one
    // colour across the kept width cover it in at most about 4 * maxTiles.
    const int bandW = s.x1 - s.x0, bandH = s.y1 - s.y0, keptW = s.KeptW();
    const int across = (bandW + keptW - 1) / keptW;
    const int down = std::max(1, 4 * maxTiles / across);
    const int rows = std::min(bandH, std::max(s.tileH, (bandH + down - 1) / down));
    const long tiles =
        static_cast<long>((bandW + s.tileW - 1) / s.tileW) * ((bandH + s.tileH - 1) / s.tileH);
    if (static_cast<long>(across) * ((bandH + rows - 1) / rows) * 2 < tiles) s.blockH = rows;
  }
  const int keptW = s.KeptW(), keptH = s.KeptH();
  if (static_cast<size_t>(keptW) * static_cast<size_t>(keptH) * 8 >
      static_cast<size_t>(full->w) * static_cast<size_t>(full->h) * 7)
    return nullptr;

  SDL_Surface* kept = SDL_CreateRGBSurfaceWithFormat(0, keptW, keptH, 32, full->format->format);
  if (!kept) return nullptr;
  const int left = s.x0 + s.tileW;  // columns kept from the left, then the rest from x1 on
  const int gridH = keptH - s.blockH;
  for (int ky = 0; ky < gridH; ++ky) {
    const Uint32* in = row(ky < s.y0 + s.tileH ? ky : ky + (s.y1 - s.y0 - s.tileH));
    Uint32* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(kept->pixels) + ky * kept->pitch);
    std::memcpy(out, in, static_cast<size_t>(left) * 4);
    std::memcpy(out + left, in + s.x1, static_cast<size_t>(keptW - left) * 4);
  }
  const Uint32 middle = s.blockH ? row(s.y0)[s.x0] : 0;
  for (int ky = gridH; ky < keptH; ++ky) {
    Uint32* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(kept->pixels) + ky * kept->pitch);
    std::fill(out, out + keptW, middle);
  }
  *slices = s;
  return kept;
}

void DrawSliced(Renderer2D& renderer, SDL_Texture* kept, const RasterSlices& s, SDL_FPoint at,
                Color tint) {
  Segment cols[3], rows[3];
  const int nc = Segments(s.fullW, s.x0, s.x1, s.tileW, cols);
  const int nr = Segments(s.fullH, s.y0, s.y1, s.tileH, rows);
  at = {at.x + static_cast<float>(s.left), at.y + static_cast<float>(s.top)};
  // The parts do not overlap, so their order does not change a pixel.
  for (int r = 0; r < nr; ++r)
    for (int c = 0; c < nc; ++c) {
      const Segment& row = rows[r];
      const Segment& col = cols[c];
      const SDL_FRect area{at.x + static_cast<float>(col.dst), at.y + static_cast<float>(row.dst),
                           static_cast<float>(col.len), static_cast<float>(row.len)};
      if (!row.tile && !col.tile) {
        renderer.DrawTexturePart(kept, {col.src, row.src, col.len, row.len}, area, tint);
      } else if (row.tile && col.tile && s.blockH) {
        renderer.DrawTexturePartTiled(kept, {0, s.KeptH() - s.blockH, s.KeptW(), s.blockH}, area,
                                      tint);
      } else {
        renderer.DrawTexturePartTiled(
            kept, {col.src, row.src, col.tile ? col.tile : col.len, row.tile ? row.tile : row.len},
            area, tint);
      }
    }
}

}  // namespace arena
