#pragma once
// Chooses and shows ads. Until an ad network is wired in, nobody fills the slot
// and interstitial breaks are skipped.
#include "platform/core/Component.h"

namespace arena {

class AdsManager : public Component {
  ARENA_COMPONENT(AdsManager)
 public:
  static inline AdsManager* Instance = nullptr;
  void Awake() override;
  ~AdsManager() override;
  /// An interstitial break; the manager's own counter decides whether one shows.
  void ShowFull();
  static void RequestBreak() {
    if (Instance) Instance->ShowFull();
  }
};

}  // namespace arena
