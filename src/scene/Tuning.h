#pragma once
// The numbers a designer tunes (cooldowns, speeds, masses, effect lifetimes)
// live in assets/Tuning/Scene.json, grouped by a key per object kind, and are
// set on components through their field tables.
#include <nlohmann/json.hpp>
#include <string_view>

namespace arena {

class Component;
class Scene;

/// Sets every field listed under `group` in the tuning file on `component`;
/// a field the component lacks or a value of the wrong type gets one log line.
void Tune(Scene& scene, Component& component, std::string_view group);
/// The same from a tuning file already read (`tuning`, its whole object).
void TuneFrom(const nlohmann::json& tuning, Component& component, std::string_view group);

}  // namespace arena
