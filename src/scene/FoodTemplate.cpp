/*
 * Registers the food prefab, whose builder makes one tagged object with a sprite renderer and a
 * small trigger circle; no sprite is set here.
 */
#include "controls/KeyTag.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "scene/SceneParts.h"
#include "scene/Tuning.h"

namespace arena {

const Prefab& BuildFoodTemplate(Scene& scene) {
  return scene.AddPrefab("Food", [](Scene& s) -> GameObject& {
    GameObject& food = s.CreateObject("Food");
    food.tag = KeyTag::Food;
    auto& look = food.AddComponent<SpriteRenderer>();
    look.sortingOrder = 0;
    auto& shape = food.AddComponent<CircleCollider2D>();
    shape.radius = 0.25f;
    shape.isTrigger = true;
    // Tuned after the defaults are set, so they cannot overwrite a tuned value.
    Tune(s, shape, "Food.Collider");
    return food;
  });
}

}  // namespace arena
