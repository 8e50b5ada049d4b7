#include "platform/render/ExactRasterCache.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/core/Sdl.h"
#include "platform/render/DrawList.h"
#include "platform/render/SoftBlit.h"
#include "platform/render/TextureCache.h"

namespace arena {
namespace {

/// Misses remembered for the two-frame rule; older ones are forgotten first.
constexpr size_t kMaxMisses = 1024;

bool IsSvg(std::string_view path) {
  if (path.size() < 4) return false;
  std::string_view ext = path.substr(path.size() - 4);
  return ext[0] == '.' && (ext[1] | 0x20) == 's' && (ext[2] | 0x20) == 'v' &&
         (ext[3] | 0x20) == 'g';
}

bool AllOpaque(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    const Uint32* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & s->format->Amask) != s->format->Amask) return false;
  }
  return true;
}

// SDL_image's SVGs come as ABGR8888; SDL's general converting blit takes about 15 ns a pixel to
// make ARGB8888 of them, this loop a fraction of that.
void SwapRedAndBlue(const SDL_Surface* from, const SDL_Rect& src, SDL_Surface* to) {
  for (int y = 0; y < src.h; ++y) {
    const Uint32* in =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from->pixels) + y * from->pitch);
    Uint32* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(to->pixels) + y * to->pitch);
    for (int x = 0; x < src.w; ++x) {
      const Uint32 p = in[x];
      out[x] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
    }
  }
}

}  // namespace

ExactRasterCache::ExactRasterCache(SDL_Renderer* renderer, size_t maxTextures)
    : renderer_(renderer), maxTextures_(maxTextures) {
  // A GPU filters turned sprites for free; the software renderer turns nearest four times
  // faster, and unturned exact rasters look the same either way.
  SDL_RendererInfo info{};
  smooth_ = SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
            SDL_strcmp(info.name, "software") != 0;
  index_.reserve(maxTextures + 1);
  missIndex_.reserve(kMaxMisses + 1);
}

ExactRasterCache::~ExactRasterCache() {
  for (Entry& e : lru_)
    if (e.raster.texture) SDL_DestroyTexture(e.raster.texture);
  NoteTextureDestroyed();
}

void ExactRasterCache::BeginFrame() {
  if (!replaced_.empty()) DropReplaced();  // the frame that made them is over
  ++frame_;
  madeThisFrame_ = 0;
  if (frame_ % 8 == 0) DropUnused();  // now and then: a steady frame walks nothing
}

void ExactRasterCache::DropUnused() {
  bool dropped = false;
  for (auto it = lru_.begin(); it != lru_.end();) {
    const size_t bytes = static_cast<size_t>(it->width) * static_cast<size_t>(it->height) * 4;
    if (bytes < kLargeBytes || frame_ - it->used <= kUnusedFrames) {
      ++it;
      continue;
    }
    if (it->raster.texture) SDL_DestroyTexture(it->raster.texture);
    dropped = true;
    // Shown again later, its sizes are made at once again, as on its first showing.
    if (auto svg = svgs_.find(it->path); svg != svgs_.end()) svg->second.shownSince = -1;
    index_.erase(it->Key());
    it = lru_.erase(it);
  }
  if (dropped) NoteTextureDestroyed();
}

const ExactRaster* ExactRasterCache::Get(std::string_view path, int width, int height,
                                         bool noBucket, bool slices, bool screen) {
  if (width <= 0 || height <= 0 || !IsSvg(path)) return nullptr;
  // Past kMaxSide only what keeps a fraction of itself: soft pictures, and panels drawn
  // sliced (a big window's shop frame would otherwise come from a bucket of 11 MB).
  if ((width > kMaxSide || height > kMaxSide) && (width > kMaxSoftSide || height > kMaxSoftSide ||
                                                  (SvgFile(path).rasterScale >= 1 && !slices)))
    return nullptr;
  const KeyView key{path, width, height, slices};
  if (auto it = index_.find(key); it != index_.end()) {
    it->second->used = frame_;
    lru_.splice(lru_.begin(), lru_, it->second);
    return it->second->raster.texture ? &it->second->raster : nullptr;
  }
  auto miss = missIndex_.find(key);
  // The sizes a picture is shown at in the frame it first appears are made at once, outside the
  // frame's budget: each costs no more than the bucket raster it stands in for, and spares that
  // bucket (and, on the next frame, making this raster anyway). So is a later size whose bucket
  // is not there either (a panel opened), once in kAtOnceGap frames. Other sizes wait for the
  // two-frame rule.
  bool first = false;
  if (miss == missIndex_.end()) {
    Svg& svg = SvgFile(path);
    if (svg.shownSince < 0) svg.shownSince = frame_;
    // A panel shows one picture at several sizes in the frame it opens (the shop's frame and
    // its cards): those are made together, or each but the first would make a bucket first.
    const bool small = static_cast<size_t>(width) * static_cast<size_t>(height) * 4 < kSmallBytes;
    const bool together = (slices || screen) && svg.madeAtOnce == frame_ &&
                          (svg.madeTogether < kAtOncePerFrame || small);
    first = svg.shownSince == frame_ ||
            (noBucket && (frame_ - svg.madeAtOnce >= kAtOnceGap || together));
    if (first) {
      svg.madeTogether = svg.madeAtOnce == frame_ ? svg.madeTogether + 1 : 1;
      svg.madeAtOnce = frame_;
    }
  }
  if (first) {
    misses_.push_front({std::string(path), width, height, slices, frame_});
    miss = missIndex_.emplace(misses_.front().Key(), misses_.begin()).first;
  } else if (miss == missIndex_.end()) {
    // First sight of this size: remember it and draw from the buckets for now.
    if (misses_.size() >= kMaxMisses) {
      missIndex_.erase(misses_.back().Key());
      misses_.pop_back();
    }
    misses_.push_front({std::string(path), width, height, slices, frame_});
    missIndex_.emplace(misses_.front().Key(), misses_.begin());
    return nullptr;
  }
  Miss& m = *miss->second;
  const bool steady = m.frame == frame_ - 1 || m.frame == frame_;
  m.frame = frame_;
  if (!first && (!steady || madeThisFrame_ >= kMadePerFrame)) return nullptr;

  if (!first) ++madeThisFrame_;
  Entry e{std::move(m.path), width, height, slices, {}, frame_};
  misses_.erase(miss->second);
  missIndex_.erase(miss);
  e.raster = Rasterise(e.path, width, height, slices);
  if (lru_.size() >= maxTextures_) {
    Entry& old = lru_.back();
    index_.erase(old.Key());
    if (old.raster.texture) SDL_DestroyTexture(old.raster.texture);
    NoteTextureDestroyed();
    lru_.pop_back();
  }
  lru_.push_front(std::move(e));
  index_.emplace(lru_.front().Key(), lru_.begin());
  if (lru_.front().raster.Bytes() >= kLargeBytes) replaced_.push_back(lru_.front().path);
  return lru_.front().raster.texture ? &lru_.front().raster : nullptr;
}

void ExactRasterCache::DropReplaced() {
  // A large picture made at a new size (the menu's vignette once the banner takes its strip)
  // rarely goes back to the size it had, and a still screen draws no frames to age that one
  // out: so the other large sizes of it that the frame it was made in did not show go now.
  bool dropped = false;
  for (auto it = lru_.begin(); it != lru_.end();) {
    if (it->used == frame_ || it->raster.Bytes() < kLargeBytes ||
        std::find(replaced_.begin(), replaced_.end(), it->path) == replaced_.end()) {
      ++it;
      continue;
    }
    if (it->raster.texture) SDL_DestroyTexture(it->raster.texture);
    dropped = true;
    index_.erase(it->Key());
    it = lru_.erase(it);
  }
  replaced_.clear();
  if (dropped) NoteTextureDestroyed();
}

ExactRasterCache::Svg& ExactRasterCache::SvgFile(std::string_view path) {
  auto it = svgs_.find(path);
  if (it == svgs_.end()) {
    Svg svg;
    std::ifstream in(std::string(path), std::ios::binary);
    if (in) svg.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    svg.rasterScale = SvgRasterScale(svg.text);
    it = svgs_.emplace(std::string(path), std::move(svg)).first;
  }
  return it->second;
}

SDL_Surface* ExactRasterCache::Load(const Svg& svg, int width, int height) {
  const Vec2 native = SvgNativeSize(svg.text);
  if (!(native.x > 0) || !(native.y > 0)) return nullptr;
  // Rasterised evenly, large enough to cover both sides, then cut or squeezed to the size; a
  // soft picture at its share of that, smoothed up to the size below.
  const float aspect = native.x / native.y;
  int rasterW = std::max(width, static_cast<int>(std::ceil(height * aspect - 0.01f)));
  if (svg.rasterScale < 1)
    rasterW = std::max(1, static_cast<int>(std::lround(rasterW * svg.rasterScale)));
  const int rasterH = std::max(1, static_cast<int>(std::lround(rasterW / aspect)));
  SDL_RWops* rw = SDL_RWFromConstMem(svg.text.data(), static_cast<int>(svg.text.size()));
  SDL_Surface* loaded = rw ? IMG_LoadSizedSVG_RW(rw, rasterW, 0) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!loaded) return nullptr;
  // SDL_image rounds its raster size up, so 400 px drawn 240 wide can come back 241 wide with
  // an empty last column: a seam in every floor tile. Keep exactly the even raster's size, in
  // ARGB8888, which has SDL's fastest blitters (tinted ones included).
  SDL_Surface* even =
      SDL_CreateRGBSurfaceWithFormat(0, rasterW, rasterH, 32, SDL_PIXELFORMAT_ARGB8888);
  if (even) {
    SDL_Rect src{0, 0, std::min(rasterW, loaded->w), std::min(rasterH, loaded->h)};
    if (loaded->format->format == SDL_PIXELFORMAT_ABGR8888) {
      SwapRedAndBlue(loaded, src, even);
    } else {
      SDL_SetSurfaceBlendMode(loaded, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(loaded, &src, even, nullptr);
    }
  }
  SDL_FreeSurface(loaded);
  if (!even || (rasterW == width && rasterH == height)) return even;
  // Stretched out of its proportions (a panel sized by the layout): squeezed once, here.
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out && SDL_SoftStretchLinear(even, nullptr, out, nullptr) != 0) {
    SDL_FreeSurface(out);
    out = nullptr;
  }
  SDL_FreeSurface(even);
  return out;
}

ExactRaster ExactRasterCache::Rasterise(const std::string& path, int width, int height,
                                        bool slices) {
  // Broken files are TextureCache's to report; here they just stay on the bucket path.
  ExactRaster r;
  const Svg& svg = SvgFile(path);
  SDL_Surface* s = svg.text.empty() ? nullptr : Load(svg, width, height);
  if (!s) return r;
  ++made_;
  r.width = s->w;
  r.height = s->h;
  r.opaque = AllOpaque(s);
  const size_t bytes = static_cast<size_t>(s->w) * static_cast<size_t>(s->h) * 4;
  // Soft pictures are gradients from edge to edge: nothing to cut, and a full-screen scan.
  if (slices && bytes >= kTrimBytes && svg.rasterScale >= 1) {
    const int tiles = bytes >= kManyTiles ? 64 : (bytes >= kSliceBytes ? 16 : 8);
    if (SDL_Surface* kept = SliceRaster(s, &r.slices, tiles)) {
      SDL_FreeSurface(s);
      s = kept;
      r.sliced = true;
    }
  }
  r.texture = SoftBlitTexture(renderer_, s);
  SDL_FreeSurface(s);
  if (!r.texture) return {};
  SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(r.texture, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return r;
}

size_t ExactRaster::Bytes() const {
  if (!texture) return 0;
  const int w = sliced ? slices.KeptW() : width, h = sliced ? slices.KeptH() : height;
  return static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
}

size_t ExactRasterCache::Bytes() const {
  size_t bytes = 0;
  for (const Entry& e : lru_) bytes += e.raster.Bytes();
  return bytes;
}

}  // namespace arena
