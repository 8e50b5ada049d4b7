#pragma once
// The bridge to the native channel SDK of the Android host. Until the host
// bridge is in the scene nobody fills the slot, and click reports are skipped.
#include <string_view>

#include "platform/core/Component.h"

namespace arena {

class AdMander : public Component {
  ARENA_COMPONENT(AdMander)
 public:
  static inline AdMander* Instance = nullptr;
  void Awake() override;
  ~AdMander() override;
  /// Reports a button name to the host.
  void BtnClick(std::string_view name);
  /// The click report of every flow step: skipped when no bridge is present.
  static void Report(std::string_view name) {
    if (Instance) Instance->BtnClick(name);
  }
};

}  // namespace arena
