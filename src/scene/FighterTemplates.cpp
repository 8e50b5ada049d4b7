// The two fighter kinds as the scene author builds them. Both share one layout:
//
//   root (tag, fighter component, dynamic body, solid body circle, food trigger)
//   ├─ Shadow                       on the floor under the fighter
//   ├─ Container (Animator + relay) the rig that turns; faces −y at rotation 0
//   │   ├─ Body                     the face
//   │   ├─ PunchLeft  (reach circle, fist component) ─ Knife
//   │   └─ PunchRight (reach circle, fist component) ─ Knife, mirrored
//   └─ Label (world canvas, HealthPlayer)  name and health bar; does not turn
//
// The punch clips (assets/Anim/Fighter.json) carry PunchLeft/PunchRight about one
// unit forward from their rest points. Masses, drags and radii come from the
// tuning file.
#include "scene/FighterTemplates.h"

#include "controls/KeyTag.h"
#include "fighters/AnimEnemy.h"
#include "fighters/AnimPlayerOffline.h"
#include "fighters/EnemyControl.h"
#include "fighters/HealthPlayer.h"
#include "fighters/HitFlash.h"
#include "fighters/PlayerControlOffline.h"
#include "fighters/PunchEnemy.h"
#include "fighters/PunchPlayerOffline.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/SceneKit.h"
#include "scene/Tuning.h"

namespace arena {

namespace {

// Sorting orders: food 0, fighters 10, fists 11, labels 30.
constexpr int kShadowOrder = 9;
constexpr int kFighterOrder = 10;
constexpr int kFistOrder = 11;
constexpr int kLabelOrder = 30;

/// Rest points of the fists in the rig, beside and a little ahead of the face.
constexpr Vec3 kLeftFistRest{-0.45f, -0.25f, 0};
constexpr Vec3 kRightFistRest{0.45f, -0.25f, 0};

/// Label layout in canvas units (100 to a world unit), above the head.
constexpr Vec2 kLabelSize{200, 70};
constexpr Vec2 kNamePos{0, 112};
constexpr Vec2 kBarPos{0, 84};
constexpr Vec2 kBarSize{120, 14};

constexpr Color kPlayerBar{0.24f, 0.8f, 0.42f, 1};  // palette green
constexpr Color kBotBar{0.94f, 0.24f, 0.29f, 1};    // palette red
constexpr Color kPlayerName{1.f, 0.82f, 0.25f, 1};  // palette gold: the one to watch
/// Tint of a bot's arrival sparks.
constexpr Color kArrivalSparks{1.f, 0.6f, 0.12f, 1};

/// The pieces every fighter has; each builder wires them into its own component.
struct Rig {
  GameObject* root = nullptr;
  GameObject* container = nullptr;
  Animator* anim = nullptr;
  SpriteRenderer* face = nullptr;
  GameObject* fistLeft = nullptr;
  GameObject* fistRight = nullptr;
  SpriteRenderer* knifeLeft = nullptr;
  SpriteRenderer* knifeRight = nullptr;
  HealthPlayer* label = nullptr;
};

GameObject& Fist(Scene& scene, Transform* rig, const char* name, Vec3 rest, bool mirrored,
                 const Sprite* knife, SpriteRenderer*& look) {
  GameObject& fist = scene.CreateObject(name, rig);
  fist.transform().SetLocalPosition(rest);
  auto& shape = fist.AddComponent<CircleCollider2D>();
  shape.radius = 0.25f;
  shape.isTrigger = true;
  // The circle is the fist's reach; the fist asks the physics who it covers while
  // armed (FistReach), so the shape stays out of the physics and costs a crowd nothing.
  shape.SetEnabled(false);
  Tune(scene, shape, "Fighter.FistShape");
  // The knife hangs on a child so mirroring it leaves the fist's shape alone.
  GameObject& blade = scene.CreateObject("Knife", &fist.transform());
  if (mirrored) blade.transform().SetLocalScale({-1, 1, 1});
  look = &blade.AddComponent<SpriteRenderer>();
  look->sprite = knife;
  look->sortingOrder = kFistOrder;
  return fist;
}

HealthPlayer& Label(Scene& scene, Transform* root, const FighterAssets& assets, Color bar,
                    Color name) {
  GameObject& canvas = kit::WorldCanvas(scene, "Label", root, kLabelSize);
  canvas.GetComponent<Canvas>()->sortingOrder = kLabelOrder;
  auto& label = canvas.AddComponent<HealthPlayer>();
  label.txtName = &kit::Label(scene, "txtName", &canvas.transform(), kit::Anchor::Center, kNamePos,
                              {240, 36}, "", 26, name);
  Image& frame = kit::Picture(scene, "HealthBar", &canvas.transform(), kit::Anchor::Center, kBarPos,
                              kBarSize, assets.barFrame);
  frame.raycastTarget = false;  // labels never take a finger
  // The frame's border is 2 units wide; the fill sits inside it.
  Image& fill = kit::Picture(scene, "Fill", &frame.transform(), kit::Anchor::Stretch, {0, 0},
                             {-4, -4}, assets.barFill, bar);
  fill.raycastTarget = false;
  fill.fillMethod = Image::FillMethod::Horizontal;
  label.imFillHealth = &fill;
  label.HealthBar = &frame.gameObject();
  return label;
}

/// Everything but the fighter component and the fist components.
Rig BuildRig(Scene& scene, const char* name, const std::string& tag, const FighterAssets& assets,
             Color bar, Color nameColor) {
  Rig r;
  GameObject& root = scene.CreateObject(name);
  root.tag = tag;
  r.root = &root;

  auto& body = root.AddComponent<Rigidbody2D>();
  body.bodyType = Rigidbody2D::BodyType::Dynamic;
  body.mass = 5.f;
  body.linearDrag = 10.f;
  body.fixedRotation = true;
  Tune(scene, body, "Fighter.Body");
  auto& solid = root.AddComponent<CircleCollider2D>();
  solid.radius = 0.55f;
  Tune(scene, solid, "Fighter.BodyShape");
  auto& pickup = root.AddComponent<CircleCollider2D>();
  pickup.radius = 0.55f;
  pickup.isTrigger = true;
  Tune(scene, pickup, "Fighter.PickupShape");

  if (assets.shadow) {
    GameObject& shadow = scene.CreateObject("Shadow", &root.transform());
    shadow.transform().SetLocalPosition({0, -0.08f, 0});
    auto& look = shadow.AddComponent<SpriteRenderer>();
    look.sprite = assets.shadow;
    look.color = {0, 0, 0, 0.22f};
    look.size = {1.25f, 1.25f};
    look.sortingOrder = kShadowOrder;
  }

  GameObject& container = scene.CreateObject("Container", &root.transform());
  r.container = &container;
  r.anim = &container.AddComponent<Animator>();
  r.anim->controllerPath = "Anim/Fighter";
  GameObject& face = scene.CreateObject("Body", &container.transform());
  r.face = &face.AddComponent<SpriteRenderer>();
  r.face->sprite = assets.face;
  r.face->sortingOrder = kFighterOrder;
  r.fistLeft = &Fist(scene, &container.transform(), "PunchLeft", kLeftFistRest, false, assets.knife,
                     r.knifeLeft);
  r.fistRight = &Fist(scene, &container.transform(), "PunchRight", kRightFistRest, true,
                      assets.knife, r.knifeRight);

  r.label = &Label(scene, &root.transform(), assets, bar, nameColor);
  return r;
}

/// Wires a fighter component to its rig; both kinds carry the same members.
template <class Fist, class Relay, class Fighter>
void WireRig(const Rig& r, Fighter& fighter, const FighterAssets& assets) {
  fighter.Anim = r.anim;
  fighter.Container = r.container;
  fighter.punchLeft = &r.fistLeft->AddComponent<Fist>();
  fighter.punchLeft->parrent = &fighter;
  fighter.punchRight = &r.fistRight->AddComponent<Fist>();
  fighter.punchRight->parrent = &fighter;
  fighter.HealthControl = r.label;
  fighter.EFLevelUp = assets.EFLevelUp;
  fighter.imBody = r.face;
  fighter.imPunchLeft = r.knifeLeft;
  fighter.imPunchRight = r.knifeRight;
  r.container->AddComponent<Relay>().parrent = &fighter;
  auto& flash = r.root->AddComponent<HitFlash>();
  flash.renderers = {r.face, r.knifeLeft, r.knifeRight};
  Tune(r.root->scene(), flash, "HitFlash");
}

}  // namespace

GameObject& BuildPlayerFighter(Scene& scene, const FighterAssets& assets) {
  Rig r = BuildRig(scene, "Player", KeyTag::Player, assets, kPlayerBar, kPlayerName);
  auto& fighter = r.root->AddComponent<PlayerControlOffline>();
  WireRig<PunchPlayerOffline, AnimPlayerOffline>(r, fighter, assets);
  fighter.ColorEfect = kPlayerBar;
  Tune(scene, fighter, "Player");
  return *r.root;
}

GameObject& BuildBotFighter(Scene& scene, const FighterAssets& assets) {
  Rig r = BuildRig(scene, "Enemy", KeyTag::Enemy, assets, kBotBar, Color::White());
  auto& bot = r.root->AddComponent<EnemyControl>();
  bot.txtName = r.label->txtName;
  WireRig<PunchEnemy, AnimEnemy>(r, bot, assets);
  bot.ColorEfect = kArrivalSparks;
  Tune(scene, bot, "Bot");
  return *r.root;
}

}  // namespace arena
