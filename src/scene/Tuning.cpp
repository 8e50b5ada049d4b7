/*
 * Overwrites component fields with values from a JSON file, so a scene can be tuned without
 * rebuilding. Tune fetches the parsed file and TuneFrom applies one named group through the
 * component's field table. Fields the group leaves out keep the values they had.
 */
#include "scene/Tuning.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/BoundedJson.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace arena {
namespace {

// Read once per assets folder: templates are instantiated many times a match.
const nlohmann::json& TuningFor(Scene& scene) {
  // An unusable file is cached as an empty object, so it warns once per folder. Returned
  // references stay valid because std::map does not move its entries on insertion.
  static std::map<std::string, nlohmann::json> cache;
  std::string root = scene.resources.root().string();
  auto it = cache.find(root);
  if (it != cache.end()) return it->second;
  auto j = bounded_json::Parse(scene.resources.ReadText("Tuning/Scene.json"));
  if (j.is_discarded() || !j.is_object()) {
    Log::Warn("Tuning: assets/Tuning/Scene.json is missing or not JSON; using built-in values");
    j = nlohmann::json::object();
  }
  return cache.emplace(root, std::move(j)).first->second;
}

}  // namespace

void Tune(Scene& scene, Component& component, std::string_view group) {
  TuneFrom(TuningFor(scene), component, group);
}

void TuneFrom(const nlohmann::json& all, Component& component, std::string_view group) {
  if (!all.is_object()) return;
  auto g = all.find(std::string(group));
  // A missing group is normal and passes silently; unknown names and rejected values only warn,
  // and the remaining fields still apply.
  if (g == all.end() || !g->is_object()) return;
  const FieldTable& table = component.Fields();
  for (auto& [name, value] : g->items()) {
    const FieldTable::Entry* e = table.Find(name);
    if (!e) {
      Log::Warn("Tuning: " + std::string(component.TypeName()) + " has no field " + name);
      continue;
    }
    if (!e->set(component, value))
      Log::Warn("Tuning: bad value for " + std::string(component.TypeName()) + "." + name);
  }
}

}  // namespace arena
