#include "platform/render/SoftBlit.h"

#include <algorithm>
#include <cstring>

namespace arena {
namespace {

#if defined(__GNUC__) && !defined(__clang__)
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

#if defined(__x86_64__) && defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
// AVX2 multiplies eight 32-bit lanes in one instruction; the default build has only SSE2.
__attribute__((target_clones("avx2", "default")))
#endif
void BlendRow(const Uint32* src, Uint32* dst, int n, SDL_Color mod) {
  const bool plain = mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255;
  int i = 0;
#if defined(__GNUC__)
  for (; i + 8 <= n; i += 8) {
    Lanes s, d;
    std::memcpy(&s, src + i, sizeof s);
    std::memcpy(&d, dst + i, sizeof d);
    d = plain ? AlphaOver(s, d) : ModulatedOver(s, d, mod);
    std::memcpy(dst + i, &d, sizeof d);
  }
#endif
  for (; i < n; ++i)
    dst[i] = plain ? AlphaOver(src[i], dst[i]) : ModulatedOver(src[i], dst[i], mod);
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

bool SoftCopy(SDL_Surface* frame, const void* pixels, int pitch, int w, int h, SDL_FRect dst,
              SDL_Color mod) {
  // The software renderer keeps whole pixels by truncation and copies unscaled only at the
  // picture's own size.
  if (static_cast<int>(dst.w) != w || static_cast<int>(dst.h) != h) return false;
  const SDL_FRect view{0, 0, static_cast<float>(frame->w), static_cast<float>(frame->h)};
  if (!SDL_HasIntersectionF(&dst, &view)) return true;
  const int x = static_cast<int>(dst.x), y = static_cast<int>(dst.y);
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, frame->w), y1 = std::min(y + h, frame->h);
  for (int row = y0; row < y1; ++row) {
    const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) +
                                                       static_cast<size_t>(row - y) * pitch) +
                       (x0 - x);
    auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(frame->pixels) +
                                         static_cast<size_t>(row) * frame->pitch) +
               x0;
    BlendRow(from, to, x1 - x0, mod);
  }
  return true;
}

}  // namespace arena
