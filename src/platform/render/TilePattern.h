#pragma once
// The arena floor as a handful of large copies: its tile repeated into one block of at least
// kMinBlock pixels a side, made once for a tile (and again only when the tile's raster
// changes, as on a resize), then copied block by block under the camera. Each output pixel
// gets the same tile pixel it would get from the tiles one by one (TileGrid), so the picture
// is the same; only the number of copies falls.
//
// On the software renderer the block is kept as plain pixels in the frame's own format (a
// window's surface is often XRGB) and copied row by row straight into the frame: SDL's own
// copy would convert every pixel between formats, or write past the cache, and the sprites
// drawn next read the floor back.
//
// The frame keeps its pixels from one frame to the next. While the floor lies where it lay
// (same grid, same frame), only the places the last frame drew over it (Touch) are floored
// again: everywhere else the frame still shows exactly this floor. Places where the last
// frame laid a cached block over the floor (the HUD layer's, Hold) are left as they are until
// this frame shows what it does there: a draw that reaches them (Touch) or a block that
// changed (Claim) floors them first, a block that did not change keeps them (Holds), and the
// ones nobody kept are floored at the end of the frame (EndFrame).
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Sdl.h"
#include "platform/render/Renderer2D.h"

namespace arena {

class TilePattern {
 public:
  static constexpr int kMinBlock = 256;

  /// Textures are made for `renderer`; destroy this before it.
  explicit TilePattern(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TilePattern();
  TilePattern(const TilePattern&) = delete;
  TilePattern& operator=(const TilePattern&) = delete;

  /// Draws the opaque, untinted `tile` (the raster of `file` at the grid's tile size) laid on
  /// `grid` over the part of the output (`outW` x `outH`) the grid covers. `frame` is the
  /// surface the software renderer draws into (null otherwise): the block is then written into
  /// it directly, after what was queued before. Returns the copies made, or -1 when no block
  /// can be made here (the caller then draws the tiles one by one).
  int Draw(SDL_Texture* tile, std::string_view file, const TileGrid& grid, int outW, int outH,
           SDL_Surface* frame = nullptr);

  /// Frees the block (the renderer's textures are going).
  void Drop();
  /// Starts a frame: a frame that did not draw the floor leaves no floor to keep.
  void BeginFrame();
  /// Something other than the floor is about to change the frame's pixels in `r`, give or
  /// take `slack` pixels (call before the draw can land: after this frame's floor, a place
  /// still showing the last frame's block is floored here and now).
  void Touch(const SDL_Rect& r, int slack = 0);
  /// Whether everywhere in `r` the frame still shows this floor with what was held there in
  /// the last frame, untouched since.
  bool Holds(const SDL_Rect& r) const;
  /// Floors again the places in `r` that still show what the last frame held there.
  void Claim(const SDL_Rect& r);
  /// Floors again every place that still shows what the last frame held.
  void ClaimAll();
  /// The frame shows in `r` this floor with a block its owner keeps (until it changes): the
  /// next frame leaves it there unless something else draws over it.
  void Hold(const SDL_Rect& r);
  /// Ends the frame: what the last frame held and nobody kept is floored again.
  void EndFrame();
  /// The frame's pixels changed everywhere (a clear): the next floor is drawn whole.
  void Invalidate() { kept_ = false; }
  /// Floor copies made since BeginFrame.
  int Copies() const { return copies_; }
  /// Side of the squares the frame's pixels are kept by; blocks held must be made of them.
  static constexpr int kCell = 32;
  /// Bytes the block holds.
  size_t Bytes() const {
    return pixels_.capacity() * sizeof(Uint32) +
           (block_ ? static_cast<size_t>(blockW_) * static_cast<size_t>(blockH_) * 4 : 0);
  }

 private:
  bool Build(SDL_Texture* tile, int tw, int th, Uint32 format, bool keepTexture);
  void CopyInto(SDL_Surface* frame, const SDL_Rect& src, int x, int y) const;
  /// Copies the floor of the part `clip` of the output (inside [x0, x1) x [y0, y1)).
  int CopyArea(SDL_Surface* frame, const TileGrid& g, SDL_Rect clip);
  /// Whether this frame's floor was laid whole into a frame kept cell by cell.
  bool Laid() const { return kept_ && drawnThisFrame_ && frame_; }
  /// The part of a cell something other than the floor may have drawn over, from the cell's
  /// corner; empty when x1 <= x0.
  struct Box {
    Uint8 x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  /// Calls `f(index, part)` for every cell `r` (grown by `slack`) reaches.
  template <typename F>
  void ForCells(const SDL_Rect& r, int slack, F f) const;
  void Grow(size_t cell, const Box& part);
  /// Floors the cell's box again and empties it.
  void Refloor(size_t cell);

  // A cell's state between frames: what the frame shows there besides the floor.
  static constexpr Uint8 kClean = 0, kDrawn = 1, kHeld = 2;
  // A cell's state within a frame, from the floor on: bits.
  static constexpr Uint8 kStale = 1,  // still shows the last frame's held block
      kTouched = 2,                   // drawn over in this frame
      kKept = 4;                      // a block is held here in this frame

  SDL_Renderer* renderer_;
  SDL_Texture* block_ = nullptr;  // for renderers that draw on their own (GPU)
  std::vector<Uint32> pixels_;    // for the software frame: blockW_ x blockH_, its format
  int blockW_ = 0, blockH_ = 0;
  std::string file_;  // what the block shows: this file's raster at tileW_ x tileH_
  int tileW_ = 0, tileH_ = 0;
  Uint32 format_ = SDL_PIXELFORMAT_UNKNOWN;  // of pixels_; unknown while block_ is used
  bool failed_ = false;                      // no render targets here: stop trying
  // What the frame holds: the floor laid on keptGrid_ into keptPixels_, except in cells_.
  bool kept_ = false, drawnThisFrame_ = false, ended_ = true;
  SDL_Surface* frame_ = nullptr;  // this frame's, from its floor on
  TileGrid keptGrid_;
  const void* keptSurface_ = nullptr;
  const void* keptPixels_ = nullptr;
  int keptW_ = 0, keptH_ = 0, keptPitch_ = 0, cols_ = 0, rows_ = 0;
  std::vector<Uint8> cells_;  // kClean, kDrawn or kHeld, row by row, as the last frame left them
  std::vector<Uint8> now_;    // this frame's bits, from its floor on
  std::vector<Box> boxes_;    // where in each cell the frame may differ from the floor
  int copies_ = 0;
};

}  // namespace arena
