#include "platform/render/ScenePainter.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "platform/anim/ParticleSimulation.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/SoftBlit.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Video.h"
#include "platform/ui/UiSpace.h"

namespace arena {
namespace {

/// The black the frame clears to when the scene has no camera to give a background.
constexpr Color kNoCameraBackground{0, 0, 0, 1};

/// The sprite's file as the texture cache keys it, without building a string each frame.
std::string_view FileOf(const Sprite& s) {
  static_assert(std::is_same_v<std::filesystem::path::value_type, char>,
                "sprite paths are handed to SDL as UTF-8 narrow strings");
  return s.file.native();
}

}  // namespace

OutputMap OutputMap::For(const Scene& scene, SDL_Point output) {
  OutputMap m;
  const auto& c = scene.config();
  m.sceneHeight = c.screenHeight;
  m.outWidth = static_cast<float>(output.x);
  m.outHeight = static_cast<float>(output.y);
  m.sx = c.screenWidth > 0 ? m.outWidth / c.screenWidth : 1.f;
  m.sy = c.screenHeight > 0 ? m.outHeight / c.screenHeight : 1.f;
  return m;
}

SDL_FRect OutputMap::FromUi(const PixelRect& r) const {
  return {r.x * sx, r.y * sy, r.w * sx, r.h * sy};
}

ScenePainter::ScenePainter(Video& video)
    : video_(video),
      textures_(video.Renderer()),
      whites_(video.Renderer(), true),
      exact_(video.Renderer()),
      fonts_(video.Renderer()),
      renderer_(video.Renderer(), &fonts_),
      pattern_(video.Renderer()),
      turns_(video.Renderer()),
      layer_(video.Renderer()) {
  SDL_RendererInfo info{};
  layered_ = SDL_GetRendererInfo(video.Renderer(), &info) == 0 && info.name &&
             SDL_strcmp(info.name, "software") == 0;
  // A full arena holds a few hundred things; growing past this is allowed, just not expected.
  world_.reserve(512);
  pressedButtons_.reserve(8);
  // A pixel or two of slack: SDL's own rounding of a turned or scaled copy.
  renderer_.Watch([this](const SDL_Rect& r) { pattern_.Touch(r, 2); });
}

ScenePainter::~ScenePainter() {
  if (white_) SDL_DestroyTexture(white_);
}

DrawStats ScenePainter::Stats() const {
  DrawStats s = renderer_.Stats();
  if (layered_) s.drawCalls += layer_.LastCounts().copies;
  s.drawCalls += pattern_.Copies();
  return s;
}

void ScenePainter::SettleClear() {
  if (!clearPending_) return;
  clearPending_ = false;
  video_.Clear(clearColour_);
  pattern_.Invalidate();
}

SDL_Texture* ScenePainter::White() {
  if (white_) return white_;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
  white_ = SDL_CreateTextureFromSurface(video_.Renderer(), s);
  SDL_FreeSurface(s);
  if (white_) SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
  return white_;
}

const SpriteTexture& ScenePainter::TextureFor(const Sprite& sprite, float drawPixelWidth) {
  return textures_.Get(FileOf(sprite), static_cast<int>(std::ceil(drawPixelWidth)));
}

void ScenePainter::Paint(Scene& scene) {
  fonts_.Refresh();
  map_ = OutputMap::For(scene, video_.OutputSize());
  const Camera* camera = Camera::main;
  // A camera of another scene (a test's leftover) must not draw this one.
  if (camera && &camera->scene() != &scene) camera = nullptr;
  clearColour_ = camera ? camera->background : kNoCameraBackground;
  video_.BeginFrame(clearColour_, false);
  clearPending_ = true;
  renderer_.BeginFrame();
  SDL_Surface* frame = layered_ && reuse_ ? video_.FrameSurface() : nullptr;
  renderer_.CopyOwn(SoftBlitFits(frame) ? frame : nullptr);
  pattern_.BeginFrame();
  exact_.BeginFrame();
  if (layered_) turns_.BeginFrame();
  textures_.BeginFrame();
  whites_.BeginFrame();

  if (camera && camera->gameObject().activeInHierarchy() && camera->UnitsPerPixel() > 0) {
    CollectWorld(scene);
    for (const WorldItem& item : world_) {
      if (item.sprite) DrawSprite(*camera, *item.sprite);
      if (item.particles) DrawParticles(*camera, *item.particles);
    }
  }
  DrawCanvases(scene);
  SettleClear();
  if (layered_)
    for (const SDL_Rect& r : layer_.Touched()) pattern_.Touch(r, 2);
  pattern_.EndFrame();
}

void ScenePainter::CollectWorld(Scene& scene) {
  world_.clear();
  for (const auto& object : scene.objects()) {
    const GameObject& o = *object;
    if (o.destroyed() || !o.activeInHierarchy()) continue;
    uint32_t sub = 0;
    for (const auto& c : o.components()) {
      ++sub;
      const auto* r = c->As<SpriteRenderer>();
      if (r && r->enabled && r->sprite && r->color.a > 0.f)
        world_.push_back({r->sortingOrder, o.id(), sub, r, nullptr});
    }
  }
  if (auto* sim = scene.FindSystem<ParticleSimulation>()) {
    for (const ParticleSystem* p : sim->emitters()) {
      const GameObject& o = p->gameObject();
      if (p->enabled && !p->particles().empty() && !o.destroyed() && o.activeInHierarchy())
        world_.push_back({p->sortingOrder, o.id(), UINT32_MAX, nullptr, p});
    }
  }
  std::sort(world_.begin(), world_.end(), [](const WorldItem& a, const WorldItem& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.object != b.object) return a.object < b.object;
    return a.sub < b.sub;
  });
}

ScenePainter::Pick ScenePainter::PickTexture(const Sprite& sprite, SDL_FRect dst, bool slices,
                                             bool screen) {
  // The exact raster first: a picture that has one never touches (nor keeps) its bucket, and a
  // broken file has none, so it falls to the bucket's placeholder.
  const int w = static_cast<int>(std::lround(dst.w)), h = static_cast<int>(std::lround(dst.h));
  const std::string_view file = FileOf(sprite);
  const bool noBucket = !textures_.Holds(file, static_cast<int>(std::ceil(dst.w)));
  if (const ExactRaster* e = exact_.Get(file, w, h, noBucket, slices, screen)) {
    const float x = std::round(dst.x + (dst.w - static_cast<float>(e->width)) / 2);
    const float y = std::round(dst.y + (dst.h - static_cast<float>(e->height)) / 2);
    return {e->texture,
            {x, y, static_cast<float>(e->width), static_cast<float>(e->height)},
            e->opaque,
            e->sliced ? &e->slices : nullptr};
  }
  return {TextureFor(sprite, dst.w).texture, dst, false};
}

void ScenePainter::DrawPick(const Pick& p, float angleDeg, Color tint, SDL_RendererFlip flip) {
  if (!p.texture) return;
  // SDL records the blend mode with each queued draw, so switching it per draw is safe.
  // SDL draws a copy that is not flipped and turned by whole turns without turning it.
  const bool turned = flip != SDL_FLIP_NONE ||
                      static_cast<int>(angleDeg / 360.0) != static_cast<double>(angleDeg) / 360.0;
  if (turned && layered_ && reuse_) {
    if (const TurnCache::Turn* t = turns_.Get(p.texture, p.dst, angleDeg, flip)) {
      SDL_SetTextureBlendMode(t->texture, SDL_BLENDMODE_BLEND);
      renderer_.DrawTexture(t->texture, t->at, 0, tint);
      return;
    }
  }
  const bool plain = p.opaque && angleDeg == 0.f && tint.a >= 1.f;
  SDL_SetTextureBlendMode(p.texture, plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (p.slices) return DrawSliced(renderer_, p.texture, *p.slices, {p.dst.x, p.dst.y}, tint);
  renderer_.DrawTexture(p.texture, p.dst, angleDeg, tint, flip);
}

void ScenePainter::DrawSprite(const Camera& camera, const SpriteRenderer& r) {
  const Transform& t = r.transform();
  const Sprite& sprite = *r.sprite;
  const Vec3 scale = t.lossyScale();
  const float ppu = 1.f / camera.UnitsPerPixel();  // scene pixels per world unit
  const Vec2 world = (r.size.x != 0 || r.size.y != 0) ? r.size : sprite.worldSize();
  const float w = world.x * std::fabs(scale.x) * ppu * map_.sx;
  const float h = world.y * std::fabs(scale.y) * ppu * map_.sy;
  if (!(w > 0.f) || !(h > 0.f)) return;
  const SDL_FPoint c = map_.FromCamera(camera.WorldToScreenPoint(t.position()));
  // Half the diagonal bounds the sprite at any rotation.
  if (!map_.Visible(c, 0.5f * std::sqrt(w * w + h * h))) return;
  const SDL_FRect dst{c.x - w / 2, c.y - h / 2, w, h};

  if (!r.tiled) SettleClear();
  if (r.tiled) {
    // Tiles keep the picture's own world size (scaled with the object), never stretched.
    const Vec2 native = sprite.worldSize();
    const SDL_FPoint tile{native.x * std::fabs(scale.x) * ppu * map_.sx,
                          native.y * std::fabs(scale.y) * ppu * map_.sy};
    DrawTiled(sprite, dst, tile, r.color);
    return;
  }
  int flip = SDL_FLIP_NONE;
  if (scale.x < 0) flip |= SDL_FLIP_HORIZONTAL;
  if (scale.y < 0) flip |= SDL_FLIP_VERTICAL;
  // World angles turn counter-clockwise with y up; SDL turns clockwise with y down.
  const float angle = -t.eulerAngles().z;
  DrawPick(PickTexture(sprite, dst), angle, r.color, static_cast<SDL_RendererFlip>(flip));
  if (r.flash > 0.f) {
    const SpriteTexture& white = whites_.Get(FileOf(sprite), static_cast<int>(std::ceil(dst.w)));
    const Color over{1, 1, 1, std::min(r.flash, 1.f) * r.color.a};
    DrawPick({white.texture, dst, false}, angle, over, static_cast<SDL_RendererFlip>(flip));
  }
}

void ScenePainter::DrawTiled(const Sprite& sprite, SDL_FRect dst, SDL_FPoint tile, Color tint) {
  if (!(tile.x > 0.5f) || !(tile.y > 0.5f)) return;
  // Whole-pixel tiles from an exact raster blit without scaling; the pattern may drift by
  // under half a pixel a tile, while the edges of the tiled area stay exact.
  Pick p = PickTexture(sprite, {0, 0, tile.x, tile.y});
  if (p.dst.x == 0 && p.dst.y == 0 && p.dst.w == std::round(tile.x))
    tile = {p.dst.w, p.dst.h};
  else
    p = {TextureFor(sprite, tile.x).texture, {}, false};
  if (!p.texture) return;
  // Start at the first tile that reaches the output and stop at its far edge: a floor far
  // larger than the view costs only the tiles that show. The grid stays where it was.
  const float x0 = std::max(dst.x, 0.f), y0 = std::max(dst.y, 0.f);
  const float x1 = std::min(dst.x + dst.w, map_.outWidth);
  const float y1 = std::min(dst.y + dst.h, map_.outHeight);
  if (x1 <= x0 || y1 <= y0) return;
  const float startX = dst.x + std::floor((x0 - dst.x) / tile.x) * tile.x;
  const float startY = dst.y + std::floor((y0 - dst.y) / tile.y) * tile.y;
  const SDL_FRect area{startX, startY, x1 - startX, y1 - startY};
  const SDL_Color t = ToSdl(tint);
  const bool plain = p.opaque && t.r == 255 && t.g == 255 && t.b == 255 && t.a == 255;
  // A floor under most of the view comes from its cached pattern; a plain one that covers
  // the view also makes the clear under it needless.
  if (reuse_ && plain && (x1 - x0) * (y1 - y0) * 2 >= map_.outWidth * map_.outHeight) {
    const TileGrid g = TileGrid::For(area, static_cast<int>(tile.x), static_cast<int>(tile.y));
    const int outW = static_cast<int>(map_.outWidth), outH = static_cast<int>(map_.outHeight);
    if (g.origin.x <= 0 && g.origin.y <= 0 && g.end.x >= outW && g.end.y >= outH)
      clearPending_ = false;
    SettleClear();
    if (pattern_.Draw(p.texture, FileOf(sprite), g, outW, outH, video_.FrameSurface()) >= 0) return;
  }
  SettleClear();
  SDL_SetTextureBlendMode(p.texture,
                          p.opaque && tint.a >= 1.f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  renderer_.DrawTextureTiled(p.texture, area, tile, tint);
}

void ScenePainter::DrawParticles(const Camera& camera, const ParticleSystem& p) {
  SettleClear();
  const float ppu = 1.f / camera.UnitsPerPixel();
  for (const Particle& part : p.particles()) {
    if (!(part.color.a > 0.f)) continue;
    const float w = part.size * ppu * map_.sx, h = part.size * ppu * map_.sy;
    const SDL_FPoint c = map_.FromCamera(camera.WorldToScreenPoint(part.position));
    if (!(w > 0.f) || !map_.Visible(c, std::max(w, h))) continue;
    if (!p.sprite) {
      // No sprite given: a spark is a small disc of its colour.
      renderer_.FillCircle(c, w / 2, part.color);
      continue;
    }
    DrawPick(PickTexture(*p.sprite, {c.x - w / 2, c.y - h / 2, w, h}), 0, part.color);
  }
}

}  // namespace arena
