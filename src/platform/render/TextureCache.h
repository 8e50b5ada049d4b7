#pragma once
// Sprites from image files, loaded once and kept. SVGs are rasterised at about the size
// they are drawn (rounded up to a size bucket) so they stay crisp without a texture per
// pixel width; PNGs are loaded once at their own size. A missing or broken file gives a
// magenta placeholder and one log line for that file, never one per frame. Large textures
// that frames stop asking for (a panel's bucket once its exact raster is made, a closed
// panel) are let go: they are made again if asked for again.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/Math.h"
#include "platform/core/Sdl.h"

namespace arena {

/// One loaded picture; the texture belongs to the cache.
struct SpriteTexture {
  SDL_Texture* texture = nullptr;
  int textureWidth = 0, textureHeight = 0;
  /// The file's own size: SVG width/height in SVG px, or PNG pixels. The game maps
  /// 100 SVG px to 1 world unit; that scale is the caller's business.
  Vec2 nativeSize;
  /// True when the file was missing or broken and the magenta stand-in is shown.
  bool placeholder = false;
};

/// Size of an SVG from its root element: width/height (px, pt, mm, cm, in, pc), else the
/// viewBox. Zero size when the text has no usable root; exposed for tests and tools.
Vec2 SvgNativeSize(std::string_view svgText);

/// How finely a picture needs rasterising, from its root's `data-raster-scale` (0.125..1,
/// default 1). Soft pictures (a vignette: gradients and blurred shapes) may say 0.5: they are
/// rasterised at that share of the drawn resolution and smoothed up, which looks the same and
/// costs a quarter (a full-screen gradient takes SDL_image tens of milliseconds).
float SvgRasterScale(std::string_view svgText);

/// The raster width a wanted pixel width is rounded up to: 16, 24, 32, 48, 64, 96, ...
/// (powers of two and the halfway steps), capped at kMaxRasterWidth.
int RasterBucket(int wantedPixelWidth);

class TextureCache {
 public:
  static constexpr int kMaxRasterWidth = 2048;
  /// Textures of at least this many bytes are let go after kUnusedFrames drawn frames unused
  /// (10 s at 60 fps: buckets now serve what changes size, such as a skill's growing ring,
  /// which comes back every few seconds and should not be rasterised anew each time).
  static constexpr size_t kLargeBytes = 256 * 1024;
  static constexpr int kUnusedFrames = 600;

  /// Textures are made for `renderer`; destroy the cache before the renderer. A silhouette
  /// cache keeps each picture's shape in plain white (a struck fighter's flash).
  explicit TextureCache(SDL_Renderer* renderer, bool silhouettes = false);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// The sprite for `path` fit to be drawn `drawPixelWidth` wide (0 = native size). Cached:
  /// after the first call for a (path, bucket) this neither allocates nor touches files.
  const SpriteTexture& Get(std::string_view path, int drawPixelWidth = 0);
  /// Whether Get(path, drawPixelWidth) has its texture at hand (makes nothing).
  bool Holds(std::string_view path, int drawPixelWidth) const;
  /// The file's native size without caring about raster size (loads at native size once).
  Vec2 NativeSize(std::string_view path) { return Get(path, 0).nativeSize; }

  /// Call once per drawn frame: counts frames for letting unused large textures go.
  void BeginFrame();

  /// Number of textures held, including placeholders; for tests and the debug overlay.
  size_t Size() const { return sprites_.size(); }
  /// Bytes the textures hold (4 a pixel), and how many there are.
  size_t Bytes(size_t* count = nullptr) const;
  /// Drops every texture, e.g. after the renderer lost its device textures.
  void Clear();

 private:
  struct Key {
    std::string path;
    int bucket;
  };
  struct KeyView {
    std::string_view path;
    int bucket;
  };
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(const KeyView& k) const {
      return std::hash<std::string_view>{}(k.path) ^ (static_cast<size_t>(k.bucket) * 0x9E3779B9u);
    }
    size_t operator()(const Key& k) const { return (*this)(KeyView{k.path, k.bucket}); }
  };
  struct KeyEq {
    using is_transparent = void;
    static KeyView V(const Key& k) { return {k.path, k.bucket}; }
    static KeyView V(const KeyView& k) { return k; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return V(a).bucket == V(b).bucket && V(a).path == V(b).path;
    }
  };

  SpriteTexture Load(const std::string& path, int bucket);
  SpriteTexture Placeholder(const std::string& path, const std::string& reason);
  SDL_Texture* PlaceholderTexture();

  SDL_Renderer* renderer_;
  bool silhouettes_ = false;
  struct Held {
    SpriteTexture sprite;
    int64_t used = 0;  // the frame it was last asked for
  };
  std::unordered_map<Key, Held, KeyHash, KeyEq> sprites_;
  int64_t frame_ = 0;
  std::unordered_set<std::string> reported_;  // files already logged as bad
  SDL_Texture* placeholder_ = nullptr;        // shared by every bad file
};

}  // namespace arena
