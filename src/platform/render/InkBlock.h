#pragma once
// One block of the HUD layer (UiLayer), kept as runs: per row, the runs of opaque pixels and
// of see-through ones (alpha 1..254); clear pixels are not kept. Blended onto the frame it
// gives exactly what SDL's run-length alpha blit gives (opaque pixels copied, see-through
// ones mixed by the same integer formula), but the see-through runs are mixed eight pixels at
// a time and opaque runs are one memory copy each, so the HUD costs less to lay over every frame.
#include <cstdint>
#include <vector>

#include "platform/core/Sdl.h"

namespace arena {

class InkBlock {
 public:
  /// Whether a frame of this format can take blocks: 32-bit xRGB (the window on X11) or ARGB.
  static bool FrameFits(const SDL_Surface* frame);

  /// Takes `w` x `h` straight-alpha ARGB8888 pixels, rows `stride` pixels apart. False when
  /// every pixel is clear (nothing to keep).
  bool Code(const Uint32* argb, int stride, int w, int h);
  /// Blends the block onto `frame` (FrameFits) with its top-left at (`x`, `y`); the block must
  /// lie inside the frame.
  void BlendOnto(SDL_Surface* frame, int x, int y) const;
  /// The same, only inside `part` (block coordinates): pixels elsewhere are left as they are.
  void BlendOnto(SDL_Surface* frame, int x, int y, const SDL_Rect& part) const;
  void Clear();
  /// The part of the block its kept pixels lie in (empty when none).
  const SDL_Rect& Ink() const { return ink_; }
  /// Bytes the runs and their pixels hold.
  size_t Bytes() const {
    return runs_.capacity() * sizeof(Run) + pixels_.capacity() * sizeof(Uint32);
  }

 private:
  struct Run {
    Uint16 row, x, n;
    bool opaque;
  };
  std::vector<Run> runs_;
  std::vector<Uint32> pixels_;  // the runs' pixels, in run order
  SDL_Rect ink_{0, 0, 0, 0};
};

}  // namespace arena
