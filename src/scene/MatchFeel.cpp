// What the match shows beyond its rules: the kill feed under the HUD row with the "+KO"
// that pops over the player's victims, and the arrows for bots out of view.
#include "match/AutoDestroyGameOBJ.h"
#include "match/BotArrows.h"
#include "match/EfectMotion.h"
#include "match/KillFeed.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/SceneKit.h"
#include "scene/SceneParts.h"
#include "scene/Tuning.h"

namespace arena {

using kit::Anchor;

namespace {

constexpr int kFeedLines = 3;
/// Feed lines hang under the HUD row (its self-skill buttons end 115 units below the top).
constexpr float kFeedTop = -125, kFeedStep = 40;
constexpr Vec2 kFeedLine{460, 36};
const Color kPlate{0.114f, 0.137f, 0.251f, 0.62f};  // navy ink, see-through
const Color kGold{1.f, 0.824f, 0.247f, 1};
/// Arrows drawn over the arena's effects.
constexpr int kArrowOrder = 40;
constexpr int kMaxArrows = 8;

const Prefab* KnockOutPop(Scene& scene) {
  return &scene.AddPrefab("EFKnockOut", [](Scene& s) -> GameObject& {
    GameObject& o = s.CreateObject("EFKnockOut");
    GameObject& canvas = kit::WorldCanvas(s, "Canvas", &o.transform(), {240, 100});
    kit::Label(s, "txtKnockOut", &canvas.transform(), Anchor::Center, {0, 90}, {240, 100},
               kit::Key(KillFeed::kKnockOut), 60, kGold);
    auto& motion = o.AddComponent<EfectMotion>();
    motion.life = 1.0f;
    motion.startScale = 0.4f;
    motion.endScale = 1.f;
    motion.growSeconds = 0.18f;
    motion.rise = 1.6f;
    motion.fadeFrom = 0.55f;
    Tune(s, motion, "Effects.EFKnockOut");
    auto& life = o.AddComponent<AutoDestroyGameOBJ>();
    life.time = motion.life;
    return o;
  });
}

}  // namespace

void BuildKillFeed(Scene& scene, GameObject& hud) {
  GameObject& column =
      kit::Rect(scene, "KillFeed", &hud.transform(), Anchor::Top,
                {0, kFeedTop - kFeedStep * kFeedLines / 2}, {kFeedLine.x, kFeedStep * kFeedLines});
  auto& feed = column.AddComponent<KillFeed>();
  for (int i = 0; i < kFeedLines; ++i) {
    Image& plate =
        kit::Picture(scene, "Line" + std::to_string(i + 1), &column.transform(), Anchor::Top,
                     {0, -kFeedLine.y / 2 - kFeedStep * i}, kFeedLine, nullptr, kPlate);
    plate.raycastTarget = false;  // the feed never takes a finger
    Text& t =
        kit::Label(scene, "txtLine", &plate.transform(), Anchor::Stretch, {0, 0}, {-16, 0}, "", 24);
    feed.txtLines.push_back(&t);
    feed.imLines.push_back(&plate);
    plate.gameObject().SetActive(false);
  }
  feed.EFKnockOut = KnockOutPop(scene);
  Tune(scene, feed, "KillFeed");
}

void BuildBotArrows(Scene& scene, GameObject& hud) {
  GameObject& holder = scene.CreateObject("BotArrows");
  auto& arrows = holder.AddComponent<BotArrows>();
  arrows.hud = &hud;
  const Sprite* art = scene.resources.LoadSprite("Image/Effects/Arrow");
  for (int i = 0; i < kMaxArrows; ++i) {
    GameObject& a = scene.CreateObject("Arrow", &holder.transform());
    auto& r = a.AddComponent<SpriteRenderer>();
    r.sprite = art;
    r.sortingOrder = kArrowOrder;
    arrows.arrows.push_back(&r);
    a.SetActive(false);
  }
  Tune(scene, arrows, "BotArrows");
}

}  // namespace arena
