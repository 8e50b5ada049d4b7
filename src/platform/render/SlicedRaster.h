#pragma once
// Big panels (the shop's frame, the pause panel) are mostly one colour: a rounded border, a
// strip of highlight, and a middle where every column is the same column and every row the
// same row. Such a raster is kept with only a tile of its repeating columns and rows, and drawn
// back by copying that tile over the band it stands for, unscaled: each output pixel is blended
// from the very source pixel the full raster holds there, so the picture is the same pixel for
// pixel while it holds a tenth of the memory or less.
#include "platform/core/Math.h"
#include "platform/core/Sdl.h"

namespace arena {

class Renderer2D;

/// How a kept raster stands for the full one. Only the box of the full picture that holds ink
/// is kept: `fullW` x `fullH` pixels from (`left`, `top`); clear pixels around it change nothing
/// where they are blended. In that box, columns [x0, x1) are all the same column, of which the
/// kept raster holds `tileW` (from x0); rows [y0, y1) likewise with `tileH`. An axis with nothing
/// repeating has x1 == x0 (y1 == y0) and keeps every pixel. Where both axes repeat, the middle
/// (the bands' crossing) is all one colour; `blockH` rows of it, the kept raster's whole width,
/// may follow below the rest, so the middle is laid in a few large copies instead of many tiles.
struct RasterSlices {
  int left = 0, top = 0;
  int fullW = 0, fullH = 0;
  int x0 = 0, x1 = 0, tileW = 0;
  int y0 = 0, y1 = 0, tileH = 0;
  int blockH = 0;
  /// The kept raster's size.
  int KeptW() const { return fullW - (x1 - x0) + tileW; }
  int KeptH() const { return fullH - (y1 - y0) + tileH + blockH; }
};

/// The kept raster of `full` (32-bit pixels) when it holds at most seven eighths of the bytes,
/// with `slices` saying how; null otherwise. With `maxTiles` 0 only the clear border is cut;
/// else repeating bands are cut too, keeping tiles of at least kMinTile pixels (or the whole
/// band) and long enough that each band is drawn in at most `maxTiles` copies (the middle in
/// about four times that).
SDL_Surface* SliceRaster(const SDL_Surface* full, RasterSlices* slices, int maxTiles);
inline constexpr int kMinTile = 16;

/// Draws a kept raster as the full one whose top-left is `at` (on whole pixels), tinted, with
/// the texture's own blend mode: the same pixels a draw of the full raster gives there. Each of
/// the (at most nine) parts is one command, however many copies of its tile it lays. A blend
/// mode that changes what clear pixels leave (none, on a see-through picture) is not for these.
void DrawSliced(Renderer2D& renderer, SDL_Texture* kept, const RasterSlices& slices, SDL_FPoint at,
                Color tint);

}  // namespace arena
