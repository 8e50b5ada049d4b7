#pragma once
// A bare scene drawn headless at 100 screen pixels per world unit (1280 x 720, the camera
// 3.6 units high at the origin), with flat-coloured SVG sprites made on the spot.
#include <deque>
#include <memory>
#include <string>

#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderTestUtil.h"
#include "platform/render/ScenePainter.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Video.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInput.h"

namespace arena::test {

constexpr SDL_Color kBackground{26, 31, 51, 255};  // the camera's clear colour below
constexpr SDL_Color kRed{255, 0, 0, 255};
constexpr SDL_Color kBlue{0, 0, 255, 255};
constexpr SDL_Color kGreen{0, 255, 0, 255};

inline SceneConfig SizedScene(float w, float h) {
  SceneConfig c;
  c.screenWidth = w;
  c.screenHeight = h;
  return c;
}

struct PaintScene {
  explicit PaintScene(int w = 1280, int h = 720, bool withCamera = true)
      : scene(SizedScene(static_cast<float>(w), static_cast<float>(h))),
        video(Video::OpenHeadless(w, h)) {
    if (withCamera) {
      GameObject& cam = scene.CreateObject("Main Camera");
      cam.transform().SetLocalPosition({0, 0, -10});
      camera = &cam.AddComponent<Camera>();
      camera->orthographicSize = h / 200.f;  // 100 screen pixels per world unit
      camera->background = {26 / 255.f, 31 / 255.f, 51 / 255.f, 1};
    }
    painter = std::make_unique<ScenePainter>(*video);
  }

  /// A sprite of `w` x `h` SVG pixels (100 make a world unit): one colour, or two halves.
  const Sprite& Svg(const std::string& name, const std::string& left, const std::string& right = "",
                    int w = 100, int h = 100) {
    std::string body = "<rect width='" + std::to_string(w) + "' height='" + std::to_string(h) +
                       "' fill='" + left + "'/>";
    if (!right.empty())
      body += "<rect x='" + std::to_string(w / 2) + "' width='" + std::to_string(w - w / 2) +
              "' height='" + std::to_string(h) + "' fill='" + right + "'/>";
    std::string file = dir.File(name + ".svg", "<svg xmlns='http://www.w3.org/2000/svg' width='" +
                                                   std::to_string(w) + "' height='" +
                                                   std::to_string(h) + "'>" + body + "</svg>");
    sprites.push_back({name, file, {static_cast<float>(w), static_cast<float>(h)}});
    return sprites.back();
  }

  SpriteRenderer& Put(const std::string& name, const Sprite& sprite, Vec2 at, int order = 0,
                      Transform* parent = nullptr) {
    GameObject& o = scene.CreateObject(name, parent);
    o.transform().SetLocalPosition({at.x, at.y, 0});
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = &sprite;
    r.sortingOrder = order;
    return r;
  }

  Canvas& ScreenCanvas(const std::string& name, int order = 0) {
    GameObject& o = scene.CreateObject(name);
    o.AddComponent<RectTransform>();
    Canvas& c = o.AddComponent<Canvas>();
    c.sortingOrder = order;
    return c;
  }
  /// A rectangle pinned to one point of its parent (anchor and pivot both there).
  GameObject& Box(const std::string& name, Component& parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject& o = scene.CreateObject(name, &parent.transform());
    auto& r = o.AddComponent<RectTransform>();
    r.SetAnchors(anchor, anchor);
    r.SetPivot(anchor);
    r.SetAnchoredPosition(pos);
    r.SetSizeDelta(size);
    return o;
  }

  /// Runs a frame (layout, first runs, particles) and draws it.
  Pixels Frame() {
    scene.AwakePending();
    scene.Tick(1.f / 60.f);
    return Draw();
  }
  /// Frames until every steady sprite has its exact-size raster (the look of a running game;
  /// the first frame draws from the size buckets).
  Pixels Settled() {
    Frame();
    Frame();
    return Frame();
  }
  Pixels Draw() {
    painter->Paint(scene);
    return ReadBack(video->Renderer());
  }
  /// Output pixel of a world point.
  static SDL_Point Px(Vec2 world, int w = 1280, int h = 720) {
    return {static_cast<int>(w / 2 + world.x * 100), static_cast<int>(h / 2 - world.y * 100)};
  }

  TempDir dir;
  Scene scene;
  std::unique_ptr<Video> video;
  Camera* camera = nullptr;
  std::unique_ptr<ScenePainter> painter;
  std::deque<Sprite> sprites;
};

/// The bounding box of pixels near `c`; empty (w = 0) when there are none.
inline SDL_Rect BoxOf(const Pixels& px, SDL_Color c, int tol = 60) {
  int x0 = px.w, y0 = px.h, x1 = -1, y1 = -1;
  for (int y = 0; y < px.h; ++y)
    for (int x = 0; x < px.w; ++x)
      if (px.Near(x, y, c, tol)) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  if (x1 < 0) return {0, 0, 0, 0};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace arena::test
