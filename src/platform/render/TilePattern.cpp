/*
 * Lays a repeated tile over the output from one prebuilt block and, on a directly writable
 * surface, repairs just the places where other drawing covered the last floor. A frame runs
 * BeginFrame, Touch for changes ahead of the floor, Draw, then Touch, Holds, Claim and Hold, and
 * last EndFrame, which turns now_ into the cells_ the next Draw reads. boxes_ gathers for each
 * cell the area that may differ from the floor; Refloor copies it back through CopyArea and
 * empties it.
 */
#include "platform/render/TilePattern.h"

#include <algorithm>
#include <cstring>

namespace arena {
namespace {

/// The smallest whole number of tiles that reaches at least kMinBlock pixels.
int BlockSide(int tile) { return tile * std::max(1, (TilePattern::kMinBlock + tile - 1) / tile); }

/// `v` modulo `m`, never negative.
int Wrap(int v, int m) { return ((v % m) + m) % m; }

/// A frame the block's pixels can be written into as they are: four bytes a pixel, no locking.
bool Writable(const SDL_Surface* frame) {
  return frame && frame->format->BytesPerPixel == 4 && !SDL_MUSTLOCK(frame) && frame->pixels;
}

}  // namespace

TilePattern::~TilePattern() { Drop(); }

void TilePattern::Drop() {
  if (block_) SDL_DestroyTexture(block_);  // drawn only here: no recorded draw names it
  block_ = nullptr;
  pixels_.clear();
  pixels_.shrink_to_fit();
  format_ = SDL_PIXELFORMAT_UNKNOWN;
  file_.clear();
}

// Success leaves exactly one store filled: block_ for queued copies, or pixels_ for direct writes.
// Sides are whole multiples of the tile so that blocks join without a seam: a 100 pixel tile gives
// 100 * (355 / 100) = 300.
bool TilePattern::Build(SDL_Texture* tile, int tw, int th, Uint32 format, bool keepTexture) {
  Drop();
  blockW_ = BlockSide(tw);
  blockH_ = BlockSide(th);
  // The tile is opaque, so a format without alpha (XRGB) loses nothing.
  SDL_Texture* block =
      SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, blockW_, blockH_);
  if (!block) return false;
  SDL_Texture* before = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, block) != 0) {
    SDL_DestroyTexture(block);
    return false;
  }
  // Without blending or tint the copies replace whatever the new target holds. The tile keeps
  // these settings afterwards.
  SDL_SetTextureBlendMode(tile, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(tile, 255, 255, 255);
  SDL_SetTextureAlphaMod(tile, 255);
  for (int y = 0; y < blockH_; y += th)
    for (int x = 0; x < blockW_; x += tw) {
      const SDL_Rect dst{x, y, tw, th};
      SDL_RenderCopy(renderer_, tile, nullptr, &dst);
    }
  bool ok = true;
  if (!keepTexture) {
    pixels_.resize(static_cast<size_t>(blockW_) * blockH_);
    // This reads the current render target, so it has to come before the old target is put back.
    // Rows are packed at blockW_ * 4 bytes, which CopyInto relies on.
    ok = SDL_RenderReadPixels(renderer_, nullptr, format, pixels_.data(), blockW_ * 4) == 0;
  }
  SDL_SetRenderTarget(renderer_, before);
  if (keepTexture) {
    SDL_SetTextureBlendMode(block, SDL_BLENDMODE_NONE);
    block_ = block;
  } else {
    SDL_DestroyTexture(block);
    if (!ok) {
      Drop();
      return false;
    }
    format_ = format;
  }
  return true;
}

// Nothing is clipped here: src must lie inside the block and its destination inside the frame, as
// CopyArea ensures.
void TilePattern::CopyInto(SDL_Surface* frame, const SDL_Rect& src, int x, int y) const {
  const size_t bytes = static_cast<size_t>(src.w) * 4;
  for (int row = 0; row < src.h; ++row) {
    // The block is indexed in pixels because its rows are packed; the frame is addressed in bytes
    // because its pitch may be wider than its row.
    const Uint32* from = pixels_.data() + static_cast<size_t>(src.y + row) * blockW_ + src.x;
    auto* to = static_cast<Uint8*>(frame->pixels) + static_cast<size_t>(y + row) * frame->pitch +
               static_cast<size_t>(x) * 4;
    std::memcpy(to, from, bytes);
  }
}

int TilePattern::Draw(SDL_Texture* tile, std::string_view file, const TileGrid& g, int outW,
                      int outH, SDL_Surface* frame) {
  if (failed_ || !tile || g.tile.x <= 0 || g.tile.y <= 0) return -1;
  const bool direct = Writable(frame) && frame->w >= outW && frame->h >= outH;
  const Uint32 format =
      direct ? frame->format->format : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
  // Only the store this path reads counts, so a switch between direct and queued drawing, or
  // another frame format, builds the block again.
  const bool have = direct ? !pixels_.empty() && format_ == format : block_ != nullptr;
  const bool rebuilt = !have || file_ != file || tileW_ != g.tile.x || tileH_ != g.tile.y;
  if (rebuilt) {
    if (!Build(tile, g.tile.x, g.tile.y, format, !direct)) {
      // Nothing resets this, not even Drop: later calls return -1 at once.
      failed_ = true;
      return -1;
    }
    file_.assign(file);
    tileW_ = g.tile.x;
    tileH_ = g.tile.y;
  }
  // What was queued before the floor lands first; the floor then goes straight in.
  if (direct) SDL_RenderFlush(renderer_);
  const int x0 = std::max(g.origin.x, 0), x1 = std::min(g.end.x, outW);
  const int y0 = std::max(g.origin.y, 0), y1 = std::min(g.end.y, outH);
  // Old pixels are reused only if block, surface, memory, size, pitch and grid all match and no
  // floor was drawn yet this frame. A camera move of one pixel shifts the origin and leads to a
  // full copy.
  const bool same = direct && kept_ && !rebuilt && !drawnThisFrame_ && keptSurface_ == frame &&
                    keptPixels_ == frame->pixels && keptW_ == outW && keptH_ == outH &&
                    keptPitch_ == frame->pitch && keptGrid_.origin.x == g.origin.x &&
                    keptGrid_.origin.y == g.origin.y && keptGrid_.end.x == g.end.x &&
                    keptGrid_.end.y == g.end.y && keptGrid_.tile.x == g.tile.x &&
                    keptGrid_.tile.y == g.tile.y;
  const int before = copies_;
  if (same) {
    // Refloor writes through frame_, which BeginFrame cleared; left null, CopyArea would take the
    // texture path.
    frame_ = frame;
    now_.assign(cells_.size(), 0);
    // A held cell only turns stale and keeps its box, so that Touch, Claim or EndFrame can still
    // restore the right area later.
    for (size_t i = 0; i < cells_.size(); ++i) {
      if (cells_[i] == kDrawn)
        Refloor(i);
      else if (cells_[i] == kHeld)
        now_[i] = kStale;
    }
  } else {
    CopyArea(direct ? frame : nullptr, g, {x0, y0, x1 - x0, y1 - y0});
  }
  drawnThisFrame_ = true;
  ended_ = false;
  // Only a floor over the whole frame leaves it all known.
  kept_ = direct && x0 == 0 && y0 == 0 && x1 == outW && y1 == outH;
  frame_ = kept_ ? frame : nullptr;
  if (direct) {
    keptGrid_ = g;
    keptSurface_ = frame;
    keptPixels_ = frame->pixels;
    keptW_ = outW;
    keptH_ = outH;
    keptPitch_ = frame->pitch;
    // Rounded up so a partial cell at the edge counts: a width of 100 gives 4 columns, the last 4
    // pixels wide.
    cols_ = (outW + kCell - 1) / kCell;
    rows_ = (outH + kCell - 1) / kCell;
    cells_.assign(static_cast<size_t>(cols_) * rows_, kClean);
    // After a reuse, now_ already carries the stale bits and boxes_ the held areas, so both must
    // survive.
    if (!same) {
      now_.assign(cells_.size(), 0);
      boxes_.assign(cells_.size(), Box{});
    }
  }
  return copies_ - before;
}

int TilePattern::CopyArea(SDL_Surface* frame, const TileGrid& g, SDL_Rect clip) {
  const int x0 = std::max({g.origin.x, 0, clip.x});
  const int x1 = std::min({g.end.x, frame ? frame->w : g.end.x, clip.x + clip.w});
  const int y0 = std::max({g.origin.y, 0, clip.y});
  const int y1 = std::min({g.end.y, frame ? frame->h : g.end.y, clip.y + clip.h});
  if (x1 <= x0 || y1 <= y0) return 0;
  int copies = 0;
  // Blocks sit on the tile grid: the first one that reaches the area starts a whole number
  // of blocks from the grid's origin.
  const int bx0 = x0 - Wrap(x0 - g.origin.x, blockW_);
  // With origin.y -700, blockH_ 300 and y0 0, Wrap gives 100 and by0 is -100: the first copy
  // starts at block row 100.
  const int by0 = y0 - Wrap(y0 - g.origin.y, blockH_);
  for (int by = by0; by < y1; by += blockH_) {
    for (int bx = bx0; bx < x1; bx += blockW_) {
      const int px = std::max(bx, x0), py = std::max(by, y0);
      const SDL_Rect src{px - bx, py - by, std::min(bx + blockW_, x1) - px,
                         std::min(by + blockH_, y1) - py};
      if (frame) {
        CopyInto(frame, src, px, py);
      } else {
        const SDL_Rect dst{px, py, src.w, src.h};
        SDL_RenderCopy(renderer_, block_, &src, &dst);
      }
      ++copies;
    }
  }
  copies_ += copies;
  return copies;
}

void TilePattern::BeginFrame() {
  // A frame that drew no floor, or did not end, leaves the cells unknown.
  if (!drawnThisFrame_ || !ended_) kept_ = false;
  // While this is false Touch marks cells_ for the coming floor, and Draw may reuse the old one.
  drawnThisFrame_ = false;
  frame_ = nullptr;
  copies_ = 0;
}

template <typename F>
void TilePattern::ForCells(const SDL_Rect& r, int slack, F f) const {
  const int x0 = std::max(0, r.x - slack), y0 = std::max(0, r.y - slack);
  const int x1 = std::min(keptW_, r.x + r.w + slack), y1 = std::min(keptH_, r.y + r.h + slack);
  // An empty rectangle reaches nothing, whatever the slack. Ends are exclusive: x from 30 to 64
  // reaches column 0 with part 30 to 32 and column 1 with part 0 to 32.
  if (r.w <= 0 || r.h <= 0 || x1 <= x0 || y1 <= y0) return;
  for (int row = y0 / kCell; row <= (y1 - 1) / kCell; ++row)
    for (int col = x0 / kCell; col <= (x1 - 1) / kCell; ++col) {
      // The part of the cell reached, from the cell's corner.
      const int cx = col * kCell, cy = row * kCell;
      const Box part{static_cast<Uint8>(std::max(x0, cx) - cx),
                     static_cast<Uint8>(std::max(y0, cy) - cy),
                     static_cast<Uint8>(std::min(x1, cx + kCell) - cx),
                     static_cast<Uint8>(std::min(y1, cy + kCell) - cy)};
      f(static_cast<size_t>(row) * cols_ + col, part);
    }
}

void TilePattern::Grow(size_t cell, const Box& b) {
  Box& d = boxes_[cell];
  // An empty box is replaced, since a union with its zero corner would stretch {10, 10, 20, 20} to
  // {0, 0, 20, 20}.
  if (d.x1 <= d.x0) {
    d = b;
    return;
  }
  d = {std::min(d.x0, b.x0), std::min(d.y0, b.y0), std::max(d.x1, b.x1), std::max(d.y1, b.y1)};
}

void TilePattern::Refloor(size_t cell) {
  Box& b = boxes_[cell];
  if (b.x1 <= b.x0) return;
  const int x = static_cast<int>(cell % cols_) * kCell, y = static_cast<int>(cell / cols_) * kCell;
  // keptGrid_ holds even when called from Draw, which gets here only with an unchanged grid.
  CopyArea(frame_, keptGrid_, {x + b.x0, y + b.y0, b.x1 - b.x0, b.y1 - b.y0});
  b = {};
}

void TilePattern::Touch(const SDL_Rect& r, int slack) {
  if (!kept_ || cells_.empty()) return;
  if (!drawnThisFrame_) {
    // Before this frame's floor: it floors these places again.
    ForCells(r, slack, [this](size_t i, const Box& b) {
      cells_[i] = kDrawn;
      Grow(i, b);
    });
    return;
  }
  if (!frame_) return;
  ForCells(r, slack, [this](size_t i, const Box& b) {
    // The old block has to go from its whole box before the stale bit does, or its remains would
    // stay on screen. The box then starts again with this draw's part.
    if (now_[i] & kStale) Refloor(i);
    now_[i] = static_cast<Uint8>((now_[i] & ~kStale) | kTouched);
    Grow(i, b);
  });
}

bool TilePattern::Holds(const SDL_Rect& r) const {
  if (!Laid() || r.w <= 0 || r.h <= 0) return false;
  bool all = true;
  ForCells(r, 0, [&](size_t i, const Box&) { all = all && (now_[i] & kStale); });
  return all;
}

void TilePattern::Claim(const SDL_Rect& r) {
  if (!Laid()) return;
  ForCells(r, 0, [this](size_t i, const Box&) {
    if (!(now_[i] & kStale)) return;
    // This restores the cell's whole box, even beyond r; with the bit cleared, a second Claim does
    // nothing.
    Refloor(i);
    now_[i] = static_cast<Uint8>(now_[i] & ~kStale);
  });
}

void TilePattern::ClaimAll() { Claim({0, 0, keptW_, keptH_}); }

void TilePattern::Hold(const SDL_Rect& r) {
  if (!Laid()) return;
  ForCells(r, 0, [this](size_t i, const Box& b) {
    // A stale cell stays stale here; both bits together tell EndFrame to leave its pixels alone.
    now_[i] |= kKept;
    Grow(i, b);
  });
}

void TilePattern::EndFrame() {
  if (!drawnThisFrame_) return;
  ended_ = true;
  if (!Laid()) return;
  for (size_t i = 0; i < now_.size(); ++i) {
    const Uint8 b = now_[i];
    if ((b & kStale) && !(b & kKept)) Refloor(i);
    // Touched outranks kept: a held cell that was drawn over becomes kDrawn, so a reused floor
    // restores it. Stale and kept gives kHeld; stale alone was just refloored and gives kClean.
    cells_[i] = (b & kTouched) ? kDrawn : (b & kKept) ? kHeld : kClean;
  }
}

}  // namespace arena
