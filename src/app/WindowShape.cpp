#include "app/WindowShape.h"

#include <algorithm>

namespace arena {
namespace {

SDL_Point FirstSize(const SDL_Rect& bounds, const SDL_Rect& usable) {
  int w = static_cast<int>(static_cast<float>(usable.w) * kFirstWindowShare);
  int h = static_cast<int>(static_cast<float>(usable.h) * kFirstWindowShare);
  // The largest 16:9 that fits both ways.
  if (w * 9 > h * 16)
    w = h * 16 / 9;
  else
    h = w * 9 / 16;
  if (bounds.w <= kRoomyDisplay.x || bounds.h <= kRoomyDisplay.y) {
    w = std::min(w, kPlainWindow.x);
    h = std::min(h, kPlainWindow.y);
  }
  return {std::max(w, 1), std::max(h, 1)};
}

}  // namespace

WindowShape FitWindow(const SDL_Rect& bounds, const SDL_Rect& usable, SDL_Point saved) {
  // A display that reports no usable area (some virtual ones) is all usable.
  SDL_Rect area = usable.w > 0 && usable.h > 0 ? usable : bounds;
  if (area.w <= 0 || area.h <= 0) area = {0, 0, kPlainWindow.x, kPlainWindow.y};
  const SDL_Point first = FirstSize(bounds.w > 0 ? bounds : area, area);
  WindowShape s;
  // The minimum never exceeds what a first window on this display gets, so it never pushes
  // the window past the screen's edge.
  s.minimum = {std::min(kDesignMinimumWindow.x, first.x),
               std::min(kDesignMinimumWindow.y, first.y)};
  SDL_Point size = first;
  if (saved.x > 0 && saved.y > 0 && saved.x <= kMaxPlausibleSide && saved.y <= kMaxPlausibleSide)
    size = {std::clamp(saved.x, s.minimum.x, std::max(s.minimum.x, area.w)),
            std::clamp(saved.y, s.minimum.y, std::max(s.minimum.y, area.h))};
  s.rect = {area.x + (area.w - size.x) / 2, area.y + (area.h - size.y) / 2, size.x, size.y};
  return s;
}

}  // namespace arena
