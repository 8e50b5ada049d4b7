#pragma once
// The screen canvases (HUD, menus, panels) as one cached layer. Each frame the painter
// records what the canvases would draw (Renderer2D::RecordInto); the layer compares that with
// the last frame's draws and redraws only the blocks where they differ, together with every
// draw that touches those blocks, so whatever changes on a widget (its text, fill, colour,
// sprite, pressed look, place, or anything the painter draws for it) redraws it, and nothing
// else is redrawn. The layer is then blended over the frame block by block from run-length
// coded copies (InkBlock): clear pixels cost nothing, opaque runs are copied and only the
// see-through ones blend. Used with the software renderer, whose frame is a surface.
//
// Draws land on a transparent render target, where SDL's blending leaves them premultiplied;
// each redrawn block is read back and turned into straight alpha, which the frame's blend
// expects. Draws are never clipped or moved (SDL's clipped and moved draws can differ by a
// pixel): each one touching a redrawn block is drawn whole at its place, so the block holds
// exactly what a redraw of the whole layer would put there, and reuse never shows a stale or
// different picture (ScenePainter's reuse switch and its test compare the two).
//
// Given the floor's pattern, a block that did not change is not blended again where the
// frame still shows it over the floor from the last frame (TilePattern::Holds): a still HUD
// over a still floor costs nothing.
#include <cstdint>
#include <vector>

#include "platform/core/Sdl.h"
#include "platform/render/DrawList.h"
#include "platform/render/InkBlock.h"
#include "platform/render/TilePattern.h"

namespace arena {

class UiLayer {
 public:
  /// Side of the squares the layer is redrawn and copied by, in output pixels.
  static constexpr int kBlock = 64;
  /// Drawn frames without a change after which the render target is let go (the blocks stay).
  static constexpr int kSteadyFrames = 30;

  /// Textures are made for `renderer`; destroy this before it.
  explicit UiLayer(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~UiLayer();
  UiLayer(const UiLayer&) = delete;
  UiLayer& operator=(const UiLayer&) = delete;

  /// Where this frame's canvas draws go; Present consumes them.
  DrawList& Recording() { return current_; }
  /// Brings the layer up to date with the recorded draws (all of it when `afresh`) and blends
  /// it over `frame`, the surface the renderer draws into. False when the draws were issued
  /// onto the frame instead: no frame surface (of a format InkBlock takes) or render target
  /// here, one draw covers most of the screen (a menu, a panel's shade), or a quarter of the
  /// screen or more changed in at least half of the last 16 frames (until at most one of 16
  /// did): there a layer would save nothing. `floor`, when given, is the pattern the frame's
  /// floor was laid by this frame: blocks are held on it, and kept where it still holds them.
  bool Present(SDL_Surface* frame, bool afresh, TilePattern* floor = nullptr);

  /// What the last Present did, for benchmarks and tests.
  struct Counts {
    int redrawn = 0;  ///< recorded draws issued into the layer
    int copies = 0;   ///< blocks blended onto the frame
    int kept = 0;     ///< blocks the frame still showed as they were
    int blocksRedrawn = 0;
  };
  const Counts& LastCounts() const { return counts_; }
  /// Where the draws the last Present issued onto the frame may have left pixels (its blocks
  /// are told to the floor's pattern instead).
  const std::vector<SDL_Rect>& Touched() const { return touched_; }
  /// Frees the layer (the renderer's textures are going, or memory is wanted back).
  void Drop();
  /// Bytes held: the render target and the blocks (as plain pixels: RLE ones hold less).
  size_t Bytes() const;

 private:
  void Ensure(int w, int h);
  void DropTarget();
  void IssueDirect(TilePattern* floor);
  bool CoversTheScreen(int w, int h) const;
  /// The blocks of a `w` x `h` output where this frame's draws differ from the last frame's.
  void Diff(int w, int h);
  void AddDirty(SDL_Rect r, int w, int h);
  void MergeDirty();
  bool Redraw();
  void Straighten(const SDL_Rect& strip);
  void FreeBlocks();

  SDL_Renderer* renderer_;
  SDL_Texture* layer_ = nullptr;  // the render target draws land on; made when needed
  int w_ = 0, h_ = 0, cols_ = 0, rows_ = 0;
  uint64_t texturesDestroyed_ = 0;
  int steadyFrames_ = 0;
  uint32_t recentChanges_ = 0;  // a bit a frame, newest lowest: did a quarter of it change
  bool busy_ = false;           // changing most frames: drawn directly for now
  bool failed_ = false;
  DrawList current_, last_;
  std::vector<SDL_Rect> dirty_;
  std::vector<SDL_Rect> touched_;
  std::vector<InkBlock> blocks_;  // row by row
  std::vector<bool> inked_;       // whether each block holds anything to blend
  std::vector<bool> recoded_;     // whether each block changed in this frame
  std::vector<Uint32> scratch_;   // one block row of the layer, read back
  std::vector<Uint32> straight_;  // one block of it in straight alpha
  Counts counts_;
};

}  // namespace arena
