// The arena: a tiled floor, four solid walls a little outside the corner rectangle,
// the corner markers the spawner and bots read, and the camera with its limits.
#include "match/CameraControl.h"
#include "match/CreateBGR.h"
#include "match/DesignMapControl.h"
#include "match/WallForce.h"
#include "platform/core/Camera.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "scene/GameScene.h"
#include "scene/SceneParts.h"
#include "scene/Tuning.h"

namespace arena {
namespace {

constexpr float W = ArenaSize::kHalfWidth, H = ArenaSize::kHalfHeight,
                T = ArenaSize::kWallThickness;
/// Half sizes of the walled floor: the walls' inner faces.
constexpr float FW = W + ArenaSize::kWallGap, FH = H + ArenaSize::kWallGap;

void Wall(Scene& scene, Transform* parent, const char* name, Walltype side, Vec3 at, Vec2 size,
          const Sprite* look) {
  GameObject& o = scene.CreateObject(name, parent);
  o.transform().SetLocalPosition(at);
  o.AddComponent<WallForce>().typeW = side;
  o.AddComponent<BoxCollider2D>().size = size;
  auto& r = o.AddComponent<SpriteRenderer>();
  r.sprite = look;
  r.size = size;
  r.tiled = true;
  r.sortingOrder = 5;
}

}  // namespace

void BuildArena(Scene& scene) {
  auto& res = scene.resources;

  GameObject& floor = scene.CreateObject("Arena");
  floor.AddComponent<CreateBGR>();
  auto& tiles = floor.AddComponent<SpriteRenderer>();
  tiles.sprite = res.LoadSprite("Image/Arena/Floor");
  tiles.size = {2 * FW, 2 * FH};
  tiles.tiled = true;
  tiles.sortingOrder = -10;

  GameObject& walls = scene.CreateObject("Walls");
  const Sprite* wall = res.LoadSprite("Image/Arena/Wall");
  Wall(scene, &walls.transform(), "WallTop", Walltype::top, {0, FH + T / 2}, {2 * FW + 2 * T, T},
       wall);
  Wall(scene, &walls.transform(), "WallBottom", Walltype::bottom, {0, -FH - T / 2},
       {2 * FW + 2 * T, T}, wall);
  Wall(scene, &walls.transform(), "WallLeft", Walltype::left, {-FW - T / 2, 0}, {T, 2 * FH}, wall);
  Wall(scene, &walls.transform(), "WallRight", Walltype::right, {FW + T / 2, 0}, {T, 2 * FH}, wall);

  GameObject& corners = scene.CreateObject("DesignMapControl");
  auto& map = corners.AddComponent<DesignMapControl>();
  GameObject& maxPos = scene.CreateObject("MaxPos", &corners.transform());
  maxPos.transform().SetLocalPosition({W, H, 0});
  GameObject& minPos = scene.CreateObject("MinPos", &corners.transform());
  minPos.transform().SetLocalPosition({-W, -H, 0});
  map.MaxPos = &maxPos.transform();
  map.MinPos = &minPos.transform();

  // The view may show the walls but nothing beyond them, except at the top, where
  // the HUD's row covers the strip beyond the wall instead of a fighter.
  GameObject& limits = scene.CreateObject("CameraLimits");
  GameObject& maxPoin = scene.CreateObject("MaxPoin", &limits.transform());
  maxPoin.transform().SetLocalPosition({FW + T, FH + T + ArenaSize::kTopHudRoom, 0});
  GameObject& minPoin = scene.CreateObject("MinPoin", &limits.transform());
  minPoin.transform().SetLocalPosition({-FW - T, -FH - T, 0});

  // The camera starts centred on the origin: its follower measures the view there.
  GameObject& cam = scene.CreateObject("Main Camera");
  cam.transform().SetLocalPosition({0, 0, -10});
  auto& camera = cam.AddComponent<Camera>();
  Tune(scene, camera, "Camera");
  auto& follow = cam.AddComponent<CameraControl>();
  follow.MaxPoin = &maxPoin.transform();
  follow.MinPoin = &minPoin.transform();
  Tune(scene, follow, "CameraShake");
}

}  // namespace arena
