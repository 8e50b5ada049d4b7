/*
 * Keeps owned heroes and hero levels as two JSON texts in the settings store. Each call parses its
 * text afresh through Read, so no parsed state is carried between calls. The setters change that
 * parsed copy and put the whole text back through Write.
 */
#include "profile/HeroStore.h"

#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "platform/core/BoundedJson.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "profile/KeySave.h"

namespace arena::HeroStore {
namespace {

/// A stored list of heroes or levels; a damaged one reads as empty, said once a run for
/// each damaged text (the shop reads these on every card).
nlohmann::json Read(const Settings& settings, const std::string& key, bool wantArray) {
  const std::string text = settings.GetString(key, "");
  std::string why;
  // An absent or empty text skips the parser and stays null, so it ends as an empty container
  // without a warning.
  auto j = text.empty() ? nlohmann::json() : bounded_json::Parse(text, &why);
  if (wantArray ? j.is_array() : j.is_object()) return j;
  if (!text.empty()) {
    static std::set<std::pair<std::string, size_t>> told;
    if (told.insert({key, std::hash<std::string>{}(text)}).second)
      Log::Warn("Shop: \"" + key + "\" holds " + (why.empty() ? bounded_json::Describe(j) : why) +
                ", not " + (wantArray ? "a list of heroes" : "the heroes' levels") +
                "; it reads as none and is written anew");
  }
  // An empty container of the wanted kind lets callers loop, find or assign by name without a
  // check of their own.
  return wantArray ? nlohmann::json::array() : nlohmann::json::object();
}

void Write(Settings& settings, const std::string& key, const nlohmann::json& j) {
  // With the replace handler, invalid UTF-8 in a hero name becomes U+FFFD; the default handler
  // would throw here.
  settings.SetString(key, j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace

bool IsOwned(const Settings& settings, const std::string& hero, bool isFirst) {
  if (isFirst) return true;
  for (const auto& e : Read(settings, KeySave::OwnedHeroes, true))
    if (e.is_string() && e.get<std::string>() == hero) return true;
  return false;
}

void SetOwned(Settings& settings, const std::string& hero) {
  nlohmann::json owned = nlohmann::json::array();
  // Rewritten from what reads well: a damaged entry is dropped, not kept.
  for (const auto& e : Read(settings, KeySave::OwnedHeroes, true))
    if (e.is_string() && e.get<std::string>() != hero) owned.push_back(e);
  // The loop left out this hero, so it ends up listed once, at the end: ["A","B"] with A set
  // becomes ["B","A"].
  owned.push_back(hero);
  Write(settings, KeySave::OwnedHeroes, owned);
}

int LevelOf(const Settings& settings, const std::string& hero) {
  auto levels = Read(settings, KeySave::HeroLevels, false);
  auto it = levels.find(hero);
  if (it == levels.end() || !it->is_number_integer()) return 1;
  const long long v = it->get<long long>();
  // Checked in 64 bits before narrowing: 0, -3 and 3000000000 all read as level 1.
  if (v < 1 || v > std::numeric_limits<int>::max()) return 1;
  return static_cast<int>(v);
}

void SetLevel(Settings& settings, const std::string& hero, int level) {
  auto levels = Read(settings, KeySave::HeroLevels, false);
  // Adds the hero or replaces its level. The range is not checked here: a 0 is stored as 0, and
  // LevelOf reads it back as 1.
  levels[hero] = level;
  Write(settings, KeySave::HeroLevels, levels);
}

}  // namespace arena::HeroStore
