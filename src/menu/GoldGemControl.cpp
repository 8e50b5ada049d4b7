#include "menu/GoldGemControl.h"

#include <string>

#include "platform/core/FieldTableBuilder.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"
#include "profile/KeySave.h"
#include "profile/Wallet.h"

namespace arena {

const FieldTable& GoldGemControl::Fields() const {
  static const FieldTable t = FieldTable::Of<GoldGemControl>()
                                  .Field("txtGold", &GoldGemControl::txtGold)
                                  .Field("txtGem", &GoldGemControl::txtGem);
  return t;
}

void GoldGemControl::Awake() {
  Instance = this;
  Wallet::OnChanged = [this] { Refresh(); };
}

GoldGemControl::~GoldGemControl() {
  if (Instance == this) {
    Instance = nullptr;
    Wallet::OnChanged = nullptr;
  }
}

void GoldGemControl::Start() { Refresh(); }

void GoldGemControl::OnEnable() {
  if (started()) Refresh();
}

void GoldGemControl::ChangeGoldGem(int gold, int gem) {
  if (txtGold) txtGold->text = std::to_string(gold);
  if (txtGem) txtGem->text = std::to_string(gem);
}

void GoldGemControl::Refresh() {
  ChangeGoldGem(scene().settings.GetInt(KeySave::Gold, 0),
                scene().settings.GetInt(KeySave::Gem, 0));
}

}  // namespace arena
