#pragma once
// A picture with its own alpha copied onto the software renderer's xRGB frame, done here eight
// pixels at a time instead of by SDL: to the bit what SDL 2's software renderer gives for the
// same copy (its MMX per-pixel alpha blend for an unscaled untinted picture, its generic
// modulate-and-blend otherwise; its place truncated toward zero and clipped to the frame, or
// stretched nearest inside it), so a frame looks the same whoever draws it. The sprites,
// shadows, food and labels of the arena were a fifth of a window frame's cost in those blitters.
#include "platform/core/Sdl.h"

namespace arena {

/// Whether SoftCopy can draw onto `frame` here: 32-bit xRGB, on x86-64 (where SDL picks the
/// blitters it repeats).
bool SoftBlitFits(const SDL_Surface* frame);

/// Draws the part `src` of straight-alpha ARGB8888 `pixels` (rows `pitch` bytes apart, `src`
/// inside them) into `dst` on `frame` as SDL_RenderCopyF with blend mode BLEND, nearest
/// scaling and modulation `mod` would there. False (nothing drawn) for a stretch the frame's
/// edge cuts: SDL makes a picture of its own for those.
bool SoftCopy(SDL_Surface* frame, const void* pixels, int pitch, const SDL_Rect& src, SDL_FRect dst,
              SDL_Color mod);

/// Draws the whole `w` x `h` `pixels` into `dst` turned clockwise by `angleDeg` about its
/// centre and flipped by `flip`, as SDL_RenderCopyExF with blend mode BLEND, nearest scaling
/// and modulation `mod` would on `frame`. False (nothing drawn) for a turned copy that also
/// scales: SDL scales it first into a picture of its own.
bool SoftTurn(SDL_Surface* frame, const void* pixels, int pitch, int w, int h, SDL_FRect dst,
              double angleDeg, SDL_RendererFlip flip, SDL_Color mod);

/// A texture of `s` for `renderer`; on the software renderer, of an ARGB8888 surface, one
/// whose pixels SDL_LockTexture hands back (streaming), so SoftCopy can draw it.
SDL_Texture* SoftBlitTexture(SDL_Renderer* renderer, SDL_Surface* s);

}  // namespace arena
