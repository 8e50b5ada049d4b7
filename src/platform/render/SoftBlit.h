#pragma once
// A picture with its own alpha copied unscaled onto the software renderer's xRGB frame, done
// here eight pixels at a time instead of by SDL: to the bit what SDL 2's software renderer
// gives for the same copy (its MMX per-pixel alpha blend for an untinted picture, its generic
// modulate-and-blend for a tinted or faded one, its place truncated toward zero and clipped
// to the frame), so a frame looks the same whoever draws it. The sprites, shadows and food
// of the arena were a fifth of a window frame's cost in those two blitters.
#include <SDL2/SDL.h>

namespace arena {

/// Whether SoftCopy can draw onto `frame` here: 32-bit xRGB, on x86-64 (where SDL picks the
/// blitters it repeats).
bool SoftBlitFits(const SDL_Surface* frame);

/// Draws the `w` x `h` straight-alpha ARGB8888 `pixels` (rows `pitch` bytes apart) into `dst`
/// on `frame` as SDL_RenderCopyF with blend mode BLEND and modulation `mod` would there. False
/// (nothing drawn) when SDL would scale it: the size SDL copies to is not the picture's.
bool SoftCopy(SDL_Surface* frame, const void* pixels, int pitch, int w, int h, SDL_FRect dst,
              SDL_Color mod);

}  // namespace arena
