// The live board of the three highest scores, redrawn on every score change.
//
// The board is the top of the entry list (the player first, then the bots in
// child order) sorted ascending and stably by score: the last three entries,
// so on a tie the entry that stands later wins. Picking those three in one pass
// gives the same rows as sorting and keeps the cost linear in the number of
// fighters, which the many-bot stress setting needs.
//
// A crowd changes scores many times a frame (every food item, every hit). Between
// frames scripts and tests may write any score, so the first redraw of a frame reads
// every bot. After that, until the frame's end, a score moves only through
// ChangeScore, which says whose: a risen score can only move that fighter up, so the
// new three highest are among the old three and that fighter, the same rows a full
// pass gives. Anything else (a score that fell, a bot added, another player) reads
// every bot again.
#include <limits>
#include <string>

#include "fighters/EnemyControl.h"
#include "fighters/PlayerControlOffline.h"
#include "match/AutoAddEnemy.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneSystem.h"
#include "platform/ui/Text.h"
#include "profile/SavedName.h"

namespace arena {
namespace {
/// Notes the end of each frame's last phase: no score changes after it in that frame,
/// and from then until the next frame starts, code outside the frame may write scores.
class BoardFrameEnd final : public SceneSystem {
 public:
  explicit BoardFrameEnd(Scene&) {}
  FramePhase Phase() const override { return FramePhase::Late; }
  int Order() const override { return std::numeric_limits<int>::max(); }
  void Run(Scene& scene) override {
    ended = scene.time.frameCount;
    seen = true;
  }
  std::int64_t ended = 0;
  bool seen = false;  // until its first run, it cannot tell a frame from the gap after one
};
}  // namespace

void AutoAddEnemy::WatchFrames() { frameEnd_ = &scene().System<BoardFrameEnd>(); }

bool AutoAddEnemy::InFrame() const {
  const auto* end = static_cast<const BoardFrameEnd*>(frameEnd_);
  return end && end->seen && end->ended != scene().time.frameCount;
}

void AutoAddEnemy::CheckTop1() { RedrawBoard(); }

void AutoAddEnemy::ShowPlayerScore(const std::string& name, int score) {
  if (txtnamePlayer) txtnamePlayer->text = name;
  if (txtScorePlayer) txtScorePlayer->text = std::to_string(score);
}

void AutoAddEnemy::ScoreChanged(const EnemyControl* bot) {
  if (!ParentEnemy || ParentEnemy->childCount() == 0) return;
  auto* player = PlayerControlOffline::Instance;
  const auto& children = ParentEnemy->children();
  const bool same = boardFrame_ == scene().time.frameCount && InFrame() && player == boardPlayer_ &&
                    boardTop_.SameRoster(children);
  const int playerScore = player ? player->Score : 0;
  size_t slot = 0;
  if (bot) {
    const auto found = boardSlots_.find(bot);
    slot = found != boardSlots_.end() ? found->second : boardTop_.RosterSize();
  }
  if (!same || playerScore < boardPlayerScore_ ||
      (bot && (slot >= boardTop_.RosterSize() || boardBots_[slot].second != bot ||
               bot->Score < boardScores_[slot]))) {
    RedrawBoard();
    return;
  }
  boardPlayerName_ = ReadPlayerName(scene().settings, "Player");
  if (playerScore != boardPlayerScore_) {
    boardPlayerScore_ = playerScore;
    boardTop_.Rise({0, playerScore});
  }
  if (bot && bot->Score != boardScores_[slot]) {
    boardScores_[slot] = bot->Score;
    boardTop_.Rise({static_cast<int>(slot) + 1, bot->Score});
  }
  WriteBoard();
}

const std::string* AutoAddEnemy::BoardName(int order) const {
  return order == 0 ? &boardPlayerName_ : &boardBots_[static_cast<size_t>(order - 1)].second->name;
}

void AutoAddEnemy::RedrawBoard() {
  boardFrame_ = -1;
  if (!ParentEnemy || ParentEnemy->childCount() == 0) return;
  boardPlayerName_ = ReadPlayerName(scene().settings, "Player");
  auto* player = PlayerControlOffline::Instance;

  boardTop_.Clear();
  boardPlayer_ = player;
  boardPlayerScore_ = player ? player->Score : 0;
  int count = 0;
  boardTop_.Offer({count++, boardPlayerScore_});
  const auto& children = ParentEnemy->children();
  if (boardBots_.size() < children.size()) boardBots_.resize(children.size());
  boardScores_.resize(children.size());
  for (size_t i = 0; i < children.size(); ++i) {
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
    boardScores_[i] = bot->Score;
    // Bots take their place by position, so the order of an entry names its slot.
    boardTop_.Offer({static_cast<int>(i) + 1, bot->Score});
    ++count;
  }
  boardCount_ = count;
  // Most redraws find the same bots in the same places: the slots are built again
  // only when a place changed hands.
  bool sameSlots = slotsFrom_.size() == children.size();
  for (size_t i = 0; sameSlots && i < children.size(); ++i)
    sameSlots = slotsFrom_[i] == boardBots_[i].second;
  if (!sameSlots) {
    boardSlots_.clear();
    slotsFrom_.resize(children.size());
    for (size_t i = 0; i < children.size(); ++i) {
      slotsFrom_[i] = boardBots_[i].second;
      if (slotsFrom_[i]) boardSlots_[slotsFrom_[i]] = static_cast<std::uint32_t>(i);
    }
  }
  boardTop_.RememberRoster(children);
  if (InFrame()) boardFrame_ = scene().time.frameCount;
  WriteBoard();
}

void AutoAddEnemy::WriteBoard() {
  if (boardCount_ < 4) return;  // the player and fewer than three bots: keep the board
  Text* names[3] = {txtname1, txtname2, txtname3};
  Text* scores[3] = {txtScore1, txtScore2, txtScore3};
  for (int row = 0; row < 3; ++row) {
    if (names[row]) names[row]->text = *BoardName(boardTop_.Row(row).order);
    if (scores[row]) scores[row]->text = std::to_string(boardTop_.Row(row).score);
  }
}

}  // namespace arena
