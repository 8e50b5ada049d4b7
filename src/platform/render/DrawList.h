#pragma once
// One SDL draw as data: what Renderer2D issues, kept so a frame's HUD can be compared with
// the last one and replayed into a cached layer (UiLayer). A command carries every piece of
// texture and renderer state its SDL call depends on, so replaying it anywhere gives the
// same pixels as issuing it directly did.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/Sdl.h"

namespace arena {

struct DrawCommand {
  /// Tiled: copies of `src`, each unscaled, laid from dst's top-left (whole pixels) over
  /// `dst`, the last row and column cut at its edge; one command for a sliced panel's band.
  enum class Kind : uint8_t { Copy, CopyEx, Fill, Geometry, Tiled };
  Kind kind = Kind::Copy;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  /// Copy: the texture's colour and alpha modulation; Fill: the fill colour.
  SDL_Color color{255, 255, 255, 255};
  SDL_Texture* texture = nullptr;  // Copy, CopyEx, Geometry (null there: plain colour)
  SDL_Rect src{0, 0, 0, 0};        // Copy: zero wide = the whole texture; Tiled: the tile
  SDL_FRect dst{0, 0, 0, 0};       // Copy, CopyEx, Fill, Tiled
  float angle = 0;                 // CopyEx, clockwise degrees
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;  // Geometry
};

/// A frame's worth of commands with the geometry they draw.
struct DrawList {
  std::vector<DrawCommand> commands;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;

  void Clear() {
    commands.clear();
    vertices.clear();
    indices.clear();
  }
  /// Whether command `i` here draws exactly what command `j` of `other` draws.
  bool Same(size_t i, const DrawList& other, size_t j) const;
  /// Whole pixels that command `i` may touch, a pixel wider on every side than it can.
  SDL_Rect Bounds(size_t i) const;
  /// Issues command `i` on `renderer`, setting every state it depends on first.
  void Issue(size_t i, SDL_Renderer* renderer) const;
};

/// Calls `copy` with each plain copy a Tiled command stands for, row by row.
template <class F>
void ForEachTile(const DrawCommand& c, F&& copy) {
  DrawCommand one = c;
  one.kind = DrawCommand::Kind::Copy;
  const int w = static_cast<int>(c.dst.w), h = static_cast<int>(c.dst.h);
  if (c.src.w <= 0 || c.src.h <= 0) return;
  for (int dy = 0; dy < h; dy += c.src.h)
    for (int dx = 0; dx < w; dx += c.src.w) {
      one.src = {c.src.x, c.src.y, std::min(c.src.w, w - dx), std::min(c.src.h, h - dy)};
      one.dst = {c.dst.x + static_cast<float>(dx), c.dst.y + static_cast<float>(dy),
                 static_cast<float>(one.src.w), static_cast<float>(one.src.h)};
      copy(one);
    }
}

/// Texture caches call this whenever they destroy a texture: a new texture may later take the
/// same address, so anything that remembers textures by pointer must forget them.
void NoteTextureDestroyed();
/// How many textures the caches destroyed so far.
uint64_t TexturesDestroyed();

}  // namespace arena
