#pragma once
// Turned sprites kept from frame to frame, for the software renderer. SDL turns a sprite by
// building a rotated copy of it on every draw (allocations and a per-pixel transform), though
// a fighter standing or walking straight is drawn at the same angle frame after frame. A turn
// asked for in two frames running is made once into a texture of its own, exactly the copy
// SDL would build, and is then drawn from there as a plain copy at the place SDL would put
// it: the same pixels, blended the same way. Turns not drawn in the last frame are let go.
#include <cstdint>
#include <vector>

#include "platform/core/Sdl.h"

namespace arena {

class TurnCache {
 public:
  static constexpr size_t kMaxTurns = 64;

  /// A turn ready to draw: `texture` (blend mode up to the caller) copied unscaled to `at`.
  struct Turn {
    SDL_Texture* texture = nullptr;
    SDL_FRect at{};
  };

  /// Textures are made for `renderer` (a software one); destroy the cache before it.
  explicit TurnCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TurnCache();
  TurnCache(const TurnCache&) = delete;
  TurnCache& operator=(const TurnCache&) = delete;

  /// Call once per drawn frame: lets go of the turns the last frame did not draw.
  void BeginFrame();
  /// What SDL_RenderCopyExF(`texture`, whole, `dst`, `angleDeg`, centre, `flip`) would draw,
  /// as a turn drawn unturned; null when it is not kept (not yet, or not a kind kept here),
  /// and the caller draws it turned as usual.
  const Turn* Get(SDL_Texture* texture, SDL_FRect dst, float angleDeg, SDL_RendererFlip flip);
  /// Frees every turn (the renderer's textures are going).
  void Drop();
  size_t Size() const { return turns_.size(); }

  /// Where SDL's software renderer puts the rotated copy of a `w` x `h` draw turned by
  /// `angleDeg` about `centre`, relative to the draw's top-left, and its size.
  static SDL_Rect TurnedBox(int w, int h, double angleDeg, SDL_FPoint centre);

 private:
  struct Key {
    SDL_Texture* texture;
    int w, h;
    float cx, cy;
    float angle;
    int flip;
    bool operator==(const Key&) const = default;
  };
  struct Entry {
    Key key;
    SDL_Texture* turned;
    SDL_Rect box;
    int64_t lastFrame;
  };
  SDL_Texture* Make(const Key& k, const SDL_Rect& box);

  SDL_Renderer* renderer_;
  int64_t frame_ = 0;
  uint64_t texturesDestroyed_ = 0;
  std::vector<Entry> turns_;
  std::vector<Key> asked_, askedBefore_;  // turns asked for but not kept: this frame, the last
  Turn out_;
};

}  // namespace arena
