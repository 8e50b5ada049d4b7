#pragma once
// SVG sprites rasterised at exactly the pixel width they are drawn, for the arena's steady
// sprites. On the software renderer a blit that scales costs about three times a plain one
// and a scaled rotation about four, so a sprite drawn at its raster size is the cheap case;
// TextureCache's size buckets stay the fallback for anything whose size is changing.
//
// The sizes of a picture's first frame are rasterised at once. Other sizes are rasterised only
// once asked for in two frames running (a zooming camera or a growing effect never settles,
// and would otherwise rasterise every in-between size), and at most kMadePerFrame a frame, so
// a new match spreads its rasters out.
// Textures are kept least recently used first out, so memory stays bounded; large ones that
// no frame asked for in kUnusedFrames drawn frames (the menu's vignette during a match, a
// closed panel) are let go sooner.
#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Sdl.h"
#include "platform/render/SlicedRaster.h"

namespace arena {

struct ExactRaster {
  SDL_Texture* texture = nullptr;
  /// The size it is drawn at.
  int width = 0, height = 0;
  /// Every pixel fully opaque (floors, walls): drawn without blending when untinted.
  bool opaque = false;
  /// The texture holds only a tile of the picture's repeating middle (DrawSliced draws it).
  bool sliced = false;
  RasterSlices slices;
  /// Bytes the texture holds (4 a pixel).
  size_t Bytes() const;
};

class ExactRasterCache {
 public:
  static constexpr int kMadePerFrame = 4;
  static constexpr int kMaxSide = 2048;
  /// A size whose bucket raster is not held either is made at once, but for one picture at
  /// most once in this many frames: a size that changes every frame stays on the buckets.
  static constexpr int kAtOnceGap = 16;
  /// Sizes of one picture screen images may have made at once in the same frame; small ones
  /// (under kSmallBytes: a card's bar fills, each as long as its value) do not count.
  static constexpr int kAtOncePerFrame = 4;
  static constexpr size_t kSmallBytes = 16 * 1024;
  /// Soft pictures (see SvgRasterScale) cost a share of their size, so full-screen ones (the
  /// menu's vignette, on any display) get exact rasters too: drawn unscaled, they blit cheaply.
  static constexpr int kMaxSoftSide = 8192;
  static constexpr size_t kLargeBytes = 256 * 1024;
  static constexpr int kUnusedFrames = 120;
  /// For callers that draw slices: rasters of at least kTrimBytes keep only their box of ink
  /// and a tile of any repeating middle (a pill's, a bar's), drawn in at most 8 copies a side; from
  /// kSliceBytes on in 16 (panels: a 1200 x 600 frame holds about 0.15 MB instead of 2.9),
  /// and in 64 from kManyTiles bytes (one big frame; smaller ones, such as the shop's cards,
  /// show several at a time). A band's copies are one draw command.
  static constexpr size_t kTrimBytes = 4 * 1024;
  static constexpr size_t kSliceBytes = 256 * 1024;
  static constexpr size_t kManyTiles = 2 * 1024 * 1024;

  /// Textures are made for `renderer`; destroy the cache before it.
  explicit ExactRasterCache(SDL_Renderer* renderer, size_t maxTextures = 384);
  ~ExactRasterCache();
  ExactRasterCache(const ExactRasterCache&) = delete;
  ExactRasterCache& operator=(const ExactRasterCache&) = delete;

  /// Call once per drawn frame: ages the two-frame rule and resets the per-frame budget.
  void BeginFrame();
  /// The SVG at `path` rasterised to `width` x `height` pixels (squeezed once if that is not
  /// its own shape), or null when it is not made (yet, or ever: not an SVG, unreadable, too
  /// big); the caller then draws a bucket texture scaled. `noBucket` says the caller holds no
  /// bucket raster for this size, so one would be made for it now. With `slices` the caller
  /// draws a sliced raster (ExactRaster::sliced) with DrawSliced; without, it never gets one.
  /// `screen` says the caller is a screen image (as every caller taking slices is): a panel
  /// shows its pictures at several sizes in the frame it opens.
  const ExactRaster* Get(std::string_view path, int width, int height, bool noBucket = false,
                         bool slices = false, bool screen = false);

  size_t Size() const { return lru_.size(); }
  /// Bytes the rasters hold (4 a pixel).
  size_t Bytes() const;
  /// Rasters made so far; tests use it to prove a steady frame makes none.
  size_t MadeCount() const { return made_; }

 private:
  struct KeyView {
    std::string_view path;
    int width, height;
    bool slices;
    bool operator==(const KeyView&) const = default;
  };
  struct KeyHash {
    size_t operator()(const KeyView& k) const {
      return std::hash<std::string_view>{}(k.path) ^
             (static_cast<size_t>(k.width * 4099 + k.height * 2 + k.slices) * 0x9E3779B9u);
    }
  };
  struct Entry {
    std::string path;
    int width, height;
    bool slices;
    ExactRaster raster;
    int64_t used = 0;  // the frame it was last asked for
    KeyView Key() const { return {path, width, height, slices}; }
  };
  /// A size asked for but not made: the frame it was last asked for.
  struct Miss {
    std::string path;
    int width, height;
    bool slices;
    int64_t frame;
    KeyView Key() const { return {path, width, height, slices}; }
  };

  ExactRaster Rasterise(const std::string& path, int width, int height, bool slices);
  void DropUnused();
  /// Lets go of the large sizes of pictures made anew this frame that this frame did not ask for.
  void DropReplaced();
  struct Svg {
    std::string text;  // empty when unreadable
    float rasterScale = 1;
    int64_t shownSince = -1;           // the frame a size of it was first asked for
    int64_t madeAtOnce = -kAtOnceGap;  // the last frame a size of it was made at once
    int madeTogether = 0;              // how many sizes were made at once in that frame
  };
  /// The picture as an ARGB8888 surface of exactly that size, or null.
  static SDL_Surface* Load(const Svg& svg, int width, int height);
  Svg& SvgFile(std::string_view path);

  SDL_Renderer* renderer_;
  bool smooth_ = true;  // linear filtering; off on the software renderer
  size_t maxTextures_;
  int64_t frame_ = 0;
  int madeThisFrame_ = 0;
  size_t made_ = 0;
  std::list<Entry> lru_;  // front: most recently used; the index's keys view into these
  std::unordered_map<KeyView, std::list<Entry>::iterator, KeyHash> index_;
  std::list<Miss> misses_;
  std::vector<std::string> replaced_;  // pictures a large size was made of this frame
  std::unordered_map<KeyView, std::list<Miss>::iterator, KeyHash> missIndex_;
  struct PathHash {
    using is_transparent = void;
    size_t operator()(std::string_view p) const { return std::hash<std::string_view>{}(p); }
  };
  std::unordered_map<std::string, Svg, PathHash, std::equal_to<>> svgs_;  // read once per file
};

}  // namespace arena
