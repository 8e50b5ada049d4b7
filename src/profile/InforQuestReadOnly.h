#pragma once
// A quest as the designer writes it: one JSON file under assets/Quest/.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "profile/InforQuest.h"

namespace arena {

class Resources;

struct InforQuestReadOnly {
  std::string nameQuest;
  std::string inforQuest;
  int GemBonues = 0;
  int Mission = 0;
  typeEnemy Enemy = typeEnemy::BatMan;

  /// A fresh quest record with no progress.
  InforQuest ToRecord() const { return {inforQuest, Mission, 0, GemBonues, Enemy}; }

  /// Reads one definition; `source` names the file in log lines. A Mission below 1
  /// refuses the definition; other missing members
  /// keep their defaults with a log line; text that is not a JSON object gives nothing.
  static std::optional<InforQuestReadOnly> Parse(std::string_view text, std::string_view source);
  /// Every definition under `folder` ("Quest"), in file-name order; bad files are skipped.
  static std::vector<InforQuestReadOnly> LoadAll(Resources& resources, std::string_view folder);
};

}  // namespace arena
