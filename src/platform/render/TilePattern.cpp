#include "platform/render/TilePattern.h"

#include <algorithm>

namespace arena {
namespace {

/// The smallest whole number of tiles that reaches at least kMinBlock pixels.
int BlockSide(int tile) { return tile * std::max(1, (TilePattern::kMinBlock + tile - 1) / tile); }

/// `v` modulo `m`, never negative.
int Wrap(int v, int m) { return ((v % m) + m) % m; }

}  // namespace

TilePattern::~TilePattern() { Drop(); }

void TilePattern::Drop() {
  if (block_) SDL_DestroyTexture(block_);  // drawn only here: no recorded draw names it
  block_ = nullptr;
  file_.clear();
}

bool TilePattern::Build(SDL_Texture* tile, int tw, int th) {
  Drop();
  blockW_ = BlockSide(tw);
  blockH_ = BlockSide(th);
  block_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, blockW_,
                             blockH_);
  if (!block_) return false;
  SDL_Texture* before = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, block_) != 0) {
    Drop();
    return false;
  }
  SDL_SetTextureBlendMode(tile, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(tile, 255, 255, 255);
  SDL_SetTextureAlphaMod(tile, 255);
  for (int y = 0; y < blockH_; y += th)
    for (int x = 0; x < blockW_; x += tw) {
      const SDL_Rect dst{x, y, tw, th};
      SDL_RenderCopy(renderer_, tile, nullptr, &dst);
    }
  SDL_SetRenderTarget(renderer_, before);
  SDL_SetTextureBlendMode(block_, SDL_BLENDMODE_NONE);
  return true;
}

int TilePattern::Draw(SDL_Texture* tile, std::string_view file, const TileGrid& g, int outW,
                      int outH) {
  if (failed_ || !tile || g.tile.x <= 0 || g.tile.y <= 0) return -1;
  if (!block_ || file_ != file || tileW_ != g.tile.x || tileH_ != g.tile.y) {
    if (!Build(tile, g.tile.x, g.tile.y)) {
      failed_ = true;
      return -1;
    }
    file_.assign(file);
    tileW_ = g.tile.x;
    tileH_ = g.tile.y;
  }
  const int x0 = std::max(g.origin.x, 0), x1 = std::min(g.end.x, outW);
  const int y0 = std::max(g.origin.y, 0), y1 = std::min(g.end.y, outH);
  int copies = 0;
  // Blocks sit on the tile grid: the first one that reaches the output starts a whole
  // number of blocks from the grid's origin.
  const int bx0 = x0 - Wrap(x0 - g.origin.x, blockW_);
  const int by0 = y0 - Wrap(y0 - g.origin.y, blockH_);
  for (int by = by0; by < y1; by += blockH_) {
    for (int bx = bx0; bx < x1; bx += blockW_) {
      const int px = std::max(bx, x0), py = std::max(by, y0);
      const SDL_Rect src{px - bx, py - by, std::min(bx + blockW_, x1) - px,
                         std::min(by + blockH_, y1) - py};
      const SDL_Rect dst{px, py, src.w, src.h};
      SDL_RenderCopy(renderer_, block_, &src, &dst);
      ++copies;
    }
  }
  return copies;
}

}  // namespace arena
