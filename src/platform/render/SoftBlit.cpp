#include "platform/render/SoftBlit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace arena {
namespace {

#if defined(__GNUC__)
// Eight-lane values pass between these file-local helpers only, never across a library's ABI.
#pragma GCC diagnostic ignored "-Wpsabi"
#endif
#if defined(__GNUC__)
using Lanes = Uint32 __attribute__((vector_size(32)));
inline Lanes Is(Lanes a, Uint32 v) { return reinterpret_cast<Lanes>(a == v); }
#endif
inline Uint32 Is(Uint32 a, Uint32 v) { return a == v ? 0xffffffffu : 0u; }

/// x / 255 for 0 <= x <= 255 * 255, without a division.
template <typename T>
inline T Div255(T x) {
  return (x + 1 + (x >> 8)) >> 8;
}

/// SDL's MMX blend of an untinted pixel: each byte, alpha too (taken as 255 from the source),
/// (s * a >> 8) + (d * (255 - a) >> 8); clear pixels leave the frame, opaque ones are copied.
template <typename T>
inline T AlphaOver(T s, T d) {
  const T a = s >> 24, na = 255 - a;
  T out = ((a * 255 >> 8) + ((d >> 24) * na >> 8)) << 24;
  for (int shift = 0; shift < 24; shift += 8)
    out |= ((((s >> shift) & 255) * a >> 8) + (((d >> shift) & 255) * na >> 8)) << shift;
  const T clear = Is(a, 0), solid = Is(a, 255);
  return (d & clear) | (s & solid) | (out & ~(clear | solid));
}

/// SDL's generic modulate-and-blend onto xRGB: the source modulated, then premultiplied, then
/// over the frame; every division exact; the frame's unused byte is written zero.
template <typename T>
inline T ModulatedOver(T s, T d, SDL_Color m) {
  const T a = Div255((s >> 24) * Uint32{m.a}), na = 255 - a;
  auto channel = [&](int shift, Uint32 mod) {
    const T c = Div255(Div255(((s >> shift) & 255) * mod) * a);
    return c + Div255(((d >> shift) & 255) * na);
  };
  return (channel(16, m.r) << 16) | (channel(8, m.g) << 8) | channel(0, m.b);
}

#if defined(__x86_64__) && defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && \
    !defined(__clang__)
// AVX2 multiplies eight 32-bit lanes in one instruction; the default build has only SSE2.
// (Not with clang: it refuses eight-lane arguments between an AVX2 clone and its helpers.)
__attribute__((target_clones("avx2", "default")))
#endif
/// `mmx`: SDL's MMX blend (an unscaled untinted copy); else its generic one.
void BlendRow(const Uint32* src, Uint32* dst, int n, SDL_Color mod, bool mmx) {
  int i = 0;
#if defined(__GNUC__)
  for (; i + 8 <= n; i += 8) {
    Lanes s, d;
    std::memcpy(&s, src + i, sizeof s);
    std::memcpy(&d, dst + i, sizeof d);
    d = mmx ? AlphaOver(s, d) : ModulatedOver(s, d, mod);
    std::memcpy(dst + i, &d, sizeof d);
  }
#endif
  for (; i < n; ++i) dst[i] = mmx ? AlphaOver(src[i], dst[i]) : ModulatedOver(src[i], dst[i], mod);
}

const Uint32* Row(const void* pixels, int pitch, int y) {
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) +
                                         static_cast<size_t>(y) * pitch);
}
Uint32* Row(SDL_Surface* s, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                   static_cast<size_t>(y) * s->pitch);
}

/// SDL's nearest stretch inside the frame: 16.16 steps from half a step in, per row and pixel.
void Stretch(SDL_Surface* frame, const void* pixels, int pitch, const SDL_Rect& src,
             const SDL_Rect& to, SDL_Color mod) {
  const Uint32 incx = static_cast<Uint32>((src.w << 16) / to.w);
  const Uint32 incy = static_cast<Uint32>((src.h << 16) / to.h);
  Uint32 chunk[64];
  Uint32 posy = incy / 2;
  for (int row = 0; row < to.h; ++row, posy += incy) {
    const Uint32* from = Row(pixels, pitch, src.y + static_cast<int>(posy >> 16)) + src.x;
    Uint32* out = Row(frame, to.y + row) + to.x;
    Uint32 posx = incx / 2;
    for (int x = 0; x < to.w; x += 64) {
      const int n = std::min(64, to.w - x);
      for (int k = 0; k < n; ++k, posx += incx) chunk[k] = from[posx >> 16];
      BlendRow(chunk, out + x, n, mod, false);
    }
  }
}

}  // namespace

bool SoftBlitFits(const SDL_Surface* frame) {
#if defined(__x86_64__)
  if (!frame || !frame->pixels || SDL_MUSTLOCK(frame) || SDL_Has3DNow()) return false;
  const SDL_PixelFormat* f = frame->format;
  return f->BytesPerPixel == 4 && f->Rmask == 0xff0000 && f->Gmask == 0xff00 && f->Bmask == 0xff &&
         f->Amask == 0;
#else
  (void)frame;
  return false;
#endif
}

bool SoftCopy(SDL_Surface* frame, const void* pixels, int pitch, const SDL_Rect& src, SDL_FRect dst,
              SDL_Color mod) {
  // The software renderer keeps whole pixels by truncation, and copies unscaled at the part's
  // own size.
  const SDL_Rect to{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                    static_cast<int>(dst.h)};
  const bool scaled = to.w != src.w || to.h != src.h;
  // A stretch cut by the frame's edge goes through a picture of its own in SDL: not repeated.
  if (scaled && (to.x < 0 || to.y < 0 || to.x + to.w > frame->w || to.y + to.h > frame->h ||
                 to.w <= 0 || to.h <= 0 || src.w <= 0 || src.h <= 0 || src.w > 0xffff ||
                 src.h > 0xffff || to.w > 0xffff || to.h > 0xffff))
    return false;
  const SDL_FRect view{0, 0, static_cast<float>(frame->w), static_cast<float>(frame->h)};
  if (!SDL_HasIntersectionF(&dst, &view)) return true;
  if (scaled) {
    Stretch(frame, pixels, pitch, src, to, mod);
    return true;
  }
  const bool mmx = mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255;
  const int x0 = std::max(to.x, 0), y0 = std::max(to.y, 0);
  const int x1 = std::min(to.x + to.w, frame->w), y1 = std::min(to.y + to.h, frame->h);
  for (int row = y0; row < y1; ++row)
    BlendRow(Row(pixels, pitch, src.y + row - to.y) + src.x + (x0 - to.x), Row(frame, row) + x0,
             x1 - x0, mod, mmx);
  return true;
}

bool SoftTurn(SDL_Surface* frame, const void* pixels, int pitch, int w, int h, SDL_FRect dst,
              double angleDeg, SDL_RendererFlip flip, SDL_Color mod) {
  // SDL's software renderer, step for step: the rectangle truncated, turned about its float
  // centre (its rotozoom sizing), each pixel of the turned box sampled nearest in 16.16 steps,
  // the turned copy then blended like any other.
  const SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                    static_cast<int>(dst.h)};
  int quarter = static_cast<int>(angleDeg / 90);
  const bool quarterTurn = quarter == angleDeg / 90;
  quarter = ((quarter % 4) + 4) % 4;
  if (at.w != w || at.h != h || w <= 0 || h <= 0) return false;
  const double cx = dst.w / 2.0f, cy = dst.h / 2.0f;
  constexpr double kPi = 3.14159265358979323846264338327950288;
  const double rad = angleDeg * (kPi / 180.0), sn = std::sin(rad), cs = std::cos(rad);
  double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
  for (const double px : {0.5, w - 0.5})
    for (const double py : {0.5, h - 0.5}) {
      const double x = cs * (px - cx) - sn * (py - cy) + cx,
                   y = sn * (px - cx) + cs * (py - cy) + cy;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  SDL_Rect box{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
               static_cast<int>(std::ceil(maxX)) - static_cast<int>(std::floor(minX)),
               static_cast<int>(std::ceil(maxY)) - static_cast<int>(std::floor(minY))};
  // Quarter turns keep the place but take the picture's own size, and copy pixel for pixel.
  if (quarterTurn) {
    box.w = quarter % 2 ? h : w;
    box.h = quarter % 2 ? w : h;
  }
  const int isin = static_cast<int>(-sn * 65536.0), icos = static_cast<int>(cs * 65536.0);
  const int fcx = static_cast<int>(cx * 65536.0), fcy = static_cast<int>(cy * 65536.0);
  const bool flipX = flip & SDL_FLIP_HORIZONTAL, flipY = flip & SDL_FLIP_VERTICAL;
  const bool mmx = mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255;
  // The turned copy's place on the frame, cut to it.
  const int bx = at.x + box.x, by = at.y + box.y;
  const int x0 = std::max(bx, 0), y0 = std::max(by, 0);
  const int x1 = std::min(bx + box.w, frame->w), y1 = std::min(by + box.h, frame->h);
  Uint32 chunk[64];
  for (int row = y0; row < y1; ++row) {
    const double sx = box.x + 0 + 0.5 - cx, sy = box.y + (row - by) + 0.5 - cy;
    int sdx = static_cast<int>((icos * sx - isin * sy) + fcx - (1 << 15));
    int sdy = static_cast<int>((isin * sx + icos * sy) + fcy - (1 << 15));
    sdx += icos * (x0 - bx);
    sdy += isin * (x0 - bx);
    Uint32* out = Row(frame, row);
    for (int x = x0; x < x1; x += 64) {
      const int n = std::min(64, x1 - x);
      if (quarterTurn) {
        for (int k = 0; k < n; ++k) {
          const int tx = x + k - bx, ty = row - by;  // in the turned copy
          int c = tx, r = ty;                        // in the picture, flipped first
          if (quarter == 1) c = ty, r = h - 1 - tx;
          if (quarter == 2) c = w - 1 - tx, r = h - 1 - ty;
          if (quarter == 3) c = w - 1 - ty, r = tx;
          if (flipX) c = w - 1 - c;
          if (flipY) r = h - 1 - r;
          chunk[k] = Row(pixels, pitch, r)[c];
        }
        BlendRow(chunk, out + x, n, mod, mmx);
        continue;
      }
      for (int k = 0; k < n; ++k, sdx += icos, sdy += isin) {
        int dx = sdx >> 16, dy = sdy >> 16;
        Uint32 p = 0;
        if (static_cast<unsigned>(dx) < static_cast<unsigned>(w) &&
            static_cast<unsigned>(dy) < static_cast<unsigned>(h)) {
          if (flipX) dx = w - 1 - dx;
          if (flipY) dy = h - 1 - dy;
          p = Row(pixels, pitch, dy)[dx];
        }
        chunk[k] = p;
      }
      BlendRow(chunk, out + x, n, mod, mmx);
    }
  }
  return true;
}

SDL_Texture* SoftBlitTexture(SDL_Renderer* renderer, SDL_Surface* s) {
  SDL_RendererInfo info{};
  const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
                        SDL_strcmp(info.name, "software") == 0;
  if (!software || s->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_HasColorKey(s))
    return SDL_CreateTextureFromSurface(renderer, s);
  // The software renderer keeps a streaming texture in the very surface a static one would
  // use, and hands its pixels back when locked.
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, s->w, s->h);
  if (t && SDL_UpdateTexture(t, nullptr, s->pixels, s->pitch) != 0) {
    SDL_DestroyTexture(t);
    t = nullptr;
  }
  if (!t) return SDL_CreateTextureFromSurface(renderer, s);
  // What SDL_CreateTextureFromSurface carries over from the surface.
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_GetSurfaceBlendMode(s, &blend);
  SDL_GetSurfaceColorMod(s, &r, &g, &b);
  SDL_GetSurfaceAlphaMod(s, &a);
  SDL_SetTextureBlendMode(t, blend);
  SDL_SetTextureColorMod(t, r, g, b);
  SDL_SetTextureAlphaMod(t, a);
  return t;
}

}  // namespace arena
