#pragma once
// The arena spawner and keeper of the match screen: bots and food on two timers
// inside the arena's corners, the menu/controls canvases, the level label, the
// leaderboard widgets and the active quest.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "menu/InforQuest.h"
#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"

namespace arena {

class Text;
class Button;
class EnemyControl;

class AutoAddEnemy : public Component {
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
  const Sprite* RandomSprite();
  const Sprite* RandomSpriteHeroes();
  const Sprite* RandomSpriteKnife();
  const Sprite* RandomSpriteHeroes(int id);
  const Sprite* RandomSpriteKnife(int id);
  Vec3 RandomPos();
  void RandomEnemy();
  void AddEnemy();
  void AddFood();
  GameObject* AddEFStartEnemy();
  void GetInforQuest();
  void ChangeInforQuest(typeEnemy type);
  void CheckWin();
  /// The stored level on the level label (at launch and whenever the menu shows again).
  void ShowLevel();
  void ClickPlay();
  void ClickBackHome();
  /// Redraws the board of the three highest scores.
  void CheckTop1();

 private:
  void DelayReadBounds();
  /// The player's board name, read afresh on every redraw.
  std::string boardPlayerName_;
  /// The bots under ParentEnemy at the last redraw, by position: object id and its
  /// EnemyControl (components are never taken off an object, so the pair holds while
  /// that object keeps the position).
  std::vector<std::pair<std::uint64_t, EnemyControl*>> boardBots_;
};

}  // namespace arena
