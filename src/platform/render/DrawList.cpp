#include "platform/render/DrawList.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace arena {
namespace {

std::atomic<uint64_t> gTexturesDestroyed{0};

constexpr int kTilesPerFlush = 32;

bool SameColour(SDL_Color a, SDL_Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
bool SameFRect(const SDL_FRect& a, const SDL_FRect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y &&
         SameColour(a.color, b.color) && a.tex_coord.x == b.tex_coord.x &&
         a.tex_coord.y == b.tex_coord.y;
}

SDL_Rect Span(float x0, float y0, float x1, float y1) {
  const int ix0 = static_cast<int>(std::floor(x0)) - 1, iy0 = static_cast<int>(std::floor(y0)) - 1;
  const int ix1 = static_cast<int>(std::ceil(x1)) + 1, iy1 = static_cast<int>(std::ceil(y1)) + 1;
  return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

}  // namespace

void NoteTextureDestroyed() { gTexturesDestroyed.fetch_add(1, std::memory_order_relaxed); }
uint64_t TexturesDestroyed() { return gTexturesDestroyed.load(std::memory_order_relaxed); }

bool DrawList::Same(size_t i, const DrawList& other, size_t j) const {
  const DrawCommand& a = commands[i];
  const DrawCommand& b = other.commands[j];
  if (a.kind != b.kind || a.blend != b.blend || a.texture != b.texture ||
      !SameColour(a.color, b.color))
    return false;
  switch (a.kind) {
    case DrawCommand::Kind::Copy:
    case DrawCommand::Kind::Tiled:
      return SameRect(a.src, b.src) && SameFRect(a.dst, b.dst);
    case DrawCommand::Kind::CopyEx:
      return SameFRect(a.dst, b.dst) && a.angle == b.angle && a.flip == b.flip;
    case DrawCommand::Kind::Fill:
      return SameFRect(a.dst, b.dst);
    case DrawCommand::Kind::Geometry:
      if (a.vertexCount != b.vertexCount || a.indexCount != b.indexCount) return false;
      for (int k = 0; k < a.vertexCount; ++k)
        if (!SameVertex(vertices[a.firstVertex + k], other.vertices[b.firstVertex + k]))
          return false;
      return std::equal(indices.begin() + a.firstIndex,
                        indices.begin() + a.firstIndex + a.indexCount,
                        other.indices.begin() + b.firstIndex);
  }
  return false;
}

SDL_Rect DrawList::Bounds(size_t i) const {
  const DrawCommand& c = commands[i];
  if (c.kind == DrawCommand::Kind::Geometry) {
    if (c.vertexCount == 0) return {0, 0, 0, 0};
    float x0 = vertices[c.firstVertex].position.x, x1 = x0;
    float y0 = vertices[c.firstVertex].position.y, y1 = y0;
    for (int k = 1; k < c.vertexCount; ++k) {
      const SDL_FPoint p = vertices[c.firstVertex + k].position;
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
    }
    return Span(x0, y0, x1, y1);
  }
  const SDL_FRect& d = c.dst;
  if (c.kind == DrawCommand::Kind::CopyEx && c.angle != 0.f) {
    // Turned about its centre: half the diagonal bounds it at any angle.
    const float r = 0.5f * std::sqrt(d.w * d.w + d.h * d.h);
    const float cx = d.x + d.w / 2, cy = d.y + d.h / 2;
    return Span(cx - r, cy - r, cx + r, cy + r);
  }
  return Span(d.x, d.y, d.x + d.w, d.y + d.h);
}

void DrawList::Issue(size_t i, SDL_Renderer* r) const {
  const DrawCommand& c = commands[i];
  switch (c.kind) {
    case DrawCommand::Kind::Tiled:
      SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
      SDL_SetTextureAlphaMod(c.texture, c.color.a);
      SDL_SetTextureBlendMode(c.texture, c.blend);
      {
        // SDL keeps what it queues between flushes, and keeps the memory that took for good: a
        // band's copies go in small batches, so a panel's hundreds of them add nothing there.
        int queued = 0;
        ForEachTile(c, [&](const DrawCommand& one) {
          SDL_RenderCopyF(r, c.texture, &one.src, &one.dst);
          if (++queued % kTilesPerFlush == 0) SDL_RenderFlush(r);
        });
        SDL_RenderFlush(r);
        return;
      }
    case DrawCommand::Kind::Copy:
    case DrawCommand::Kind::CopyEx:
      SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
      SDL_SetTextureAlphaMod(c.texture, c.color.a);
      SDL_SetTextureBlendMode(c.texture, c.blend);
      if (c.kind == DrawCommand::Kind::Copy)
        SDL_RenderCopyF(r, c.texture, c.src.w > 0 ? &c.src : nullptr, &c.dst);
      else
        SDL_RenderCopyExF(r, c.texture, nullptr, &c.dst, c.angle, nullptr, c.flip);
      return;
    case DrawCommand::Kind::Fill:
      SDL_SetRenderDrawBlendMode(r, c.blend);
      SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
      SDL_RenderFillRectF(r, &c.dst);
      return;
    case DrawCommand::Kind::Geometry:
      if (c.texture) {
        SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(c.texture, c.color.a);
        SDL_SetTextureBlendMode(c.texture, c.blend);
      } else {
        SDL_SetRenderDrawBlendMode(r, c.blend);
      }
      SDL_RenderGeometry(r, c.texture, vertices.data() + c.firstVertex, c.vertexCount,
                         indices.data() + c.firstIndex, c.indexCount);
      return;
  }
}

}  // namespace arena
