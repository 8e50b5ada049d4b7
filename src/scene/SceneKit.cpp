/*
 * Builds the UI objects of the scene, each call creating an object with its components and
 * returning a reference for the caller to adjust further. Rect does the placing for every widget:
 * Label and Picture call it and add their component, and MakeButton builds on Picture. The
 * overloads that take a Key reuse the plain-string ones with an empty string and then attach the
 * key. The two canvas builders create their objects directly, since they need no anchor.
 */
#include "scene/SceneKit.h"

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace arena::kit {
namespace {

// A point anchor uses the same value for both corners, with y growing upwards: TopRight is {1, 1},
// so an offset such as {-115, -161} moves left and down into the parent.
void SetAnchor(RectTransform& r, Anchor a) {
  Vec2 p{0.5f, 0.5f};
  switch (a) {
    case Anchor::Center:
      break;
    case Anchor::Top:
      p = {0.5f, 1};
      break;
    case Anchor::Bottom:
      p = {0.5f, 0};
      break;
    case Anchor::Left:
      p = {0, 0.5f};
      break;
    case Anchor::Right:
      p = {1, 0.5f};
      break;
    case Anchor::TopLeft:
      p = {0, 1};
      break;
    case Anchor::TopRight:
      p = {1, 1};
      break;
    case Anchor::BottomLeft:
      p = {0, 0};
      break;
    case Anchor::BottomRight:
      p = {1, 0};
      break;
    case Anchor::Stretch:
      // Stretch needs two different corners, so it sets them itself and returns before the shared
      // call that would collapse them to one point.
      r.SetAnchorMin({0, 0});
      r.SetAnchorMax({1, 1});
      return;
  }
  r.SetAnchors(p, p);
}

}  // namespace

GameObject& ScreenCanvas(Scene& scene, const std::string& name, int sortingOrder) {
  GameObject& o = scene.CreateObject(name);
  o.AddComponent<RectTransform>();
  auto& c = o.AddComponent<Canvas>();
  c.renderMode = Canvas::Mode::Screen;
  c.sortingOrder = sortingOrder;
  return o;
}

// The size is in canvas units: with the 0.01 scale below, 200 × 50 becomes 2 × 0.5 in the parent's
// space.
GameObject& WorldCanvas(Scene& scene, const std::string& name, Transform* parent, Vec2 size) {
  GameObject& o = scene.CreateObject(name, parent);
  o.AddComponent<RectTransform>().SetSizeDelta(size);
  o.AddComponent<Canvas>().renderMode = Canvas::Mode::World;
  o.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
  return o;
}

GameObject& Rect(Scene& scene, const std::string& name, Transform* parent, Anchor anchor,
                 Vec2 position, Vec2 size) {
  GameObject& o = scene.CreateObject(name, parent);
  auto& r = o.AddComponent<RectTransform>();
  SetAnchor(r, anchor);
  r.SetAnchoredPosition(position);
  // For a point anchor this is the widget's size; for Stretch it is added to the parent's size, so
  // {0, 0} covers the parent and {-6, -6} is 6 smaller each way.
  r.SetSizeDelta(anchor == Anchor::Stretch ? Vec2{0, 0} + size : size);
  return o;
}

Text& Label(Scene& scene, const std::string& name, Transform* parent, Anchor anchor, Vec2 position,
            Vec2 size, const std::string& text, int fontSize, Color color) {
  GameObject& o = Rect(scene, name, parent, anchor, position, size);
  auto& t = o.AddComponent<Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.color = color;
  return t;
}

Text& Label(Scene& scene, const std::string& name, Transform* parent, Anchor anchor, Vec2 position,
            Vec2 size, const Key& key, int fontSize, Color color) {
  // The explicit std::string selects the other overload. Key's constructor is explicit, so plain
  // text never turns into a key by accident.
  Text& t = Label(scene, name, parent, anchor, position, size, std::string(), fontSize, color);
  t.SetKey(key.name, key.args);
  return t;
}

Image& Picture(Scene& scene, const std::string& name, Transform* parent, Anchor anchor,
               Vec2 position, Vec2 size, const Sprite* sprite, Color color) {
  GameObject& o = Rect(scene, name, parent, anchor, position, size);
  auto& img = o.AddComponent<Image>();
  img.sprite = sprite;
  img.color = color;
  return img;
}

Button& MakeButton(Scene& scene, const std::string& name, Transform* parent, Anchor anchor,
                   Vec2 position, Vec2 size, const Sprite* sprite, const std::string& caption,
                   int fontSize) {
  Image& face = Picture(scene, name, parent, anchor, position, size, sprite);
  auto& b = face.gameObject().AddComponent<Button>();
  // With no caption there is no "Label" child, which leaves the face free for a caller's own
  // children, as on the shop's upgrade and buy buttons.
  if (!caption.empty())
    Label(scene, "Label", &face.transform(), Anchor::Stretch, {0, 0}, {0, 0}, caption, fontSize);
  return b;
}

Button& MakeButton(Scene& scene, const std::string& name, Transform* parent, Anchor anchor,
                   Vec2 position, Vec2 size, const Sprite* sprite, const Key& caption,
                   int fontSize) {
  // The empty caption keeps the first overload from adding its label; otherwise the button would
  // carry two.
  Button& b =
      MakeButton(scene, name, parent, anchor, position, size, sprite, std::string(), fontSize);
  Label(scene, "Label", &b.transform(), Anchor::Stretch, {0, 0}, {0, 0}, caption, fontSize);
  return b;
}

}  // namespace arena::kit
