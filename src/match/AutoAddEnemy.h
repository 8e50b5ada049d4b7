#pragma once
// The arena spawner and keeper of the match screen: bots and food on two timers
// inside the arena's corners, the menu/controls canvases, the level label, the
// leaderboard widgets and the active quest.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "fighters/MatchLink.h"
#include "match/BoardTop.h"
#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "profile/InforQuest.h"

namespace arena {

class Text;
class Button;
class EnemyControl;
class PlayerControlOffline;
class SceneSystem;

class AutoAddEnemy : public Component, public FighterBoard {
  ARENA_COMPONENT(AutoAddEnemy)
 public:
  std::vector<std::string> ListNamePlayer;
  std::vector<const Sprite*> ListSpriteFood;
  std::vector<const Sprite*> ListSpritePlayer;
  std::vector<const Sprite*> ListSpriteKnife;
  static inline AutoAddEnemy* Instance = nullptr;
  const Prefab* EnemyTemplate = nullptr;
  const Prefab* FoodTemplate = nullptr;
  Transform* ParentEnemy = nullptr;
  Transform* ParentFood = nullptr;
  const Prefab* EFAddEnemy = nullptr;
  float MaxX = 0, MaxY = 0, MinX = 0, MinY = 0;
  /// Seconds until the next bot tick.
  float timeAddEnemy = 2.0f;
  /// Seconds until the next food batch.
  float timeAddFood = 1.0f;
  InforQuest inforQuest;
  int LevelPlay = 0;
  Text* txtLevel = nullptr;
  GameObject* CanvastMenu = nullptr;
  GameObject* CanvastControl = nullptr;
  Text* txtname1 = nullptr;
  Text* txtname2 = nullptr;
  Text* txtname3 = nullptr;
  Text* txtnamePlayer = nullptr;
  Text* txtScore1 = nullptr;
  Text* txtScore2 = nullptr;
  Text* txtScore3 = nullptr;
  Text* txtScorePlayer = nullptr;
  Button* btMenu = nullptr;

  static constexpr int kMaxBotsBeforeAdd = 7;
  static constexpr int kFoodLimit = 100;
  static constexpr int kFoodBatch = 7;

  void Awake() override;
  void Start() override;
  void Update() override;
  ~AutoAddEnemy() override;

  void InitRandomName();
  std::string RandomNamePlayer();
  /// A drawn name that no live bot carries: drawn again from the list while it is taken
  /// (a bounded number of times, for a list shorter than the crowd).
  std::string RandomFreeName();
  const Sprite* RandomSprite();
  const Sprite* RandomSpriteHeroes();
  const Sprite* RandomSpriteKnife();
  const Sprite* RandomSpriteHeroes(int id) override;
  const Sprite* RandomSpriteKnife(int id) override;
  bool HasHeroSprites() const override { return !ListSpritePlayer.empty(); }
  bool HasKnifeSprites() const override { return !ListSpriteKnife.empty(); }
  void ShowPlayerScore(const std::string& name, int score) override;
  Vec3 RandomPos();
  void RandomEnemy();
  void AddEnemy();
  void AddFood();
  GameObject* AddEFStartEnemy() override;
  void GetInforQuest();
  void ChangeInforQuest(typeEnemy type) override;
  void CheckWin();
  /// The stored level on the level label (at launch and whenever the menu shows again).
  void ShowLevel();
  void ClickPlay();
  void ClickBackHome();
  /// The player's fighter takes the worn hero's health, damage and speed at its level.
  void WearHeroStats(PlayerControlOffline& player);
  /// The menu canvas is up (at launch, or over a match that runs on behind it).
  bool MenuShown() const override;
  /// Redraws the board of the three highest scores.
  void CheckTop1();
  /// The same redraw after a score changed through ChangeScore: `bot` is the bot whose score
  /// changed, or null for the player's fighter. Inside a frame, after one full redraw,
  /// this moves only that fighter on the board instead of reading every bot again.
  void ScoreChanged(const EnemyControl* bot) override;

 private:
  void DelayReadBounds();
  /// Starts watching for the end of each frame (the board's cache lasts one frame).
  void WatchFrames();
  /// The player's board name, read afresh on every redraw.
  std::string boardPlayerName_;
  /// The bots under ParentEnemy at the last redraw, by position: object id and its
  /// EnemyControl (components are never taken off an object, so the pair holds while
  /// that object keeps the position).
  std::vector<std::pair<std::uint64_t, EnemyControl*>> boardBots_;
  /// Where the last redraw found each bot among its fellows: ScoreChanged's hint.
  std::unordered_map<const EnemyControl*, std::uint32_t> boardSlots_;
  std::vector<const EnemyControl*> slotsFrom_;  // the bot in each place when boardSlots_ was built

  /// Reads every bot and redraws; remembers what it read for ScoreChanged.
  void RedrawBoard();
  void WriteBoard();
  const std::string* BoardName(int order) const;
  /// True while a frame runs: from its start to the end of its last phase.
  bool InFrame() const;
  // What the last full redraw read, valid for the rest of the frame it ran in: during a
  // frame scores change only through ChangeScore and bots are neither freed nor renamed,
  // so the children, the bots' names and the other scores stay as read.
  BoardTop boardTop_;  // the three highest and the children they were read from
  int boardCount_ = 0;
  std::int64_t boardFrame_ = -1;
  const PlayerControlOffline* boardPlayer_ = nullptr;
  int boardPlayerScore_ = 0;
  std::vector<int> boardScores_;
  const SceneSystem* frameEnd_ = nullptr;
};

}  // namespace arena
