#pragma once
// The wallet on the menu: the stored gold and gem balances, shown again after
// every change (a claim, a purchase, an upgrade, the test grant) and on every show.
#include "platform/core/Component.h"

namespace arena {

class Text;

class GoldGemControl : public Component {
  ARENA_COMPONENT(GoldGemControl)
 public:
  static inline GoldGemControl* Instance = nullptr;
  Text* txtGold = nullptr;
  Text* txtGem = nullptr;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  ~GoldGemControl() override;

  /// Shows these balances.
  void ChangeGoldGem(int gold, int gem);
  /// Shows the stored balances ("Gold" and "Gem", 0 when absent).
  void Refresh();
};

}  // namespace arena
