#include "profile/HeroStats.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/FieldTableBuilder.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace arena {

int Levelled(int base, int level) {
  if (base <= 0 || level <= 1) return base;
  // base × (1 + (level − 1) / 10) in tenths, rounded half up; fits 64 bits for any ints.
  const int64_t tenths = static_cast<int64_t>(base) * (9 + static_cast<int64_t>(level));
  const int64_t v = (tenths + 5) / 10;
  return v > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                             : static_cast<int>(v);
}

HeroStats ReadHeroStats(Resources& resources, const std::string& heroData, const std::string& hero,
                        int level) {
  HeroStats s;
  auto data = nlohmann::json::parse(resources.ReadText(heroData), nullptr, false);
  auto it = data.is_object() ? data.find(hero) : data.end();
  if (!data.is_object() || it == data.end() || !it->is_object()) {
    Log::Warn("Heroes: no stats for " + hero + " in " + heroData + "; the fighter keeps 100/10/5");
  } else {
    auto take = [&](const char* field, auto& into) {
      auto v = it->find(field);
      if (v != it->end() && !fields::FromJson(*v, into))
        Log::Warn("Heroes: bad " + std::string(field) + " for " + hero);
    };
    take("Health", s.Health);
    take("Damage", s.Damage);
    take("Speed", s.Speed);
  }
  s.Health = Levelled(s.Health, level);
  s.Damage = Levelled(s.Damage, level);
  return s;
}

}  // namespace arena
