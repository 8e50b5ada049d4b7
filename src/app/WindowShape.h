#pragma once
// Where the desktop window opens and how big: it fits the display it opens on, whatever that
// display is (a small laptop panel, a screen held upright, a virtual one), so no edge of the
// game is ever cut off by the screen's edge.
#include "platform/core/Sdl.h"

namespace arena {

struct WindowShape {
  SDL_Rect rect{};
  /// The smallest size the player may drag the window to; never more than the window itself.
  SDL_Point minimum{};
};

/// The design's smallest window (every widget still fits its canvas).
constexpr SDL_Point kDesignMinimumWindow{640, 360};
/// A first window is no bigger than this unless the display is bigger than kRoomyDisplay.
constexpr SDL_Point kPlainWindow{1280, 720};
constexpr SDL_Point kRoomyDisplay{1600, 900};
/// Past this a remembered size is a damaged value, not a window someone had.
constexpr int kMaxPlausibleSide = 16384;
/// A first window takes at most this share of the display's usable area.
constexpr float kFirstWindowShare = 0.9f;

/// The window for a display with these bounds and usable bounds (without its panels and
/// docks). A remembered size (0 x 0 for none) is kept, clamped into the usable area; without
/// one the window is the largest 16:9 size in 90 % of it. Either way centred in it.
WindowShape FitWindow(const SDL_Rect& bounds, const SDL_Rect& usable, SDL_Point saved);

}  // namespace arena
