#include "ads/AdMander.h"

#include <string>

#include "platform/core/Log.h"

namespace arena {

const FieldTable& AdMander::Fields() const {
  static const FieldTable t = FieldTable::Of<AdMander>();
  return t;
}

void AdMander::Awake() {
  if (!Instance) Instance = this;
}

AdMander::~AdMander() {
  if (Instance == this) Instance = nullptr;
}

void AdMander::BtnClick(std::string_view name) { Log::Info("BtnClick " + std::string(name)); }

}  // namespace arena
