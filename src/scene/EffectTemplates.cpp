// Effect templates: a sprite (or a spray of sparks) that removes itself after
// its tuned lifetime. Lifetimes live in the tuning file under "Effects.<name>".
#include "fighters/EFChangeHealth.h"
#include "match/AutoDestroyGameOBJ.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "profile/KeySave.h"
#include "scene/SceneKit.h"
#include "scene/SceneParts.h"
#include "scene/Tuning.h"

namespace arena {
namespace {

// The name serves as prefab name, object name and tuning key. Both texts are held as bare
// pointers, and the name is read again at each build, so it must outlive the prefab, as a string
// literal does.
struct EffectLook {
  const char* name;
  const char* sprite;  // under Image/Effects
  float lifetime;      // seconds, before tuning
  int sortingOrder;
  Color color = Color::White();
};

// The sprite is looked up once, at registration; every object built from the prefab shares that
// pointer.
const Prefab* SpriteEffect(Scene& scene, EffectLook look) {
  const Sprite* sprite = scene.resources.LoadSprite(std::string("Image/Effects/") + look.sprite);
  // Captured by value, because the function may run after this call has returned and its locals
  // are gone.
  return &scene.AddPrefab(look.name, [look, sprite](Scene& s) -> GameObject& {
    GameObject& o = s.CreateObject(look.name);
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = sprite;
    r.color = look.color;
    r.sortingOrder = look.sortingOrder;
    auto& life = o.AddComponent<AutoDestroyGameOBJ>();
    life.time = look.lifetime;
    // Tuned after the default is set, so a tuned value wins; the other way round the default would
    // overwrite it. EFPunch starts from 0.3 s and looks under "Effects.EFPunch".
    Tune(s, life, std::string("Effects.") + look.name);
    return o;
  });
}

// Takes two tuning entries for one name: for EFAddEnemy the spray reads "Particles.EFAddEnemy" and
// the lifetime "Effects.EFAddEnemy".
const Prefab* SparkEffect(Scene& scene, const char* name, float lifetime) {
  const Sprite* spark = scene.resources.LoadSprite("Image/Effects/Spark");
  return &scene.AddPrefab(name, [=](Scene& s) -> GameObject& {
    GameObject& o = s.CreateObject(name);
    auto& p = o.AddComponent<ParticleSystem>();
    p.sprite = spark;
    Tune(s, p, std::string("Particles.") + name);
    auto& life = o.AddComponent<AutoDestroyGameOBJ>();
    life.time = lifetime;
    Tune(s, life, std::string("Effects.") + name);
    return o;
  });
}

const Prefab* FloatingNumber(Scene& scene) {
  return &scene.AddPrefab("EFChangeHealth", [](Scene& s) -> GameObject& {
    GameObject& o = s.CreateObject("EFChangeHealth");
    auto& number = o.AddComponent<EFChangeHealth>();
    GameObject& canvas = kit::WorldCanvas(s, "Canvas", &o.transform(), {200, 80});
    Text& t = kit::Label(s, "txtHealthValues", &canvas.transform(), kit::Anchor::Center, {0, 60},
                         {200, 80}, "", 46, Color::Red());
    // The label starts empty and inactive, so a new instance shows no number until its text is
    // switched on.
    t.gameObject().SetActive(false);
    number.txtHealthValues = &t;
    // The lifetime sits on the root object, so the canvas and label below it go when it does.
    auto& life = o.AddComponent<AutoDestroyGameOBJ>();
    life.time = 1.5f;
    Tune(s, life, "Effects.EFChangeHealth");
    return o;
  });
}

}  // namespace

// Registers each prefab in the given scene and returns plain pointers to them, which hold good no
// longer than those prefabs do.
EffectTemplates BuildEffectTemplates(Scene& scene) {
  EffectTemplates e;
  // Orders 24 to 26 draw over a fighter's fists (11) but under its label (30).
  e.EFPunch = SpriteEffect(scene, {"EFPunch", "Punch", 0.3f, 25});
  e.EFHit = SpriteEffect(scene, {"EFHit", "Hit", 0.5f, 25});
  // Order 8 puts the zone below a fighter's shadow (9) and face (10), so fighters stay visible on
  // top of it during its 4 seconds.
  e.EFSkillZoom = SpriteEffect(scene, {"EFSkillZoom", "SkillZoom", 4.0f, 8, {1, 1, 1, 0.7f}});
  e.EFHitZoom = SpriteEffect(scene, {"EFHitZoom", "HitZoom", 0.6f, 25});
  e.EFHide = SpriteEffect(scene, {"EFHide", "SkillHide", 1.0f, 26, {1, 1, 1, 0.85f}});
  e.EFSkillShield = SpriteEffect(scene, {"EFSkillShield", "SkillShield", 2.5f, 24});
  e.EFSkillHealth = SpriteEffect(scene, {"EFSkillHealth", "SkillHealth", 1.0f, 24});
  e.EFChangeHealth = FloatingNumber(scene);
  e.EFDie = SpriteEffect(scene, {"EFDie", "Die", 1.0f, 26});
  e.EFLevelUp = SpriteEffect(scene, {"EFLevelUp", "LevelUp", 1.2f, 9});
  e.EFAddEnemy = SparkEffect(scene, "EFAddEnemy", 1.0f);
  return e;
}

}  // namespace arena
