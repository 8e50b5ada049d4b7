#include "ads/AdsManager.h"

#include "platform/core/Log.h"

namespace arena {

const FieldTable& AdsManager::Fields() const {
  static const FieldTable t = FieldTable::Of<AdsManager>();
  return t;
}

void AdsManager::Awake() {
  if (!Instance) Instance = this;
}

AdsManager::~AdsManager() {
  if (Instance == this) Instance = nullptr;
}

void AdsManager::ShowFull() { Log::Info("ShowFull"); }

}  // namespace arena
