/*
 * Turns a quest record into JSON text and back, and keeps it under one settings key. Store writes
 * what ToJson gives, and Load hands the stored text to FromJson once the no-quest sentinel is
 * ruled out. A bad member costs only itself, while text that is not an object costs the whole
 * record.
 */
#include "profile/InforQuest.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/BoundedJson.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "profile/KeySave.h"

namespace arena {
namespace {

// Leaves `out` untouched when it returns false, so the caller's initial value stands. A missing
// member is silent; a mistyped one is logged, and a float such as 5.0 counts as mistyped.
bool ReadInt(const nlohmann::json& j, const char* key, int& out) {
  auto it = j.find(key);
  if (it == j.end()) return false;
  if (!it->is_number_integer()) {
    Log::Warn(std::string("Quest record: member ") + key + " is not a whole number; using 0");
    return false;
  }
  long long v = it->get<long long>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
    Log::Warn(std::string("Quest record: member ") + key + " is out of range; using 0");
    return false;
  }
  out = static_cast<int>(v);
  return true;
}

}  // namespace

std::string InforQuest::ToJson() const {
  // The ordered kind keeps insertion order; plain json would sort the members by name.
  nlohmann::ordered_json j;
  j["Infor"] = Infor;
  j["Mision"] = Mision;
  j["Progress"] = Progress;
  j["GemBonues"] = GemBonues;
  j["Enemy"] = static_cast<int>(Enemy);
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<InforQuest> InforQuest::FromJson(std::string_view text) {
  auto j = bounded_json::Parse(text);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  InforQuest q;
  if (auto it = j.find("Infor"); it != j.end()) {
    if (it->is_string())
      q.Infor = it->get<std::string>();
    else if (!it->is_null())
      Log::Warn("Quest record: member Infor is not text; using empty text");
  }
  ReadInt(j, "Mision", q.Mision);
  ReadInt(j, "Progress", q.Progress);
  ReadInt(j, "GemBonues", q.GemBonues);
  int enemy = 0;
  // An Enemy of 7 passes ReadInt but matches no type, so q.Enemy keeps its default.
  if (ReadInt(j, "Enemy", enemy)) {
    if (auto t = TypeEnemyFromInt(enemy))
      q.Enemy = *t;
    else
      Log::Warn("Quest record: hero type " + std::to_string(enemy) + " is unknown; using BatMan");
  }
  return q;
}

std::optional<InforQuest> InforQuest::Load(const Settings& settings) {
  const std::string saved = settings.GetString(KeySave::InforQuest, kNoQuestSentinel);
  // Tested before parsing: "null" is valid JSON but no object, so without this a store with no
  // quest would log the warning below on each load.
  if (saved == kNoQuestSentinel) return std::nullopt;
  auto q = FromJson(saved);
  if (!q) Log::Warn("Quest record: the stored quest is not a quest record; treating it as none");
  return q;
}

void InforQuest::Store(Settings& settings) const {
  settings.SetString(KeySave::InforQuest, ToJson());
  settings.Save();
}

}  // namespace arena
