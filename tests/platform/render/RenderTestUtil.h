#pragma once
// Helpers shared by the render tests: a temp folder, file writing and pixel probes that
// compare by property (a colour is present, a region is non-empty), never byte for byte.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Sdl.h"

namespace arena::test {

/// A fresh folder under the system temp dir, removed when the object dies.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    std::random_device rd;
    path = std::filesystem::temp_directory_path() / ("arena_render_" + std::to_string(rd()));
    std::filesystem::create_directories(path);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string File(const std::string& name, const std::string& contents) const {
    std::string p = (path / name).string();
    std::ofstream(p, std::ios::binary) << contents;
    return p;
  }
  std::string Path(const std::string& name) const { return (path / name).string(); }
};

/// An RGBA copy of a picture, indexable by pixel.
struct Pixels {
  int w = 0, h = 0;
  std::vector<Uint8> rgba;
  SDL_Color At(int x, int y) const {
    const Uint8* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  /// True when the pixel is within `tol` of `c` on every colour channel.
  bool Near(int x, int y, SDL_Color c, int tol = 40) const {
    SDL_Color p = At(x, y);
    return std::abs(p.r - c.r) <= tol && std::abs(p.g - c.g) <= tol && std::abs(p.b - c.b) <= tol;
  }
  /// Pixels in the box that differ from `bg` by more than `tol` on some channel.
  int CountDiffering(SDL_Rect box, SDL_Color bg, int tol = 60) const {
    int n = 0;
    for (int y = std::max(0, box.y); y < std::min(h, box.y + box.h); ++y)
      for (int x = std::max(0, box.x); x < std::min(w, box.x + box.w); ++x)
        if (!Near(x, y, bg, tol)) ++n;
    return n;
  }
};

inline Pixels ReadBack(SDL_Renderer* r) {
  Pixels px;
  SDL_GetRendererOutputSize(r, &px.w, &px.h);
  px.rgba.resize(static_cast<size_t>(px.w) * px.h * 4);
  SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, px.rgba.data(), px.w * 4);
  return px;
}

inline Pixels FromSurface(SDL_Surface* s) {
  Pixels px;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  px.w = c->w;
  px.h = c->h;
  px.rgba.resize(static_cast<size_t>(px.w) * px.h * 4);
  for (int y = 0; y < c->h; ++y)
    std::memcpy(&px.rgba[static_cast<size_t>(y) * px.w * 4],
                static_cast<Uint8*>(c->pixels) + y * c->pitch, static_cast<size_t>(px.w) * 4);
  SDL_FreeSurface(c);
  return px;
}

/// A solid white texture: drawn with a tint it shows exactly the tint.
inline SDL_Texture* WhiteTexture(SDL_Renderer* r, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_FreeSurface(s);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

}  // namespace arena::test
