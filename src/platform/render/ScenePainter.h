#pragma once
// Draws one frame of a scene: the main camera's background, the arena's sprites and
// particles by sort order, the world canvases (labels over fighters) by their canvas order,
// then the screen canvases (HUD, menus). Only objects shown in the hierarchy are drawn. The
// same painter draws into the window and into the off-screen Video, so a screenshot shows
// exactly what a player sees.
//
// Sizes: the camera and the UI count in the scene's screen pixels (SceneConfig); those are
// mapped onto the output's pixels, so a high-density window or a screenshot of another size
// still rasterises sprites and glyphs at the size they are drawn. A steady frame allocates
// nothing: sort lists are reused, and textures and glyphs come from the caches.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Sdl.h"
#include "platform/render/ExactRasterCache.h"
#include "platform/render/FontCache.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/TextureCache.h"
#include "platform/render/TilePattern.h"
#include "platform/render/TurnCache.h"
#include "platform/render/UiLayer.h"

namespace arena {

class Camera;
class Canvas;
class Image;
class ParticleSystem;
class Scene;
class SpriteRenderer;
class Text;
class Video;
struct Sprite;
struct UiNode;
struct PixelRect;

/// Where scene screen pixels (origin bottom-left for the camera, top-left for the UI) land in
/// output pixels (origin top-left, y down).
struct OutputMap {
  float sceneHeight = 720;
  /// Output pixels per scene pixel, along x and y.
  float sx = 1, sy = 1;
  float outWidth = 1280, outHeight = 720;

  static OutputMap For(const Scene& scene, SDL_Point output);
  /// A camera point (Camera::WorldToScreenPoint, y up) in output pixels.
  SDL_FPoint FromCamera(Vec3 cameraPx) const {
    return {cameraPx.x * sx, (sceneHeight - cameraPx.y) * sy};
  }
  SDL_FRect FromUi(const PixelRect& r) const;
  /// Whether a box centred at `c` with half extent `r` can touch the output at all.
  bool Visible(SDL_FPoint c, float r) const {
    return c.x + r >= 0 && c.y + r >= 0 && c.x - r <= outWidth && c.y - r <= outHeight;
  }
};

/// How a label's text is drawn: rasterised at `px`, scaled by `scale`, `w` × `h` output pixels.
struct LabelFit {
  int px = 0;
  float scale = 1.f;
  float w = 0.f, h = 0.f;
  SDL_Texture* texture = nullptr;
  /// At scale 1 the texture holds only the text's inked rows: TextTexture::Part places it.
  TextTexture text;
};
/// The label at its font size (`pixelsPerUnit` output pixels a unit), or, when it shrinks to
/// fit, smaller until it is no wider than `boxWidth`. No texture for empty or unreadable text.
/// Given `lines` (a wrapping label's, from WrapLabel), those are drawn instead of its text.
/// With `measureScaled` a size drawn scaled is only measured (no texture): the painter draws
/// it resampled (FontCache::RenderResampled).
LabelFit FitLabel(FontCache& fonts, const Text& text, float boxWidth, float pixelsPerUnit,
                  const std::string* lines = nullptr, bool measureScaled = false);
/// A wrapping label's text broken into the lines of its `boxWidth` × `boxHeight` output
/// pixels, cut with an ellipsis past the last line that fits.
std::string WrapLabel(FontCache& fonts, const Text& text, float boxWidth, float boxHeight,
                      float pixelsPerUnit);

class ScenePainter {
 public:
  /// Pressed buttons shrink to this size around their centre, and their face darkens.
  static constexpr float kPressedScale = 0.95f;
  static constexpr float kPressedShade = 0.8f;
  /// The focus ring: a bright outline this many design units outside the widget, drawn over
  /// it so that keys and pads show where they act on any background.
  static constexpr float kFocusRingGap = 5.f;
  static constexpr float kFocusRingWidth = 4.f;
  static constexpr Color kFocusRingColor{1.f, 0.92f, 0.2f, 1.f};

  /// Draws into `video`, which must outlive the painter; opens the glyph and texture caches.
  explicit ScenePainter(Video& video);
  ~ScenePainter();
  ScenePainter(const ScenePainter&) = delete;
  ScenePainter& operator=(const ScenePainter&) = delete;

  /// Clears to the camera's background and draws every shown thing of the scene. The caller
  /// then presents (Video::EndFrame) or saves (Video::SavePng) the frame.
  void Paint(Scene& scene);

  /// The last frame's draws: SDL calls issued onto the frame and into the cached layers.
  DrawStats Stats() const;
  /// With reuse on (the default) the floor is copied from its cached pattern and, on the
  /// software renderer, the screen canvases from their cached layer, redrawn only where
  /// something changed. Off draws everything afresh each frame: the same picture, which
  /// the tests compare pixel for pixel.
  void SetReuse(bool reuse) { reuse_ = reuse; }
  /// What the canvas layer did in the last frame.
  const UiLayer::Counts& LayerCounts() const { return layer_.LastCounts(); }
  TextureCache& Textures() { return textures_; }
  ExactRasterCache& ExactRasters() { return exact_; }
  FontCache& Fonts() { return fonts_; }
  const TextureCache& Flashes() const { return whites_; }
  const UiLayer& Layer() const { return layer_; }
  const TilePattern& FloorPattern() const { return pattern_; }

 private:
  /// One thing of the arena to draw, sorted by sorting order and then creation order.
  struct WorldItem {
    int order;
    uint64_t object;
    uint32_t sub;
    const SpriteRenderer* sprite;
    const ParticleSystem* particles;
  };

  // The arena (ScenePainter.cpp).
  void CollectWorld(Scene& scene);
  void DrawSprite(const Camera& camera, const SpriteRenderer& r);
  void DrawTiled(const Sprite& sprite, SDL_FRect dst, SDL_FPoint tile, Color tint);
  void DrawParticles(const Camera& camera, const ParticleSystem& p);

  // The canvases (ScenePainterUi.cpp).
  void DrawCanvases(Scene& scene);
  void DrawImage(const Image& image, SDL_FRect dst, bool pressedFace);
  /// Draws the text in its box; returns where the glyphs went (zero wide at the alignment
  /// point for empty text), for the input field's caret.
  SDL_FRect DrawLabel(const Text& text, SDL_FRect box, float pixelsPerUnit);
  /// Draws a resampled text unscaled where its scaled `box` would put it; false (nothing
  /// drawn) where that would not give the scaled draw's pixels.
  bool DrawResampled(const TextTexture& t, SDL_FRect box, Color tint);
  bool ResampledFits(SDL_FRect box, Color tint) const;
  /// A wrapping label's lines for its box, laid out again only when the text, its size or
  /// the box changes.
  const std::string& WrappedText(const Text& text, SDL_FRect box, float pixelsPerUnit);
  /// Output pixels per unit of the node's own rectangle (its font sizes count in these).
  float NodePixelsPerUnit(const Scene& scene, const UiNode& node) const;
  /// Applies the pressed look of any held button above (or at) the node.
  SDL_FRect PressedLook(const UiNode& node, SDL_FRect r, float* scale) const;

  /// What to draw a sprite into `dst` with: its exact raster when there is one (`dst` then
  /// snaps to that raster's pixels, so the blit does not scale), else its size bucket. With
  /// `slices` a big panel's raster may come sliced (DrawPick draws it unturned).
  struct Pick {
    SDL_Texture* texture = nullptr;
    SDL_FRect dst;
    bool opaque = false;
    const RasterSlices* slices = nullptr;
  };
  /// `screen`: for a screen image (`slices`: one drawn whole, which may come sliced).
  Pick PickTexture(const Sprite& sprite, SDL_FRect dst, bool slices = false, bool screen = false);
  /// Draws a pick; an opaque one that is neither turned nor faded skips blending. A turned
  /// one that was drawn at the same turn the frame before comes from the turn cache.
  void DrawPick(const Pick& p, float angleDeg, Color tint, SDL_RendererFlip flip = SDL_FLIP_NONE);
  const SpriteTexture& TextureFor(const Sprite& sprite, float drawPixelWidth);
  SDL_Texture* White();
  /// The frame is cleared just before the first draw, unless the floor covers it all first.
  void SettleClear();

  Video& video_;
  TextureCache textures_;
  TextureCache whites_;  // the same pictures as white shapes, for flashes
  ExactRasterCache exact_;
  FontCache fonts_;
  struct WrapMemo {
    std::string text, lines;
    float size = 0, width = 0, height = 0;
  };
  std::unordered_map<const Text*, WrapMemo> wraps_;
  /// The scale each label was last drawn at: one whose scale moves (a growing number, a
  /// zoom) is drawn scaled as it comes, not resampled anew every frame.
  std::unordered_map<const Text*, float> labelScales_;
  Renderer2D renderer_;
  TilePattern pattern_;
  TurnCache turns_;  // software renderer only: SDL turns a sprite afresh on every draw
  UiLayer layer_;
  bool layered_ = false;  // canvases through layer_: the software renderer, where blits cost
  bool reuse_ = true;
  bool clearPending_ = false;
  Color clearColour_;
  OutputMap map_;
  SDL_Texture* white_ = nullptr;  // a white pixel: images without a sprite draw their colour
  std::vector<WorldItem> world_;
  std::vector<const UiNode*> pressedButtons_;
};

}  // namespace arena
