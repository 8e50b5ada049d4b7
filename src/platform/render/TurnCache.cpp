#include "platform/render/TurnCache.h"

#include <algorithm>
#include <cmath>

#include "platform/render/DrawList.h"

namespace arena {

TurnCache::~TurnCache() { Drop(); }

void TurnCache::Drop() {
  for (Entry& e : turns_) SDL_DestroyTexture(e.turned);  // drawn only from here
  turns_.clear();
  asked_.clear();
  askedBefore_.clear();
}

void TurnCache::BeginFrame() {
  ++frame_;
  // A picture the turns were made from may be gone and its address taken by another (Get
  // checks again before each look-up).
  if (const uint64_t destroyed = TexturesDestroyed(); destroyed != texturesDestroyed_) {
    texturesDestroyed_ = destroyed;
    Drop();
  }
  for (size_t i = 0; i < turns_.size();) {
    if (turns_[i].lastFrame < frame_ - 1) {
      SDL_DestroyTexture(turns_[i].turned);
      turns_[i] = turns_.back();
      turns_.pop_back();
    } else {
      ++i;
    }
  }
  std::swap(asked_, askedBefore_);
  asked_.clear();
}

SDL_Rect TurnCache::TurnedBox(int w, int h, double angleDeg, SDL_FPoint centre) {
  // SDL 2's own sizing of a rotated copy, step for step (its rotozoom size helper): the
  // corners' pixel centres turned about the centre, floored and ceiled.
  constexpr double kPi = 3.14159265358979323846264338327950288;
  const double rad = angleDeg * (kPi / 180.0);
  const double s = std::sin(rad), c = std::cos(rad);
  double xs[4], ys[4];
  const double cornerX[4] = {0.5, w - 0.5, 0.5, w - 0.5};
  const double cornerY[4] = {0.5, 0.5, h - 0.5, h - 0.5};
  for (int i = 0; i < 4; ++i) {
    const double sx = cornerX[i] - centre.x, sy = cornerY[i] - centre.y;
    xs[i] = c * sx - s * sy;
    ys[i] = s * sx + c * sy;
    xs[i] += centre.x;
    ys[i] += centre.y;
  }
  const int minX =
      static_cast<int>(std::floor(std::min(std::min(xs[0], xs[1]), std::min(xs[2], xs[3]))));
  const int maxX =
      static_cast<int>(std::ceil(std::max(std::max(xs[0], xs[1]), std::max(xs[2], xs[3]))));
  const int minY =
      static_cast<int>(std::floor(std::min(std::min(ys[0], ys[1]), std::min(ys[2], ys[3]))));
  const int maxY =
      static_cast<int>(std::ceil(std::max(std::max(ys[0], ys[1]), std::max(ys[2], ys[3]))));
  SDL_Rect box{minX, minY, maxX - minX, maxY - minY};
  // Quarter turns take the picture's own size (only the size: the place stays as above).
  const int quarter = static_cast<int>(angleDeg / 90);
  if (quarter == angleDeg / 90) {
    if (((quarter % 4) + 4) % 4 % 2 == 1) {
      box.w = h;
      box.h = w;
    } else {
      box.w = w;
      box.h = h;
    }
  }
  return box;
}

const TurnCache::Turn* TurnCache::Get(SDL_Texture* texture, SDL_FRect dst, float angleDeg,
                                      SDL_RendererFlip flip) {
  if (!texture || !(dst.w >= 1.f) || !(dst.h >= 1.f)) return nullptr;
  // A cache may have let a picture go during this frame, and a new one may have its address.
  if (TexturesDestroyed() != texturesDestroyed_) {
    Drop();
    texturesDestroyed_ = TexturesDestroyed();
  }
  // SDL's own reading of the draw: the rectangle truncated, the centre at half its size.
  const Key k{
      texture,  static_cast<int>(dst.w), static_cast<int>(dst.h), dst.w / 2.0f, dst.h / 2.0f,
      angleDeg, static_cast<int>(flip)};
  auto found =
      std::find_if(turns_.begin(), turns_.end(), [&](const Entry& e) { return e.key == k; });
  Entry* e = found == turns_.end() ? nullptr : &*found;
  if (!e) {
    // Made only once the same turn is asked for a second frame running: a fighter turning
    // round would otherwise make a texture a frame for nothing.
    const bool again = std::find(askedBefore_.begin(), askedBefore_.end(), k) != askedBefore_.end();
    if (!again || turns_.size() >= kMaxTurns) {
      if (asked_.size() < kMaxTurns) asked_.push_back(k);
      return nullptr;
    }
    const SDL_Rect box = TurnedBox(k.w, k.h, angleDeg, {k.cx, k.cy});
    SDL_Texture* turned = Make(k, box);
    if (!turned) return nullptr;
    turns_.push_back({k, turned, box, frame_});
    e = &turns_.back();
  }
  e->lastFrame = frame_;
  out_.texture = e->turned;
  out_.at = {static_cast<float>(static_cast<int>(dst.x) + e->box.x),
             static_cast<float>(static_cast<int>(dst.y) + e->box.y), static_cast<float>(e->box.w),
             static_cast<float>(e->box.h)};
  return &out_;
}

SDL_Texture* TurnCache::Make(const Key& k, const SDL_Rect& box) {
  Uint32 format = 0;
  SDL_ScaleMode scale = SDL_ScaleModeNearest;
  // SDL turns ARGB pictures as they are; the copy it keeps is ARGB too, which the plain
  // copy later blends with the same routine. Smoothed turns cut their edges another way.
  if (box.w <= 0 || box.h <= 0 ||
      SDL_QueryTexture(k.texture, &format, nullptr, nullptr, nullptr) != 0 ||
      format != SDL_PIXELFORMAT_ARGB8888 || SDL_GetTextureScaleMode(k.texture, &scale) != 0 ||
      scale != SDL_ScaleModeNearest)
    return nullptr;
  SDL_Texture* turned = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, box.w, box.h);
  if (!turned) return nullptr;
  SDL_Texture* before = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, turned) != 0) {
    SDL_DestroyTexture(turned);
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  // Drawn without blending onto clear pixels, SDL writes its rotated copy as it is: placed
  // so that the copy's corner lands on the texture's.
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureColorMod(k.texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(k.texture, &a);
  SDL_GetTextureBlendMode(k.texture, &mode);
  SDL_SetTextureColorMod(k.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(k.texture, 255);
  SDL_SetTextureBlendMode(k.texture, SDL_BLENDMODE_NONE);
  const SDL_FRect at{static_cast<float>(-box.x), static_cast<float>(-box.y),
                     static_cast<float>(k.w), static_cast<float>(k.h)};
  const SDL_FPoint centre{k.cx, k.cy};
  const int drawn = SDL_RenderCopyExF(renderer_, k.texture, nullptr, &at, k.angle, &centre,
                                      static_cast<SDL_RendererFlip>(k.flip));
  SDL_RenderFlush(renderer_);
  SDL_SetTextureColorMod(k.texture, r, g, b);
  SDL_SetTextureAlphaMod(k.texture, a);
  SDL_SetTextureBlendMode(k.texture, mode);
  SDL_SetRenderTarget(renderer_, before);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (drawn != 0) {
    SDL_DestroyTexture(turned);
    return nullptr;
  }
  return turned;
}

}  // namespace arena
