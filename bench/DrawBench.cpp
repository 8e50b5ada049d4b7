// Cost of one drawn frame at 1280 x 720 on the software renderer with a full arena: the
// tiled floor and walls, nine fighters (shadow, face, two fists, a knife, a name and a health
// bar over each), 106 food items, and the match HUD (joystick, attack and skill buttons with
// cooldown covers, the board). The target is 4 ms, a quarter of a 60 Hz frame. The counters
// show the draw calls and the heap allocations of a frame (the steady frame should make none).
// A second case draws the authored game scene ten seconds into a match. Both draw into the
// off-screen picture, which has the xRGB format of an X11 window's surface, so the figures
// are what the window pays (an ARGB picture would flatter them).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "LaunchedGame.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/ScenePainter.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Video.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInput.h"

namespace {

std::atomic<long> gAllocations{0};

}  // namespace

// Counts every heap allocation of the benchmark process, so the frame's own can be reported.
// g++ sees malloc and free through the replaced operators and warns of a mismatch that is not.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace arena;

constexpr float kHalfW = 20, kHalfH = 12;  // the arena's corners, in world units

struct DrawArena {
  Scene scene;
  std::unique_ptr<Video> video = Video::OpenHeadless(1280, 720);
  std::unique_ptr<ScenePainter> painter;
  std::vector<Transform*> fighters;
  std::vector<Transform*> knives;
  std::vector<Image*> covers;

  const Sprite* S(const char* path) { return scene.resources.LoadSprite(path); }

  SpriteRenderer& Put(const char* name, const Sprite* s, Vec3 at, int order, Transform* parent) {
    GameObject& o = scene.CreateObject(name, parent);
    o.transform().SetLocalPosition(at);
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = s;
    r.sortingOrder = order;
    return r;
  }

  GameObject& Rect(const char* name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject& o = scene.CreateObject(name, parent);
    auto& r = o.AddComponent<RectTransform>();
    r.SetAnchors(anchor, anchor);
    r.SetPivot(anchor);
    r.SetAnchoredPosition(pos);
    r.SetSizeDelta(size);
    return o;
  }
  Text& Label(const char* name, Transform* parent, Vec2 anchor, Vec2 pos, const std::string& s,
              int size) {
    Text& t = Rect(name, parent, anchor, pos, {360, size * 1.4f}).AddComponent<Text>();
    t.text = s;
    t.fontSize = size;
    return t;
  }
  Image& Picture(const char* name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                 const Sprite* s) {
    Image& img = Rect(name, parent, anchor, pos, size).AddComponent<Image>();
    img.sprite = s;
    return img;
  }

  void Fighter(int i, const std::string& name) {
    const float a = 6.2832f * static_cast<float>(i) / 9.f;
    GameObject& f = scene.CreateObject("Enemy");
    f.transform().SetLocalPosition({7.f * std::cos(a), 4.5f * std::sin(a), 0});
    Transform* t = &f.transform();
    fighters.push_back(t);
    Put("Shadow", S("Image/Effects/Circle"), {0, -0.1f, 0}, 1, t).color = {0, 0, 0, 0.3f};
    Put("Face", S("Image/Heroes/BatMan"), {}, 10, t);
    Put("FistL", S("Image/Effects/Circle"), {-0.7f, 0.3f, 0}, 11, t).size = {0.35f, 0.35f};
    Put("FistR", S("Image/Effects/Circle"), {0.7f, 0.3f, 0}, 11, t).size = {0.35f, 0.35f};
    knives.push_back(&Put("Knife", S("Image/Knives/Knife1"), {0.9f, 0, 0}, 12, t).transform());

    GameObject& c = scene.CreateObject("CanvasName", t);
    c.transform().SetLocalPosition({0, 1.1f, 0});
    c.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    c.AddComponent<RectTransform>().SetSizeDelta({200, 60});
    c.AddComponent<Canvas>().renderMode = Canvas::Mode::World;
    Label("txtName", &c.transform(), {0.5f, 0.5f}, {0, 10}, name, 26);
    Picture("BarFrame", &c.transform(), {0.5f, 0.5f}, {0, -20}, {120, 14}, S("UI/Buttons/Bar"));
    Image& fill = Picture("BarFill", &c.transform(), {0.5f, 0.5f}, {0, -20}, {116, 10},
                          S("UI/Buttons/BarFill"));
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.fillAmount = 0.3f + 0.07f * static_cast<float>(i);
  }

  void Hud() {
    GameObject& hud = scene.CreateObject("CanvastControl");
    hud.AddComponent<RectTransform>();
    hud.AddComponent<Canvas>().sortingOrder = 10;
    Transform* h = &hud.transform();
    Picture("Ring", h, {0, 0}, {60, 60}, {260, 260}, S("UI/Joystick/Ring"));
    Picture("Knob", h, {0, 0}, {150, 150}, {110, 110}, S("UI/Joystick/Knob"));
    Picture("ClickAttack", h, {1, 0}, {-60, 60}, {180, 180}, S("UI/Buttons/Attack"))
        .gameObject()
        .AddComponent<Button>();
    const char* skills[] = {"UI/BTSkill/Skill1", "UI/BTSkill/Skill2", "UI/BTSkill/Skill3"};
    for (int k = 0; k < 3; ++k) {
      Vec2 at{-280.f - 120.f * k, 50.f};
      Picture("ClickSkill", h, {1, 0}, at, {100, 100}, S(skills[k]))
          .gameObject()
          .AddComponent<Button>();
      Image& cover = Picture("Cover", h, {1, 0}, at, {100, 100}, S("UI/BTSkill/Cover"));
      cover.fillMethod = Image::FillMethod::Radial360;
      covers.push_back(&cover);
    }
    Picture("Board", h, {1, 1}, {-20, -20}, {300, 260}, S("UI/Buttons/Panel"));
    const char* rows[] = {"1. 电脑 Alpha  120", "2. You  98", "3. 电脑 Bravo  75",
                          "4. 电脑 小明  60", "5. 电脑 Delta  41"};
    for (int k = 0; k < 5; ++k)
      Label("Row", h, {1, 1}, {-40, -40.f - 44.f * k}, rows[k], 24).alignment = Text::Align::Left;
    Label("txtLevel", h, {0, 1}, {20, -20}, "Level 3", 34).alignment = Text::Align::Left;
    Label("txtTime", h, {0.5f, 1}, {0, -20}, "02:35", 40);
    Picture("Pause", h, {0, 1}, {20, -80}, {80, 80}, S("UI/Buttons/Pause"))
        .gameObject()
        .AddComponent<Button>();
  }

  DrawArena() {
    Log::SetEcho(false);
    GameObject& cam = scene.CreateObject("Main Camera");
    cam.transform().SetLocalPosition({0, 0, -10});
    cam.AddComponent<Camera>().orthographicSize = 6;

    GameObject& floor = scene.CreateObject("Arena");
    auto& tiles = floor.AddComponent<SpriteRenderer>();
    tiles.sprite = S("Image/Arena/Floor");
    tiles.size = {2 * kHalfW, 2 * kHalfH};
    tiles.tiled = true;
    tiles.sortingOrder = -10;
    const Sprite* wall = S("Image/Arena/Wall");
    const Vec3 wallAt[] = {{0, kHalfH + 0.5f, 0},
                           {0, -kHalfH - 0.5f, 0},
                           {-kHalfW - 0.5f, 0, 0},
                           {kHalfW + 0.5f, 0, 0}};
    const Vec2 wallSize[] = {
        {2 * kHalfW + 2, 1}, {2 * kHalfW + 2, 1}, {1, 2 * kHalfH}, {1, 2 * kHalfH}};
    for (int k = 0; k < 4; ++k) {
      auto& r = Put("Wall", wall, wallAt[k], 5, nullptr);
      r.size = wallSize[k];
      r.tiled = true;
    }

    GameObject& foods = scene.CreateObject("ParentFood");
    std::vector<const Sprite*> food = scene.resources.LoadAllSprites("Image/Food");
    for (int k = 0; k < 106; ++k) {
      float x = scene.random.Range(-kHalfW + 1, kHalfW - 1);
      float y = scene.random.Range(-kHalfH + 1, kHalfH - 1);
      Put("Food", food[static_cast<size_t>(k) % food.size()], {x, y, 0}, 2, &foods.transform());
    }
    const char* names[] = {"You",       "电脑 Alpha", "电脑 Bravo", "电脑 小明", "电脑 Delta",
                           "电脑 Echo", "电脑 老王",  "电脑 Golf",  "电脑 Hotel"};
    for (int i = 0; i < 9; ++i) Fighter(i, names[i]);
    Hud();
    scene.AwakePending();
    scene.Tick(1.f / 60.f);
    painter = std::make_unique<ScenePainter>(*video);
  }

  /// What changes from frame to frame in a fight: fighters walk, knives swing, cooldowns run.
  void Move(int frame) {
    const float t = static_cast<float>(frame) / 60.f;
    for (size_t i = 0; i < fighters.size(); ++i) {
      Vec3 p = fighters[i]->localPosition;
      p.x += 0.02f * std::cos(t + static_cast<float>(i));
      p.y += 0.02f * std::sin(t * 1.3f + static_cast<float>(i));
      fighters[i]->SetLocalPosition(p);
      knives[i]->SetLocalEulerAngles(
          {0, 0, std::fmod(t * 360.f + 40.f * static_cast<float>(i), 360.f)});
    }
    for (size_t k = 0; k < covers.size(); ++k)
      covers[k]->fillAmount = std::fmod(t * 0.2f + 0.3f * static_cast<float>(k), 1.f);
  }

  void DrawFrame() {
    painter->Paint(scene);
    video->EndFrame();  // the software renderer rasterises its queued commands here
  }
};

void BM_DrawFrame(benchmark::State& state) {
  DrawArena a;
  // Rasterise every sprite and label: exact-size rasters settle over the first frames.
  for (int i = 0; i < 30; ++i) a.DrawFrame();
  int frame = 0;
  long allocations = 0;
  for (auto _ : state) {
    a.Move(++frame);
    const long before = gAllocations.load(std::memory_order_relaxed);
    a.DrawFrame();
    allocations += gAllocations.load(std::memory_order_relaxed) - before;
  }
  state.counters["drawCalls"] = a.painter->Stats().drawCalls;
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond);

/// The authored game scene, Play pressed, after 600 frames (10 s) of the match: whatever the
/// game shows by then (bots and food arrive on their timers), drawn the same way. The HUD
/// stands still here, so with reuse it is never redrawn; afresh shows what a redraw costs.
void BM_DrawGameScene(benchmark::State& state) {
  const bool afresh = state.range(0) == 1, steering = state.range(0) == 2;
  auto game = LaunchedGame();
  Scene& scene = *game;
  if (GameObject* play = scene.Find("btPlayGame")) scene.System<UiInput>().ClickAt(*play);
  for (int i = 0; i < 600; ++i) scene.Tick(1.f / 60.f);
  auto video = Video::OpenHeadless(1280, 720);
  ScenePainter painter(*video);
  painter.SetReuse(!afresh);
  for (int i = 0; i < 30; ++i) {
    painter.Paint(scene);
    video->EndFrame();
  }
  UiInput& ui = scene.System<UiInput>();
  if (steering) ui.Press(7, {250, 520});
  int frame = 0;
  for (auto _ : state) {
    if (steering) {
      // Only the drawing is timed; the match runs on between frames, the knob circling.
      state.PauseTiming();
      const float a = static_cast<float>(++frame) * 0.15f;
      ui.Drag(7, {250 + 80 * std::cos(a), 520 + 80 * std::sin(a)});
      scene.Tick(1.f / 60.f);
      state.ResumeTiming();
    }
    painter.Paint(scene);
    video->EndFrame();
  }
  state.counters["drawCalls"] = painter.Stats().drawCalls;
  state.counters["objects"] = static_cast<double>(scene.objects().size());
  state.counters["hudRedrawn"] = painter.LayerCounts().redrawn;
  state.counters["hudCopies"] = painter.LayerCounts().copies;
  state.counters["hudBlocks"] = painter.LayerCounts().blocksRedrawn;
}
// 0: the caches reused (a steady HUD); 1: floor and HUD drawn afresh every frame; 2: the
// match running with a finger circling on the stick (the knob and the board change).
BENCHMARK(BM_DrawGameScene)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

/// The floor of the cost: clearing and presenting an empty 1280 x 720 picture.
void BM_ClearAndPresent(benchmark::State& state) {
  auto video = Video::OpenHeadless(1280, 720);
  for (auto _ : state) {
    video->BeginFrame({0.1f, 0.12f, 0.2f, 1});
    video->EndFrame();
  }
}
BENCHMARK(BM_ClearAndPresent)->Unit(benchmark::kMillisecond);

}  // namespace
