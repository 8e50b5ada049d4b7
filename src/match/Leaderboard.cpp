// The live board of the three highest scores, redrawn on every score change.
#include <string>
#include <utility>
#include <vector>

#include "fighters/EnemyControl.h"
#include "fighters/PlayerControlOffline.h"
#include "match/AutoAddEnemy.h"
#include "menu/KeySave.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

namespace arena {

void AutoAddEnemy::CheckTop1() {
  if (!ParentEnemy || ParentEnemy->childCount() == 0) return;
  // Nine entries at most (the player and eight bots); a quadratic sort is nothing.
  std::vector<std::pair<std::string, int>> entries;
  entries.reserve(static_cast<size_t>(ParentEnemy->childCount()) + 1);
  auto* player = PlayerControlOffline::Instance;
  entries.emplace_back(scene().settings.GetString(KeySave::PlayerName, "Player"),
                       player ? player->Score : 0);
  for (Transform* child : ParentEnemy->children()) {
    auto* bot = child->gameObject().GetComponent<EnemyControl>();
    if (!bot) continue;
    bot->name = child->gameObject().name;
    entries.emplace_back(bot->name, bot->Score);
  }
  const size_t n = entries.size();
  for (size_t i = 0; i + 1 < n; ++i)
    for (size_t j = 0; j + 1 < n - i; ++j)
      if (entries[j].second > entries[j + 1].second) std::swap(entries[j], entries[j + 1]);
  if (n < 4) return;
  Text* names[3] = {txtname1, txtname2, txtname3};
  Text* scores[3] = {txtScore1, txtScore2, txtScore3};
  for (size_t row = 0; row < 3; ++row) {
    const auto& e = entries[n - 1 - row];
    if (names[row]) names[row]->text = e.first;
    if (scores[row]) scores[row]->text = std::to_string(e.second);
  }
}

}  // namespace arena
