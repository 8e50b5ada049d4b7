#pragma once
// The shop: one card for each hero face, made from the card template when the shop first
// opens, with the authored stats and price of each hero; every card shows the stored
// state again whenever the shop opens and after every purchase or equip.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "profile/HeroStats.h"

namespace arena {

class Text;
class UIItemCharacter;

class LoadAllItemCharacter : public Component {
  ARENA_COMPONENT(LoadAllItemCharacter)
 public:
  const Prefab* ItemTemplate = nullptr;
  /// Cards are laid out in one row under it, centred.
  Transform* Content = nullptr;
  /// Design pixels from one card's centre to the next.
  float spacing = 190.f;
  /// Authored stats and prices by hero name (a file under the assets).
  std::string heroData = kHeroDataFile;
  std::vector<UIItemCharacter*> ListItem;
  /// The balances shown in the shop's own header (the menu's wallet is under the shade).
  Text* txtGold = nullptr;
  Text* txtGem = nullptr;

  void Start() override;
  void OnEnable() override;

  void LoadAll();
  void RefreshAll();
  /// Sets one hero's authored numbers (its object in the stats file) on its card; a field
  /// the card lacks or a value of the wrong type gets one log line.
  static void ApplyHeroStats(const nlohmann::json& stats, UIItemCharacter& card);
};

}  // namespace arena
