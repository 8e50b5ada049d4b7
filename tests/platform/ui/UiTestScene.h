#pragma once
// A bare scene with one screen canvas, and builders for boxes on it, for the UI
// and controls tests. Positions are canvas units from the parent's centre.
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInput.h"

namespace arena::test {

inline SceneConfig ScreenOf(float w, float h) {
  SceneConfig c;
  c.screenWidth = w;
  c.screenHeight = h;
  return c;
}

struct UiScene {
  explicit UiScene(float w = 1280, float h = 720) : scene(ScreenOf(w, h)) {
    canvas = &NewCanvas("Canvas", 0);
  }

  Canvas& NewCanvas(std::string name, int sortingOrder) {
    GameObject& o = scene.CreateObject(std::move(name));
    o.AddComponent<RectTransform>();
    Canvas& c = o.AddComponent<Canvas>();
    c.sortingOrder = sortingOrder;
    return c;
  }

  /// A box pinned to its parent's centre.
  GameObject& Box(std::string name, Component& parent, Vec2 pos, Vec2 size) {
    GameObject& o = scene.CreateObject(std::move(name), &parent.transform());
    RectTransform& r = o.AddComponent<RectTransform>();
    r.SetAnchoredPosition(pos);
    r.SetSizeDelta(size);
    return o;
  }
  Button& NewButton(std::string name, Component& parent, Vec2 pos, Vec2 size) {
    GameObject& o = Box(std::move(name), parent, pos, size);
    o.AddComponent<Image>();
    return o.AddComponent<Button>();
  }

  UiInput& ui() { return scene.System<UiInput>(); }
  void Frame() { scene.Tick(1.f / 60.f); }
  /// Screen pixels of a canvas point on the 1280 × 720 screen most tests use.
  static Vec2 Px(float canvasX, float canvasY) { return {canvasX, 720.f - canvasY}; }

  Scene scene;
  Canvas* canvas = nullptr;
};

}  // namespace arena::test
