#pragma once
// The active kill quest, stored under KeySave::InforQuest as one compact JSON
// object: {"Infor":"…","Mision":5,"Progress":0,"GemBonues":5,"Enemy":3}.
#include <optional>
#include <string>
#include <string_view>

#include "profile/typeEnemy.h"

namespace arena {

class Settings;

struct InforQuest {
  std::string Infor;
  int Mision = 0;
  int Progress = 0;
  int GemBonues = 0;
  typeEnemy Enemy = typeEnemy::BatMan;

  bool operator==(const InforQuest&) const = default;

  /// Members in field order, no spaces; non-Latin letters stay as they are.
  std::string ToJson() const;
  /// Members by name in any order; unknown members are ignored and a missing or
  /// mistyped one keeps the fresh value. Anything but a JSON object gives nothing.
  static std::optional<InforQuest> FromJson(std::string_view text);

  /// The stored quest; nothing when none is stored or the text is not a quest record
  /// (both readers then act as if no quest were stored).
  static std::optional<InforQuest> Load(const Settings& settings);
  /// Stores the record under KeySave::InforQuest and saves at once.
  void Store(Settings& settings) const;
};

}  // namespace arena
