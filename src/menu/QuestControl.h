#pragma once
// The quest panel: one kill quest at a time, drawn from the authored pool, shown
// with its reward and progress, paid out with the claim button.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Random.h"
#include "profile/InforQuest.h"
#include "profile/InforQuestReadOnly.h"

namespace arena {

class Button;
class Text;

class QuestControl : public Component {
  ARENA_COMPONENT(QuestControl)
 public:
  Text* txtInforQuest = nullptr;
  Text* txtGem = nullptr;
  Text* txtProgess = nullptr;
  std::vector<InforQuestReadOnly> arrQuest;
  InforQuest inforQuest;
  Button* btGetCoin = nullptr;

  /// What a claim pays, whatever reward a quest shows.
  static constexpr int kGemsPerClaim = 5;

  void Start() override;
  /// Each time the menu shows again the panel shows the stored quest (kills made
  /// in a match are counted there).
  void OnEnable() override;

  void GetAllQuest();
  void GetInforQuest();
  void RandomQuest();
  void CHeckGetCoin();
  void ClickGetCoin();

 private:
  void ShowQuest();
  void ShowNoQuest();
  /// Quest draws have a stream of their own (from the scene's seed), so drawing a quest
  /// never shifts the draws a seeded match makes.
  Random draws_;
  bool hasQuest_ = false;
  bool reportedEmptyPool_ = false;
};

}  // namespace arena
