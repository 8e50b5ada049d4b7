#include "profile/InforQuestReadOnly.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/BoundedJson.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace arena {

std::optional<InforQuestReadOnly> InforQuestReadOnly::Parse(std::string_view text,
                                                            std::string_view source) {
  auto j = bounded_json::Parse(text);
  const std::string where(source);
  if (j.is_discarded() || !j.is_object()) {
    Log::Warn("Quest " + where + " is not a JSON object; skipped");
    return std::nullopt;
  }
  InforQuestReadOnly q;
  auto text_of = [&](const char* key, std::string& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_string())
      out = it->get<std::string>();
    else
      Log::Warn("Quest " + where + ": missing text " + key);
  };
  auto int_of = [&](const char* key, int& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_number_integer() && it->get<long long>() >= 0 &&
        it->get<long long>() <= std::numeric_limits<int>::max())
      out = it->get<int>();
    else
      Log::Warn("Quest " + where + ": missing or bad number " + key + "; using 0");
  };
  text_of("nameQuest", q.nameQuest);
  text_of("inforQuest", q.inforQuest);
  int_of("GemBonues", q.GemBonues);
  int_of("Mission", q.Mission);
  if (q.Mission < 1) {
    // A quest of no kills would pay at once, every time it is drawn.
    Log::Warn("Quest " + where + ": Mission must be 1 or more; skipped");
    return std::nullopt;
  }
  auto e = j.find("Enemy");
  std::optional<typeEnemy> type;
  if (e != j.end() && e->is_string()) type = TypeEnemyFromName(e->get<std::string>());
  if (e != j.end() && e->is_number_integer()) type = TypeEnemyFromInt(e->get<long long>());
  if (type)
    q.Enemy = *type;
  else
    Log::Warn("Quest " + where + ": missing or unknown hero type; using BatMan");
  return q;
}

std::vector<InforQuestReadOnly> InforQuestReadOnly::LoadAll(Resources& resources,
                                                            std::string_view folder) {
  std::vector<InforQuestReadOnly> out;
  for (const auto& file : resources.ListFiles(folder, ".json")) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    if (auto q = Parse(s.str(), file.filename().string())) out.push_back(std::move(*q));
  }
  return out;
}

}  // namespace arena
