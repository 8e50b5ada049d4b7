/*
 * Turns a block of ARGB pixels into runs and lays them over a frame. Code cuts each row into runs
 * and appends their pixels to one flat array; both BlendOnto forms walk the runs in that same
 * order with a single pixel cursor, so the two arrays must stay in step. Opaque runs are copied,
 * the others go through MixRun.
 */
#include "platform/render/InkBlock.h"

#include <algorithm>
#include <cstring>

namespace arena {
namespace {

/// SDL's mix of a straight-alpha ARGB pixel over an xRGB one, to the bit (its run-length
/// blit's 32-bit formula): red and blue in one word, green in another.
inline Uint32 Mix(Uint32 s, Uint32 d) {
  const Uint32 a = s >> 24;
  Uint32 d1 = d & 0xff00ff;
  // A source channel below the frame's makes the subtraction wrap; that upsets only bits the mask
  // drops. Half-clear red 0x80ff0000 over black: 0xff0000 * 128 >> 8 is 0x7f8000, masked to
  // 0x7f0000, so the result is 0xff7f0000.
  d1 = (d1 + (((s & 0xff00ff) - d1) * a >> 8)) & 0xff00ff;
  Uint32 d2 = d & 0xff00;
  d2 = (d2 + (((s & 0xff00) - d2) * a >> 8)) & 0xff00;
  return d1 | d2 | 0xff000000;
}

#if defined(__GNUC__)
using Lanes = Uint32 __attribute__((vector_size(32)));
#endif

#if defined(__x86_64__) && defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
// AVX2 multiplies eight 32-bit lanes in one instruction; the default build has only SSE2.
__attribute__((target_clones("avx2", "default")))
#endif
void MixRun(const Uint32* src, Uint32* dst, int n) {
  int i = 0;
#if defined(__GNUC__)
  for (; i + 8 <= n; i += 8) {
    // Mix on eight pixels at once: the same operations lane by lane.
    Lanes s, d;
    // memcpy, because neither pointer is sure to be aligned to 32 bytes.
    std::memcpy(&s, src + i, sizeof s);
    std::memcpy(&d, dst + i, sizeof d);
    const Lanes a = s >> 24;
    Lanes d1 = d & 0xff00ff;
    d1 = (d1 + (((s & 0xff00ff) - d1) * a >> 8)) & 0xff00ff;
    Lanes d2 = d & 0xff00;
    d2 = (d2 + (((s & 0xff00) - d2) * a >> 8)) & 0xff00;
    d = d1 | d2 | 0xff000000;
    std::memcpy(dst + i, &d, sizeof d);
  }
#endif
  // The pixels left after the groups of eight: for n = 19, the last three.
  for (; i < n; ++i) dst[i] = Mix(src[i], dst[i]);
}

}  // namespace

bool InkBlock::FrameFits(const SDL_Surface* frame) {
  if (!frame || !frame->pixels || SDL_MUSTLOCK(frame)) return false;
  const SDL_PixelFormat* f = frame->format;
  return f->BytesPerPixel == 4 && f->Rmask == 0xff0000 && f->Gmask == 0xff00 && f->Bmask == 0xff &&
         (f->Amask == 0 || f->Amask == 0xff000000);
}

void InkBlock::Clear() {
  runs_.clear();
  pixels_.clear();
  ink_ = {0, 0, 0, 0};
}

// Runs hold 16-bit positions and lengths, so `w` and `h` must fit in them.
bool InkBlock::Code(const Uint32* argb, int stride, int w, int h) {
  Clear();
  for (int y = 0; y < h; ++y) {
    const Uint32* row = argb + static_cast<size_t>(y) * stride;
    for (int x = 0; x < w;) {
      const Uint32 a = row[x] >> 24;
      if (a == 0) {
        ++x;
        continue;
      }
      const bool opaque = a == 255;
      // A run ends at a clear pixel, at the row's end or where opaqueness changes: alphas 0, 255,
      // 255, 128 give an opaque run at x = 1 of two pixels and a see-through one at x = 3.
      int end = x + 1;
      while (end < w && (row[end] >> 24) != 0 && ((row[end] >> 24) == 255) == opaque) ++end;
      runs_.push_back(
          {static_cast<Uint16>(y), static_cast<Uint16>(x), static_cast<Uint16>(end - x), opaque});
      pixels_.insert(pixels_.end(), row + x, row + end);
      x = end;
    }
  }
  if (runs_.empty()) return false;
  int x0 = w, x1 = 0;
  for (const Run& r : runs_) {
    x0 = std::min<int>(x0, r.x);
    x1 = std::max<int>(x1, r.x + r.n);
  }
  // Runs are added top to bottom, so the first and last give the rows; the columns needed the scan
  // above.
  ink_ = {x0, runs_.front().row, x1 - x0, runs_.back().row + 1 - runs_.front().row};
  return true;
}

void InkBlock::BlendOnto(SDL_Surface* frame, int x, int y) const {
  const Uint32* p = pixels_.data();
  auto* base = static_cast<Uint8*>(frame->pixels);
  for (const Run& r : runs_) {
    auto* dst =
        reinterpret_cast<Uint32*>(base + static_cast<size_t>(y + r.row) * frame->pitch) + x + r.x;
    if (r.opaque)
      std::memcpy(dst, p, r.n * sizeof(Uint32));
    else
      MixRun(p, dst, r.n);
    p += r.n;
  }
}

void InkBlock::BlendOnto(SDL_Surface* frame, int x, int y, const SDL_Rect& part) const {
  const Uint32* p = pixels_.data();
  auto* base = static_cast<Uint8*>(frame->pixels);
  for (const Run& r : runs_) {
    const Uint32* run = p;
    // Moved on before the skips below, or later runs would read the wrong pixels.
    p += r.n;
    if (r.row < part.y || r.row >= part.y + part.h) continue;
    // A run at 10 of 20 pixels, with `part` covering 15 to 19, gives x0 = 15 and x1 = 20: five
    // pixels, read from the run's sixth on.
    const int x0 = std::max<int>(r.x, part.x), x1 = std::min<int>(r.x + r.n, part.x + part.w);
    if (x1 <= x0) continue;
    auto* dst =
        reinterpret_cast<Uint32*>(base + static_cast<size_t>(y + r.row) * frame->pitch) + x + x0;
    if (r.opaque)
      std::memcpy(dst, run + (x0 - r.x), static_cast<size_t>(x1 - x0) * sizeof(Uint32));
    else
      MixRun(run + (x0 - r.x), dst, x1 - x0);
  }
}

}  // namespace arena
