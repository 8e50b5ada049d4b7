#pragma once
// Small builders the authored scene is written with: canvases, panels, labels,
// images and buttons laid out on the 1280 × 720 design canvas.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Resources.h"

namespace arena {

class GameObject;
class Scene;
class Text;
class Image;
class Button;
class Transform;

namespace kit {

/// Where a widget hangs in its parent: one of nine points, or stretched over it.
enum class Anchor {
  Center,
  Top,
  Bottom,
  Left,
  Right,
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight,
  Stretch
};

/// A string table key (assets/Locale): what a label shows in the language in use. Every
/// text a player reads is given this way; a plain string is for numbers and names.
struct Key {
  explicit Key(std::string k, std::vector<std::string> a = {})
      : name(std::move(k)), args(std::move(a)) {}
  std::string name;
  std::vector<std::string> args;  // put into the text's "{0}", "{1}", ...
};

GameObject& ScreenCanvas(Scene& scene, const std::string& name, int sortingOrder);
/// A canvas hanging in the arena; one canvas unit is a hundredth of a world unit.
GameObject& WorldCanvas(Scene& scene, const std::string& name, Transform* parent, Vec2 size);
GameObject& Rect(Scene& scene, const std::string& name, Transform* parent, Anchor anchor,
                 Vec2 position, Vec2 size);
Text& Label(Scene& scene, const std::string& name, Transform* parent, Anchor anchor, Vec2 position,
            Vec2 size, const std::string& text, int fontSize, Color color = Color::White());
Text& Label(Scene& scene, const std::string& name, Transform* parent, Anchor anchor, Vec2 position,
            Vec2 size, const Key& key, int fontSize, Color color = Color::White());
Image& Picture(Scene& scene, const std::string& name, Transform* parent, Anchor anchor,
               Vec2 position, Vec2 size, const Sprite* sprite, Color color = Color::White());
/// An image that takes taps, with an optional caption on it.
Button& MakeButton(Scene& scene, const std::string& name, Transform* parent, Anchor anchor,
                   Vec2 position, Vec2 size, const Sprite* sprite, const std::string& caption = "",
                   int fontSize = 30);
Button& MakeButton(Scene& scene, const std::string& name, Transform* parent, Anchor anchor,
                   Vec2 position, Vec2 size, const Sprite* sprite, const Key& caption,
                   int fontSize = 30);

}  // namespace kit
}  // namespace arena
