#pragma once
#include "platform/core/Component.h"
#include "platform/core/Resources.h"

namespace arena {

/// Draws a sprite in the arena at its object's position, rotation and scale.
class SpriteRenderer : public Component {
  ARENA_COMPONENT(SpriteRenderer)
 public:
  const Sprite* sprite = nullptr;
  Color color = Color::White();
  /// Higher draws on top.
  int sortingOrder = 0;
  /// World size override; zero takes the sprite's own size (100 px per unit).
  Vec2 size;
  /// Repeats the sprite to fill `size` (floors, walls) instead of stretching it.
  bool tiled = false;
  /// 0..1: how strongly the sprite's shape is drawn over in plain white (a hit's flash).
  float flash = 0.f;
};

}  // namespace arena
