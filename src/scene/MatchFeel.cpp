// What the match shows beyond its rules: the attack skills' effects, the kill feed under the
// HUD row with the "+KO" that pops over the player's victims, and the arrows for bots out
// of view.
#include "match/AutoDestroyGameOBJ.h"
#include "match/BotArrows.h"
#include "match/EfectMotion.h"
#include "match/GameControlMap2.h"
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

/// One attack skill's look, in the rig's frame (forward is −y), sized to where that skill's
/// clip carries the fists: the farthest a fist's centre gets plus the fist's radius.
struct SkillLook {
  const char* name;
  const char* sprite;  // under Image/Effects
  Vec2 size;           // world units at scale 1
  Vec2 at;             // the look's centre on the rig
  bool spinsOnItself;  // the motion turns the look about its own centre, not the body
  int sortingOrder;
  float life, startScale, growSeconds, spin, fadeFrom;
};

// Skill 1 sweeps both fists from the sides to the front: 1.13 + 0.35 ahead and aside.
// Skill 2 thrusts both fists straight ahead to 1.1 (0.22 aside): 1.45 ahead, 0.57 aside.
// Skill 3 spins both fists round the body at 1.07: a ring of 1.42 all round.
// One skill a row reads as the table it is.
// clang-format off
constexpr SkillLook kSkillLooks[3] = {
    // name            sprite       size            at            spins  order life  from  grow   spin  fade
    {"EFAttackSkill1", "ShockWave", {2.96f, 1.48f}, {0, -0.74f},  false, 11,   0.6f, 0.35f, 0.42f, 0,    0.55f},
    {"EFAttackSkill2", "BladeRing", {1.2f, 1.2f},   {0, -0.85f},  true,  11,   0.5f, 0.5f,  0.22f, 900,  0.6f},
    {"EFAttackSkill3", "SlamRing",  {2.84f, 2.84f}, {0, 0},       false, 8,    0.7f, 0.3f,  0.3f,  -240, 0.6f},
};
// clang-format on

const Prefab* AttackSkillLook(Scene& scene, const SkillLook& look) {
  const Sprite* sprite = scene.resources.LoadSprite(std::string("Image/Effects/") + look.sprite);
  return &scene.AddPrefab(look.name, [look, sprite](Scene& s) -> GameObject& {
    GameObject& root = s.CreateObject(look.name);
    GameObject& shape = s.CreateObject("Look", &root.transform());
    shape.transform().SetLocalPosition({look.at.x, look.at.y, 0});
    auto& r = shape.AddComponent<SpriteRenderer>();
    r.sprite = sprite;
    r.size = look.size;
    r.sortingOrder = look.sortingOrder;
    auto& motion = (look.spinsOnItself ? shape : root).AddComponent<EfectMotion>();
    motion.life = look.life;
    motion.startScale = look.startScale;
    motion.growSeconds = look.growSeconds;
    motion.spin = look.spin;
    motion.fadeFrom = look.fadeFrom;
    Tune(s, motion, std::string("Effects.") + look.name);
    auto& life = root.AddComponent<AutoDestroyGameOBJ>();
    life.time = motion.life;
    return root;
  });
}

}  // namespace

void BuildAttackSkillLooks(Scene& scene, GameControlMap2& flow) {
  flow.EFAttackSkill1 = AttackSkillLook(scene, kSkillLooks[0]);
  flow.EFAttackSkill2 = AttackSkillLook(scene, kSkillLooks[1]);
  flow.EFAttackSkill3 = AttackSkillLook(scene, kSkillLooks[2]);
}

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
  feed.Fighter = scene.Find("Player");
  feed.FighterLabel = scene.Find("Player/Label");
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
