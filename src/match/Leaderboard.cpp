// The live board of the three highest scores, redrawn on every score change.
//
// The board is the top of the entry list (the player first, then the bots in
// child order) sorted ascending and stably by score: the last three entries,
// so on a tie the entry that stands later wins. Picking those three in one pass
// gives the same rows as sorting and keeps the cost linear in the number of
// fighters, which the many-bot stress setting needs.
#include <string>

#include "fighters/EnemyControl.h"
#include "fighters/PlayerControlOffline.h"
#include "match/AutoAddEnemy.h"
#include "menu/SavedName.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

namespace arena {
namespace {
constexpr size_t kBoardAhead = 8;
}  // namespace

void AutoAddEnemy::CheckTop1() {
  if (!ParentEnemy || ParentEnemy->childCount() == 0) return;
  boardPlayerName_ = ReadPlayerName(scene().settings, "Player");
  auto* player = PlayerControlOffline::Instance;

  struct Entry {
    const std::string* name = nullptr;
    int score = 0;
    int order = -1;  // position in the entry list; -1: no entry yet
  };
  Entry top[3];
  // Ranks a above b: higher score, or the same score standing later in the list.
  auto above = [](const Entry& a, const Entry& b) {
    return b.order < 0 || a.score > b.score || (a.score == b.score && a.order > b.order);
  };
  auto offer = [&](const Entry& e) {
    for (int row = 0; row < 3; ++row) {
      if (!above(e, top[row])) continue;
      for (int k = 2; k > row; --k) top[k] = top[k - 1];
      top[row] = e;
      return;
    }
  };

  int count = 0;
  offer({&boardPlayerName_, player ? player->Score : 0, count++});
  const auto& children = ParentEnemy->children();
  if (boardBots_.size() < children.size()) boardBots_.resize(children.size());
  for (size_t i = 0; i < children.size(); ++i) {
    // A crowd's bots lie all over the heap: ask for the next ones while this one is read.
    if (i + kBoardAhead < children.size()) {
      __builtin_prefetch(children[i + kBoardAhead]);
      __builtin_prefetch(boardBots_[i + kBoardAhead].second);
    }
    Transform* child = children[i];
    // Redrawn on every score change, so a crowd's bots are looked up once each, not
    // on every redraw: a child still holding its slot (same id) keeps its component.
    auto& [id, bot] = boardBots_[i];
    if (!bot || id != child->gameObject().id()) {
      id = child->gameObject().id();
      bot = child->gameObject().GetComponent<EnemyControl>();
    }
    if (!bot) continue;
    bot->name = child->gameObject().name;
    offer({&bot->name, bot->Score, count++});
  }
  if (count < 4) return;  // the player and fewer than three bots: keep the board
  Text* names[3] = {txtname1, txtname2, txtname3};
  Text* scores[3] = {txtScore1, txtScore2, txtScore3};
  for (int row = 0; row < 3; ++row) {
    if (names[row]) names[row]->text = *top[row].name;
    if (scores[row]) scores[row]->text = std::to_string(top[row].score);
  }
}

}  // namespace arena
