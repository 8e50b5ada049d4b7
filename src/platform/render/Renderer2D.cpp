#include "platform/render/Renderer2D.h"

#include <algorithm>
#include <cmath>

#include "platform/render/DrawList.h"
#include "platform/render/FontCache.h"
#include "platform/render/SoftBlit.h"
#include "platform/render/Video.h"

namespace arena {
namespace {

constexpr float kPi = 3.14159265f;
constexpr int kMaxCircleSegments = 128;
constexpr float kMaxTiles = 2048;

/// The blend mode a texture draws with now: the callers set it on the texture just before.
SDL_BlendMode BlendOf(SDL_Texture* tex) {
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(tex, &mode);
  return mode;
}

DrawCommand Copy(SDL_Texture* tex, Color tint, const SDL_Rect* src, SDL_FRect dst) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Copy;
  c.texture = tex;
  c.blend = BlendOf(tex);
  c.color = ToSdl(tint);
  if (src) c.src = *src;
  c.dst = dst;
  return c;
}

// Top-left of a w x h box whose `align` point sits on `anchor`, snapped to whole pixels.
SDL_FRect Place(int w, int h, SDL_FPoint anchor, Align align) {
  float x = anchor.x, y = anchor.y;
  if (align.h == HAlign::Centre) x -= w * 0.5f;
  if (align.h == HAlign::Right) x -= static_cast<float>(w);
  if (align.v == VAlign::Middle) y -= h * 0.5f;
  if (align.v == VAlign::Bottom) y -= static_cast<float>(h);
  return {std::floor(x + 0.5f), std::floor(y + 0.5f), static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace

TileGrid TileGrid::For(SDL_FRect area, int tileW, int tileH) {
  TileGrid g;
  g.origin = {static_cast<int>(std::floor(area.x + 0.5f)),
              static_cast<int>(std::floor(area.y + 0.5f))};
  g.end = {static_cast<int>(std::floor(area.x + area.w + 0.5f)),
           static_cast<int>(std::floor(area.y + area.h + 0.5f))};
  g.tile = {tileW, tileH};
  return g;
}

Renderer2D::Renderer2D(SDL_Renderer* renderer, FontCache* fonts)
    : renderer_(renderer), fonts_(fonts) {
  verts_.reserve(kMaxCircleSegments + 2);
  indices_.reserve(kMaxCircleSegments * 3);
}

void Renderer2D::BeginFrame() { stats_ = {}; }

void Renderer2D::Emit(const DrawCommand& c) {
  DrawList& list = record_ ? *record_ : direct_;
  list.commands.push_back(c);
  if (record_) return;
  if (watcher_) watcher_(direct_.Bounds(direct_.commands.size() - 1));
  if (c.kind == DrawCommand::Kind::Tiled) {
    // Copy by copy, each as a plain copy would go.
    const DrawCommand whole = c;
    ForEachTile(whole, [&](const DrawCommand& part) {
      direct_.commands.back() = part;
      if (!CopyHere(part)) direct_.Issue(direct_.commands.size() - 1, renderer_);
      ++stats_.drawCalls;
    });
    direct_.Clear();
    return;
  }
  if (!CopyHere(c)) direct_.Issue(direct_.commands.size() - 1, renderer_);
  direct_.Clear();
  ++stats_.drawCalls;
}

bool Renderer2D::CopyHere(const DrawCommand& c) {
  if (!frame_ || !c.texture || c.blend != SDL_BLENDMODE_BLEND) return false;
  if (c.kind != DrawCommand::Kind::Copy && c.kind != DrawCommand::Kind::CopyEx) return false;
  // SDL copies a draw neither flipped nor turned but by whole turns as a plain copy.
  const double angle = c.angle;
  const bool turned = c.kind == DrawCommand::Kind::CopyEx &&
                      (c.flip != SDL_FLIP_NONE || static_cast<int>(angle / 360) != angle / 360);
  Uint32 format = 0;
  int access = 0, w = 0, h = 0;
  SDL_ScaleMode scale = SDL_ScaleModeLinear;
  if (SDL_QueryTexture(c.texture, &format, &access, &w, &h) != 0 ||
      format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING ||
      SDL_GetTextureScaleMode(c.texture, &scale) != 0 || scale != SDL_ScaleModeNearest ||
      SDL_GetRenderTarget(renderer_) != nullptr)
    return false;
  const SDL_Rect src = c.src.w > 0 ? c.src : SDL_Rect{0, 0, w, h};
  if (src.x < 0 || src.y < 0 || src.h <= 0 || src.x + src.w > w || src.y + src.h > h) return false;
  if (turned && (c.src.w > 0 || static_cast<int>(c.dst.w) != w || static_cast<int>(c.dst.h) != h))
    return false;
  // The software renderer hands back the texture's own pixels. What SDL holds queued lands
  // first, so the order of draws stays.
  void* pixels = nullptr;
  int pitch = 0;
  SDL_RenderFlush(renderer_);
  if (SDL_LockTexture(c.texture, nullptr, &pixels, &pitch) != 0) return false;
  const bool done = turned ? SoftTurn(frame_, pixels, pitch, w, h, c.dst, angle, c.flip, c.color)
                           : SoftCopy(frame_, pixels, pitch, src, c.dst, c.color);
  SDL_UnlockTexture(c.texture);
  return done;
}

void Renderer2D::Geometry(SDL_Texture* tex, SDL_Color mod, SDL_BlendMode blend) {
  DrawList& list = record_ ? *record_ : direct_;
  DrawCommand c;
  c.kind = DrawCommand::Kind::Geometry;
  c.texture = tex;
  c.color = mod;
  c.blend = blend;
  c.firstVertex = static_cast<int>(list.vertices.size());
  c.vertexCount = static_cast<int>(verts_.size());
  c.firstIndex = static_cast<int>(list.indices.size());
  c.indexCount = static_cast<int>(indices_.size());
  list.vertices.insert(list.vertices.end(), verts_.begin(), verts_.end());
  list.indices.insert(list.indices.end(), indices_.begin(), indices_.end());
  stats_.vertices += static_cast<int>(verts_.size());
  Emit(c);
}

void Renderer2D::DrawTexture(SDL_Texture* tex, SDL_FRect dst, float angleDeg, Color tint,
                             SDL_RendererFlip flip) {
  if (!tex || dst.w <= 0 || dst.h <= 0) return;
  DrawCommand c = Copy(tex, tint, nullptr, dst);
  c.kind = DrawCommand::Kind::CopyEx;
  c.angle = angleDeg;
  c.flip = flip;
  Emit(c);
}

void Renderer2D::DrawTexturePart(SDL_Texture* tex, const SDL_Rect& src, SDL_FRect dst, Color tint) {
  if (!tex || dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0) return;
  Emit(Copy(tex, tint, &src, dst));
}

void Renderer2D::DrawTexturePartTiled(SDL_Texture* tex, const SDL_Rect& tile, SDL_FRect area,
                                      Color tint) {
  if (!tex || area.w < 1 || area.h < 1 || tile.w <= 0 || tile.h <= 0) return;
  DrawCommand c = Copy(tex, tint, &tile, area);
  c.kind = DrawCommand::Kind::Tiled;
  Emit(c);
}

void Renderer2D::DrawTextureFilled(SDL_Texture* tex, SDL_FRect dst, Color tint, float fill,
                                   FillMode mode) {
  if (!tex || dst.w <= 0 || dst.h <= 0 || !(fill > 0.f)) return;  // also drops NaN
  if (fill >= 1.f) return DrawTexture(tex, dst, 0, tint);
  int tw = 0, th = 0;
  SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);

  if (mode == FillMode::Horizontal || mode == FillMode::Vertical) {
    // Clip the source to the filled part and draw it into the same part of `dst`.
    SDL_Rect src{0, 0, tw, th};
    SDL_FRect part = dst;
    if (mode == FillMode::Horizontal) {
      src.w = std::max(1, static_cast<int>(std::lround(tw * fill)));
      part.w = dst.w * fill;
    } else {
      src.h = std::max(1, static_cast<int>(std::lround(th * fill)));
      src.y = th - src.h;
      part.h = dst.h * fill;
      part.y = dst.y + dst.h - part.h;
    }
    Emit(Copy(tex, tint, &src, part));
    return;
  }

  // Radial: the rectangle cut by the swept angle, as a fan from the centre. Its corners are
  // kept exactly, so a square icon sweeps like a clock hand over the whole image.
  const float hw = dst.w * 0.5f, hh = dst.h * 0.5f;
  const SDL_FPoint c{dst.x + hw, dst.y + hh};
  const SDL_Color col = ToSdl(tint);
  verts_.clear();
  auto add = [&](float x, float y) {
    verts_.push_back({{x, y}, col, {(x - dst.x) / dst.w, (y - dst.y) / dst.h}});
  };
  auto edge = [&](float theta) {  // where the ray at `theta` (clockwise from up) leaves dst
    float dx = std::sin(theta), dy = -std::cos(theta);
    float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f,
                       std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
    add(c.x + dx * t, c.y + dy * t);
  };
  const float end = fill * 2 * kPi;
  const float corner = std::atan2(hw, hh);
  const float corners[4] = {corner, kPi - corner, kPi + corner, 2 * kPi - corner};
  const SDL_FPoint cornerPts[4] = {{dst.x + dst.w, dst.y},
                                   {dst.x + dst.w, dst.y + dst.h},
                                   {dst.x, dst.y + dst.h},
                                   {dst.x, dst.y}};
  add(c.x, c.y);
  edge(0);
  for (int i = 0; i < 4 && corners[i] < end; ++i) add(cornerPts[i].x, cornerPts[i].y);
  edge(end);
  indices_.clear();
  for (int i = 1; i + 1 < static_cast<int>(verts_.size()); ++i) {
    indices_.push_back(0);
    indices_.push_back(i);
    indices_.push_back(i + 1);
  }
  Geometry(tex, {255, 255, 255, 255}, BlendOf(tex));  // the vertices carry the tint
}

void Renderer2D::DrawTextureTiled(SDL_Texture* tex, SDL_FRect dst, SDL_FPoint tile, Color tint) {
  if (!tex || dst.w <= 0 || dst.h <= 0 || !(tile.x > 0.5f) || !(tile.y > 0.5f)) return;
  // A tile far smaller than the area would cost thousands of calls: grow it to keep a bound.
  const float tiles = std::ceil(dst.w / tile.x) * std::ceil(dst.h / tile.y);
  if (tiles > kMaxTiles) {
    const float grow = std::sqrt(tiles / kMaxTiles) * 1.01f;
    tile = {tile.x * grow, tile.y * grow};
  }
  int tw = 0, th = 0;
  SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  if (tile.x == static_cast<float>(tw) && tile.y == static_cast<float>(th)) {
    // Tiles of the texture's own size: whole-pixel copies, the last ones cut, never squeezed.
    const TileGrid g = TileGrid::For(dst, tw, th);
    for (int y = g.origin.y; y < g.end.y; y += th) {
      for (int x = g.origin.x; x < g.end.x; x += tw) {
        const SDL_Rect src{0, 0, std::min(tw, g.end.x - x), std::min(th, g.end.y - y)};
        const SDL_FRect part{static_cast<float>(x), static_cast<float>(y),
                             static_cast<float>(src.w), static_cast<float>(src.h)};
        Emit(Copy(tex, tint, &src, part));
      }
    }
    return;
  }
  for (float y = 0; y < dst.h; y += tile.y) {
    const float h = std::min(tile.y, dst.h - y);
    for (float x = 0; x < dst.w; x += tile.x) {
      const float w = std::min(tile.x, dst.w - x);
      // Partial tiles show the matching part of the image rather than a squashed whole.
      SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(tw * w / tile.x))),
                   std::max(1, static_cast<int>(std::lround(th * h / tile.y)))};
      // Edges on whole pixels, shared by neighbours: no seams from fractional tile sizes.
      const float x0 = std::round(dst.x + x), y0 = std::round(dst.y + y);
      SDL_FRect part{x0, y0, std::round(dst.x + x + w) - x0, std::round(dst.y + y + h) - y0};
      Emit(Copy(tex, tint, &src, part));
    }
  }
}

SDL_FRect Renderer2D::TextBox(std::string_view utf8, int pixelSize, SDL_FPoint anchor,
                              Align align) {
  if (!fonts_) return {anchor.x, anchor.y, 0, 0};
  SDL_Point size = fonts_->Measure(utf8, pixelSize);
  return Place(size.x, size.y, anchor, align);
}

SDL_FRect Renderer2D::DrawText(std::string_view utf8, int pixelSize, SDL_FPoint anchor, Align align,
                               Color color, int outlinePx, Color outlineColor) {
  if (!fonts_) return {anchor.x, anchor.y, 0, 0};
  TextTexture t = fonts_->Render(utf8, pixelSize, 0, true);  // drawn unscaled
  if (!t.texture) return {anchor.x, anchor.y, 0, 0};
  SDL_FRect box = Place(t.width, t.height, anchor, align);
  if (outlinePx > 0) {
    TextTexture o = fonts_->Render(utf8, pixelSize, outlinePx, true);
    if (o.texture) {
      // The stroke texture is wider by the outline on each side; centre it on the text.
      SDL_FRect ob{box.x - (o.width - t.width) / 2, box.y - (o.height - t.height) / 2,
                   static_cast<float>(o.width), static_cast<float>(o.height)};
      Emit(Copy(o.texture, outlineColor, nullptr, o.Part(ob)));
    }
  }
  Emit(Copy(t.texture, color, nullptr, t.Part(box)));
  return box;
}

void Renderer2D::FillRect(SDL_FRect r, Color c) {
  if (r.w <= 0 || r.h <= 0) return;
  DrawCommand f;
  f.kind = DrawCommand::Kind::Fill;
  f.color = ToSdl(c);
  // An opaque fill needs no blending: the software renderer then writes it as a plain fill.
  f.blend = c.a >= 1.f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  f.dst = r;
  Emit(f);
}

void Renderer2D::DrawRect(SDL_FRect r, Color c, float thickness) {
  if (r.w <= 0 || r.h <= 0) return;
  float t = std::clamp(thickness, 1.f, std::min(r.w, r.h) * 0.5f);
  const SDL_FRect sides[4] = {{r.x, r.y, r.w, t},
                              {r.x, r.y + r.h - t, r.w, t},
                              {r.x, r.y + t, t, r.h - 2 * t},
                              {r.x + r.w - t, r.y + t, t, r.h - 2 * t}};
  DrawCommand f;
  f.kind = DrawCommand::Kind::Fill;
  f.color = ToSdl(c);
  for (const SDL_FRect& side : sides) {
    f.dst = side;
    Emit(f);
  }
}

void Renderer2D::FillCircle(SDL_FPoint centre, float radius, Color c, int segments) {
  if (!(radius > 0.f)) return;
  int n = segments > 0 ? segments : static_cast<int>(2 * kPi * radius / 6.f);
  n = std::clamp(n, 12, kMaxCircleSegments);
  const SDL_Color col = ToSdl(c);
  verts_.clear();
  indices_.clear();
  verts_.push_back({centre, col, {0, 0}});
  for (int i = 0; i < n; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
    verts_.push_back(
        {{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)}, col, {0, 0}});
    indices_.push_back(0);
    indices_.push_back(1 + i);
    indices_.push_back(1 + (i + 1) % n);
  }
  Geometry(nullptr, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND);
}

}  // namespace arena
