#pragma once
// The drawing calls the scene pass uses, all in output pixel coordinates (origin top left,
// y down, see Video::OutputSize). Stateless between calls: every call sets its own colour,
// blend and texture modulation, so call order is the only thing that matters.
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Sdl.h"
#include "platform/render/DrawList.h"

namespace arena {

class FontCache;

/// How a partially filled image (cooldowns, health bars) shows its fill.
enum class FillMode {
  Horizontal,  ///< from the left edge rightwards
  Vertical,    ///< from the bottom edge upwards
  Radial360,   ///< clockwise from 12 o'clock around the centre
};

enum class HAlign { Left, Centre, Right };
enum class VAlign { Top, Middle, Bottom };
/// Which point of the text box sits on the anchor point.
struct Align {
  HAlign h = HAlign::Left;
  VAlign v = VAlign::Top;
};

/// Where tiles of a texture's own size go: whole pixels from `origin` in steps of `tile`, the
/// last row and column cut at `end`. The floor's cached pattern (TilePattern) uses the same.
struct TileGrid {
  SDL_Point origin{0, 0}, end{0, 0}, tile{1, 1};
  static TileGrid For(SDL_FRect area, int tileW, int tileH);
};

/// Per-frame counters for benchmarks and the debug overlay.
struct DrawStats {
  int drawCalls = 0;  ///< SDL render calls issued (copies, fills, geometry)
  int vertices = 0;   ///< vertices sent through SDL_RenderGeometry
};

class Renderer2D {
 public:
  /// `fonts` may be null (DrawText then draws nothing); both must outlive this object.
  Renderer2D(SDL_Renderer* renderer, FontCache* fonts);

  /// Resets the stats; call once per frame after Video::BeginFrame.
  void BeginFrame();
  /// While `list` is set, draws are appended to it instead of issued (UiLayer replays them);
  /// null issues them again. The caller keeps the list alive while it is set.
  void RecordInto(DrawList* list) { record_ = list; }
  const DrawStats& Stats() const { return stats_; }
  /// Told, just before each draw goes onto the output (not recorded), where it may leave
  /// pixels: the floor's pattern must know before SDL runs the draw.
  void Watch(std::function<void(const SDL_Rect&)> watcher) { watcher_ = std::move(watcher); }
  /// The software renderer's frame surface (SoftBlitFits), or null: while set, unscaled
  /// blended copies of streaming ARGB textures onto it are drawn here (SoftCopy) after what
  /// SDL has queued, instead of by SDL. The picture is the same.
  void CopyOwn(SDL_Surface* frame) { frame_ = frame; }
  SDL_Renderer* Sdl() const { return renderer_; }

  /// Draws `tex` stretched into `dst`, rotated clockwise by `angleDeg` around its centre.
  void DrawTexture(SDL_Texture* tex, SDL_FRect dst, float angleDeg = 0, Color tint = Color::White(),
                   SDL_RendererFlip flip = SDL_FLIP_NONE);
  /// Draws the `src` part of `tex` into `dst` (a kept raster's slices: unscaled).
  void DrawTexturePart(SDL_Texture* tex, const SDL_Rect& src, SDL_FRect dst,
                       Color tint = Color::White());
  /// Covers `area` (top-left on whole pixels) with unscaled copies of the `tile` part of `tex`,
  /// cutting the last row and column at its edge: a sliced raster's band, as one command.
  void DrawTexturePartTiled(SDL_Texture* tex, const SDL_Rect& tile, SDL_FRect area,
                            Color tint = Color::White());
  /// Draws the part of `tex` that `fillAmount` (0..1) uncovers in the given mode.
  void DrawTextureFilled(SDL_Texture* tex, SDL_FRect dst, Color tint, float fillAmount,
                         FillMode mode);
  /// Draws `tex` repeated at `tileSize` from the top-left of `dst`, cutting the last row and
  /// column at the edge (floors, walls). Each tile is one draw call. Tiles of the texture's
  /// own size are placed by TileGrid.
  void DrawTextureTiled(SDL_Texture* tex, SDL_FRect dst, SDL_FPoint tileSize,
                        Color tint = Color::White());
  /// Draws one cached line (or '\n'-split lines) of text; returns the box of the plain text,
  /// empty when nothing was drawn. The box is snapped to whole pixels for crisp glyphs. With
  /// `outlinePx` > 0 a stroke of `outlineColor` is drawn around the glyphs, outside the box.
  SDL_FRect DrawText(std::string_view utf8, int pixelSize, SDL_FPoint anchor, Align align,
                     Color color, int outlinePx = 0, Color outlineColor = Color::Black());
  void FillRect(SDL_FRect r, Color c);
  /// Outline drawn inside `r`, `thickness` pixels wide.
  void DrawRect(SDL_FRect r, Color c, float thickness = 1);
  /// Solid disc; `segments` 0 picks enough for a smooth edge at this radius.
  void FillCircle(SDL_FPoint centre, float radius, Color c, int segments = 0);

  /// Box of text of this size laid out at `anchor`; what DrawText would cover.
  SDL_FRect TextBox(std::string_view utf8, int pixelSize, SDL_FPoint anchor, Align align);

 private:
  /// Issues (or records) one command.
  void Emit(const DrawCommand& c);
  /// Draws a copy onto frame_ here; false when it is not one SoftCopy repeats.
  bool CopyHere(const DrawCommand& c);
  /// Emits verts_ and indices_ as one geometry command.
  void Geometry(SDL_Texture* tex, SDL_Color mod, SDL_BlendMode blend);

  SDL_Renderer* renderer_;
  FontCache* fonts_;
  DrawStats stats_;
  std::vector<SDL_Vertex> verts_;  // reused every call: no allocation in a steady frame
  std::vector<int> indices_;
  DrawList* record_ = nullptr;
  DrawList direct_;  // holds the one command being issued when nothing records
  std::function<void(const SDL_Rect&)> watcher_;
  SDL_Surface* frame_ = nullptr;
};

}  // namespace arena
